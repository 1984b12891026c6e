#!/usr/bin/python3
"""Hands the look-up addresses to a real browser and checks what reaches the service.

Usage: browser_check.py <address lines> <certificate> <key> <browser> <work folder>

<address lines> is the output of e2e_lookup_addresses. Each address goes to its own headless
browser, started as a desktop's opener starts it (the address as its one argument), against a
web server on 127.0.0.1: a plain one for the "http" rows and one with the given self-signed
certificate for the "https" rows. The server records the request target as it arrived; its page
posts location.hash back, since a fragment never reaches a server. Decoded, what arrived must be
the row's tail followed by the expected text.

A few browsers run at once, each with servers of its own, so that every arrival is known to
belong to the one address its browser was given. Every wait is bounded. Prints one "ok:" or
"FAIL:" line per address; exit status 0 when all passed, 1 otherwise.
"""

import http.server
import os
import queue
import shutil
import signal
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse

lines_path, certificate, key, browser, work = sys.argv[1:6]
Workers = 3
LoadSeconds = 25  # for one address: browser start, request, page script

Page = b"""<!DOCTYPE html><meta charset="utf-8"><title>recorded</title>
<script>
var report = new XMLHttpRequest();
report.open("POST", "/__hash__", false);
report.send(location.hash);
</script>
"""


class Recorder:
    """What one pair of servers has seen: request targets and reported fragments."""

    def __init__(self):
        self.arrived = queue.Queue()

    def handler(self):
        recorder = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                if self.path == "/favicon.ico":
                    self.send_error(404)
                    return
                recorder.arrived.put(("request", self.path))
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(Page)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(Page)

            def do_POST(self):
                length = int(self.headers.get("Content-Length", "0"))
                body = self.rfile.read(length).decode("utf-8", "replace")
                recorder.arrived.put(("hash", body))
                self.send_response(204)
                self.end_headers()

            def log_message(self, *args):
                pass

        return Handler


def start_servers(recorder):
    plain = http.server.ThreadingHTTPServer(("127.0.0.1", 0), recorder.handler())
    encrypted = http.server.ThreadingHTTPServer(("127.0.0.1", 0), recorder.handler())
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    encrypted.socket = context.wrap_socket(encrypted.socket, server_side=True)
    for server in (plain, encrypted):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    return {"http": f"http://127.0.0.1:{plain.server_address[1]}",
            "https": f"https://127.0.0.1:{encrypted.server_address[1]}"}


def decode(part):
    """What a service reads: every escape as its byte, the bytes as UTF-8 (strictly)."""
    return urllib.parse.unquote(part, encoding="utf-8", errors="strict")


def visit(worker, case, origins, recorder):
    tag, scheme, rest, tail, expected_hex = case
    expected = bytes.fromhex(expected_hex).decode("utf-8")
    address = origins[scheme] + rest
    fragment_row = "#" in tail
    want = decode(tail.partition("#")[2] if fragment_row else tail) + expected

    while not recorder.arrived.empty():
        recorder.arrived.get_nowait()
    profile = os.path.join(work, f"profile-{worker}")
    shutil.rmtree(profile, ignore_errors=True)
    log = open(os.path.join(work, f"browser-{worker}.log"), "ab")
    process = subprocess.Popen(
        [browser, "--headless", "--no-sandbox", "--disable-gpu", "--ignore-certificate-errors",
         "--no-first-run", "--no-default-browser-check", "--disable-extensions",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--password-store=basic",
         f"--user-data-dir={profile}", address],
        stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    got = {}
    deadline = time.monotonic() + LoadSeconds
    try:
        while "hash" not in got and time.monotonic() < deadline:
            try:
                kind, value = recorder.arrived.get(timeout=0.2)
            except queue.Empty:
                if process.poll() is not None and recorder.arrived.empty():
                    break
                continue
            got.setdefault(kind, value)
    finally:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()
        log.close()

    where = "hash" if fragment_row else "request"
    if where not in got:
        return False, f"{tag} ({scheme}): nothing arrived within {LoadSeconds} s from {address!r}"
    arrived = got[where]
    if fragment_row:
        arrived = arrived[1:] if arrived.startswith("#") else arrived
    try:
        decoded = decode(arrived)
    except UnicodeDecodeError:
        return False, f"{tag} ({scheme}): {arrived!r} holds escapes that are no UTF-8"
    if decoded != want:
        return False, (f"{tag} ({scheme}): handed {address!r}, {where} {arrived!r} "
                       f"decodes to {decoded!r}, expected {want!r}")
    return True, f"{tag} ({scheme}): arrived as {arrived!r}"


def main():
    cases = []
    with open(lines_path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 5:
                print(f"FAIL: a malformed address line: {line!r}")
                return 1
            cases.append(fields)
    if not cases:
        print("FAIL: no addresses to try")
        return 1

    todo = queue.Queue()
    for case in cases:
        todo.put(case)
    results = []
    lock = threading.Lock()

    def work_through(worker):
        recorder = Recorder()
        origins = start_servers(recorder)
        while True:
            try:
                case = todo.get_nowait()
            except queue.Empty:
                return
            passed, message = visit(worker, case, origins, recorder)
            with lock:
                results.append(passed)
                print(("ok:   " if passed else "FAIL: ") + message, flush=True)

    threads = [threading.Thread(target=work_through, args=(w,)) for w in range(Workers)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if len(results) != len(cases):
        print(f"FAIL: {len(cases) - len(results)} addresses were not tried")
        return 1
    return 0 if all(results) else 1


sys.exit(main())
