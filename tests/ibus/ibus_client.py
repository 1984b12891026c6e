#!/usr/bin/python3
"""Drives the Kalimora IBus engine through a private ibus-daemon, as an application's input
context would, and checks what it commits. Run inside dbus-run-session by run_ibus.sh.

Usage: ibus_client.py rows|burst|nodict|daemon-gone
"""
import os
import subprocess
import sys
import time

import gi

gi.require_version("IBus", "1.0")
from gi.repository import Gio, GLib, IBus  # noqa: E402

# The longest the test waits for something that must happen; passing never waits for it.
DEADLINE = 60.0
# Keys of the burst sent and not answered yet, at most.
IN_FLIGHT = 256
CONTEXT = GLib.MainContext.default()


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def wait_for(what, condition):
    """Runs the main loop until the condition holds, or fails at the deadline."""
    end = time.monotonic() + DEADLINE
    # The loop sleeps until something happens; this wakes it now and then to look at the deadline.
    tick = GLib.timeout_add(20, lambda: True)
    try:
        while not condition():
            if time.monotonic() > end:
                fail("timed out waiting for " + what)
            CONTEXT.iteration(True)
    finally:
        GLib.source_remove(tick)


def drain():
    while CONTEXT.pending():
        CONTEXT.iteration(False)


CAPS = IBus.Capabilite.PREEDIT_TEXT | IBus.Capabilite.FOCUS | IBus.Capabilite.LOOKUP_TABLE


def trace_lines():
    """What the engine has noted in $KALIMORA_IM_TRACE so far."""
    try:
        with open(os.environ["KALIMORA_IM_TRACE"], encoding="utf-8") as f:
            return f.read().splitlines()
    except (KeyError, OSError):
        return []


class Field:
    """One input context with the engine set, and what reached it."""

    def __init__(self, bus):
        self.ic = bus.create_input_context("kalimora-test")
        if self.ic is None:
            fail("no input context")
        self.committed = []
        self.preedit = ""
        self.rows = []
        self.table_shown = False
        self.ic.connect("commit-text", lambda ic, text: self.committed.append(text.get_text()))
        self.ic.connect("update-preedit-text", self._preedit)
        self.ic.connect("update-lookup-table", self._table)
        self.ic.connect("hide-lookup-table", lambda ic: self._hide())
        self.ic.set_capabilities(CAPS)
        self.ic.focus_in()
        self.ic.set_engine("kalimora")
        wait_for("the engine", lambda: (self.ic.get_engine() or IBus.EngineDesc()).get_name() == "kalimora")

    def _preedit(self, ic, text, cursor, visible):
        self.preedit = text.get_text() if visible else ""

    def _table(self, ic, table, visible):
        self.table_shown = visible
        self.rows = [table.get_candidate(i).get_text() for i in range(table.get_number_of_candidates())]

    def _hide(self):
        self.table_shown = False
        self.rows = []

    def key(self, keyval, state=0):
        handled = self.ic.process_key_event(keyval, 0, state)
        self.ic.process_key_event(keyval, 0, state | IBus.ModifierType.RELEASE_MASK)
        drain()
        return handled

    def type(self, text):
        for c in text:
            self.key(IBus.unicode_to_keyval(c))

    def text(self):
        return "".join(self.committed)

    def reset(self):
        self.committed.clear()


def start_daemon():
    # An address of our own, which the client library takes from IBUS_ADDRESS: no address file
    # of the person's is read.
    address = "unix:path=" + os.path.join(os.environ["HOME"], "ibus-socket")
    os.environ["IBUS_ADDRESS"] = address
    daemon = subprocess.Popen(["ibus-daemon", "--panel=disable", "--emoji-extension=disable",
                               "--config=disable", "--cache=none", "--single", "--replace",
                               "--address=" + address])
    # The client library keeps one bus object for the process: it is made once the daemon's
    # socket is there.
    socket = address[len("unix:path="):]
    # The main loop wakes when a file appears in the socket's folder.
    folder = Gio.File.new_for_path(os.path.dirname(socket)).monitor_directory(Gio.FileMonitorFlags.NONE, None)
    folder.connect("changed", lambda *_: None)
    wait_for("ibus-daemon's socket", lambda: os.path.exists(socket) or daemon.poll() is not None)
    folder.cancel()
    if not os.path.exists(socket):
        fail("ibus-daemon did not start")
    IBus.init()
    bus = IBus.Bus()
    wait_for("the connection to ibus-daemon", bus.is_connected)
    return daemon, bus


