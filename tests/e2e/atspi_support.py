"""What the AT-SPI checkers share: one "ok:" or "FAIL:" line per check, a count of the failures
for the exit status, and a bounded wait that runs the event loop while it polls."""

import time

from gi.repository import GLib

failures = 0


def ok(message):
    print(f"ok:   {message}", flush=True)


def fail(message):
    global failures
    failures += 1
    print(f"FAIL: {message}", flush=True)


def check(condition, message, detail=""):
    if condition:
        ok(message)
    else:
        fail(f"{message}: {detail}" if detail else message)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(predicate, seconds):
    """Polls the predicate, running the event loop, until it holds or the time is up."""
    end = time.monotonic() + seconds
    while True:
        pump()
        try:
            value = predicate()
        except Exception:  # an object that went away between two calls
            value = None
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(0.05)  # between two looks at the state polled, not a wait for it


def exit_status():
    return 1 if failures else 0