K = IBus


def rows(bus):
    field = Field(bus)
    failures = []

    def check(tag, expected):
        got = field.text()
        print(("ok   " if got == expected else "FAIL ") + tag + ": " + repr(got), flush=True)
        if got != expected:
            failures.append(f"{tag}: expected {expected!r}, got {got!r}")
        field.reset()

    def type_and_wait(keys):
        # The list of the word as typed, not the rows of the word before it, which stay on
        # screen, inert, until the new ones come: the engine notes each list it shows.
        done = len(trace_lines())
        field.type(keys)
        wait_for("the proposals for " + keys,
                 lambda: "rows " + field.preedit in trace_lines()[done:] and field.table_shown)

    field.type("s")
    field.key(K.KEY_space)
    check("s Space", "س ")

    field.type("s'")
    field.key(K.KEY_Return)
    check("s' Enter", "ش")

    type_and_wait("kitab")
    if field.preedit != "كإتاب":
        failures.append("kitab preedit: " + repr(field.preedit))
    field.key(K.KEY_Down)
    field.key(K.KEY_Return)
    check("kitab Down Enter", "كتاب")

    type_and_wait("kitab")
    field.key(K.KEY_Escape)
    if field.table_shown or field.preedit != "كإتاب":
        failures.append("kitab Escape: the list must close and the preedit stay")
    field.key(K.KEY_Escape)
    check("kitab Escape Escape", "kitab")

    type_and_wait("3arabi")
    field.key(K.KEY_Down)
    field.key(K.KEY_Return)
    check("3arabi Down Enter", "عربي")

    field.type("kita")
    field.ic.focus_out()
    wait_for("the commit on focus out", lambda: field.committed)
    check("kita focus out", "كإتا")
    field.ic.focus_in()

    field.type("kitab")
    field.key(K.KEY_BackSpace)
    if field.preedit != "كإتا":
        failures.append("Backspace preedit: " + repr(field.preedit))
    field.key(K.KEY_period)
    check("kitab Backspace .", "كإتا")

    field.type("kita")
    handled = field.key(K.KEY_c, IBus.ModifierType.CONTROL_MASK)
    if handled:
        failures.append("Ctrl+c was kept by the engine")
    check("kita Ctrl+c", "كإتا")

    # The words before the caret rank the proposals, where the field gives them: after في the
    # first proposal for hal is حال, not هل. Sent before each key, as GTK and Qt send them. The
    # same field says now that it gives them: a second field set to the engine by hand, as no
    # application does, sometimes loses its first key in ibus-daemon when it says so.
    with_text = field
    with_text.ic.set_capabilities(CAPS | IBus.Capabilite.SURROUNDING_TEXT)
    for before, first in (("", "هل"), ("كتبت في ", "حال")):
        done = len(trace_lines())
        for c in "hal":
            with_text.ic.set_surrounding_text(IBus.Text.new_from_string(before), len(before), len(before))
            with_text.key(IBus.unicode_to_keyval(c))
        wait_for("the proposals for hal after " + repr(before),
                 lambda: "rows هال" in trace_lines()[done:] and with_text.table_shown)
        got = with_text.rows[0] if with_text.rows else None
        tag = "hal after " + repr(before)
        print(("ok   " if got == first else "FAIL ") + tag + ": " + repr(got), flush=True)
        if got != first:
            failures.append(f"{tag}: first proposal {got!r}, expected {first!r}")
        with_text.key(K.KEY_Escape)
        with_text.key(K.KEY_Escape)
        wait_for("the Latin commit of hal", lambda: with_text.text() == "hal")
        with_text.reset()

    return failures


def burst(bus):
    """10,000 keys sent without waiting for any answer: every letter arrives, in order."""
    field = Field(bus)
    words = ["salam", "kitab", "3arabi", "s'ams", "madrasa", "7abibi", "bayt", "qalam"]
    arabic = {"salam": "سالام", "kitab": "كإتاب", "3arabi": "3ارابإ", "s'ams": "شامس",
              "madrasa": "مادراسا", "7abibi": "7ابإبإ", "bayt": "بايت", "qalam": "قالام"}
    keys, expected = [], []
    i = 0
    while len(keys) < int(os.environ.get("KALIMORA_BURST", "10000")):
        word = words[i % len(words)]
        i += 1
        # A full stop ends each word: it commits the preedit as it stands, whatever the list
        # shows by then, and goes on to the application.
        keys.extend(word + ".")
        expected.append(arabic[word])
    # Sent without waiting for the engine, but with at most IN_FLIGHT keys unanswered, as an
    # application's own queue would be: ibus-daemon itself slows down with the square of the
    # keys it holds, and past its 15 s reply timeout it hands keys on unprocessed.
    answers = []
    sent = [0]

    def send_more():
        while sent[0] < len(keys) and sent[0] - len(answers) < IN_FLIGHT:
            keyval = IBus.unicode_to_keyval(keys[sent[0]])
            sent[0] += 1
            field.ic.process_key_event_async(keyval, 0, 0, -1, None, answered, None)

    def answered(ic, res, _):
        answers.append(ic.process_key_event_async_finish(res))
        send_more()

    send_more()
    start = time.monotonic()
    wait_for("the answers to %d keys" % len(keys), lambda: len(answers) == len(keys))
    print(f"answered in {time.monotonic() - start:.2f} s", flush=True)
    drain()
    passed_on = answers.count(False)
    want = "".join(expected)
    got = field.text()
    print(f"{len(keys)} keys, {passed_on} passed on, {len(got)} characters committed", flush=True)
    failures = []
    if passed_on != len(expected):
        failures.append(f"{passed_on} keys passed on, expected the {len(expected)} full stops")
    if got != want:
        at = next((n for n in range(min(len(got), len(want))) if got[n] != want[n]), min(len(got), len(want)))
        failures.append(f"committed text differs at {at}: {got[at:at + 20]!r} against {want[at:at + 20]!r}")
    return failures


def nodict(bus):
    """No dictionary and no word counts: the letters work, and nothing else is needed."""
    field = Field(bus)
    failures = []
    for keys, expected in (("s'", "ش"), ("kitab", "كإتاب"), ("salam", "سالام")):
        field.type(keys)
        field.key(K.KEY_Return)
        if field.text() != expected:
            failures.append(f"{keys}: {field.text()!r}")
        field.reset()
    return failures


def engine_pids(daemon_pid, name=b"ibus-engine-kalimora"):
    """The processes of the engine `name` that the daemon started."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                cmdline = f.read()
        except OSError:
            continue
        if ppid == daemon_pid and name in cmdline:
            pids.append(int(entry))
    return pids


def daemon_gone(bus, daemon):
    Field(bus)
    pids = engine_pids(daemon.pid)
    if len(pids) != 1:
        return [f"expected one engine process under the daemon, found {pids}"]
    daemon.terminate()
    daemon.wait()
    wait_for("the engine to end", lambda: not os.path.exists(f"/proc/{pids[0]}") or
             open(f"/proc/{pids[0]}/stat").read().rsplit(")", 1)[1].split()[0] == "Z")
    print("the engine ended with the daemon", flush=True)
    return []


def main():
    mode = sys.argv[1]
    daemon, bus = start_daemon()
    try:
        if mode == "rows":
            failures = rows(bus)
        elif mode == "burst":
            failures = burst(bus)
        elif mode == "nodict":
            failures = nodict(bus)
        elif mode == "daemon-gone":
            failures = daemon_gone(bus, daemon)
        else:
            fail("unknown mode " + mode)
    finally:
        if daemon.poll() is None:
            daemon.terminate()
            daemon.wait()
    for f in failures:
        print("FAIL: " + f)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
