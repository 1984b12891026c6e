#!/usr/bin/python3
"""Key to preedit, and key to proposals, through a private ibus-daemon, for one or more engines
driven by the same client in one run; each engine process's resident and proportional memory
afterwards, and the first rows each engine proposed for one word (what shows that its dictionary
was loaded).
Run by ibus_keys.sh inside dbus-run-session.

Usage: ibus_keys.py <keys per engine> <engine>...
"""
import os
import statistics
import sys
import time

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, IBus  # noqa: E402

# The test's client starts the daemon and finds the engines' processes the same way.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "ibus"))
from ibus_client import engine_pids, start_daemon  # noqa: E402

CONTEXT = GLib.MainContext.default()
# Everyday words in chat spelling: what is typed, letter by letter, a space after each.
WORDS = ("salam kitab madrasa 3arabi bayt qalam 7abibi shukran marhaba sadiq jamil kabir saghir "
         "walad bint umm ab akh ukht yawm layla sabah masa2 ahlan kayf 7al zaman makan tariq "
         "bab nafidha sayyara tayyara mat3am funduq suq madina qarya ba7r jabal shams qamar").split()


def pump_until(condition, limit):
    end = time.monotonic() + limit
    while not condition():
        if time.monotonic() > end:
            return False
        CONTEXT.iteration(False)
    return True


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))]


# What each engine's process has in its command line.
PROCESSES = {"kalimora": b"ibus-engine-kalimora", "typing-booster": b"ibus-typing-booster"}
# The word whose first ten rows are printed, and the engines that propose at all.
SAMPLE = "kitab"
PROPOSING = ("kalimora", "typing-booster")
# The booster wraps each row in an embedding and a pop of direction.
MARKS = str.maketrans("", "", "\u202a\u202b\u202c")


def field_mib(path, field):
    """A field in kB of a /proc file, in MiB."""
    try:
        with open(path) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return float("nan")


def memory_mib(pid):
    """Resident and proportional set size: the second shares the libraries with other processes."""
    return field_mib(f"/proc/{pid}/status", "VmRSS"), field_mib(f"/proc/{pid}/smaps_rollup", "Pss")


def engine_memory(daemon_pid, engine):
    pids = engine_pids(daemon_pid, PROCESSES.get(engine, b"ibus-engine-m17n"))
    return memory_mib(pids[0]) if pids else (float("nan"), float("nan"))


class Trace:
    """How many questions to its worker and answers of it the engine has noted in
    $KALIMORA_IM_TRACE, read as it grows."""

    def __init__(self):
        self.file = None
        self.count = 0
        self.asked = 0
        self.shown_last = False
        self.partial = b""

    def __call__(self):
        if self.file is None:
            try:
                self.file = open(os.environ["KALIMORA_IM_TRACE"], "rb")
            except OSError:
                return 0
        data = self.partial + self.file.read()
        lines = data.split(b"\n")
        self.partial = lines.pop()
        for line in lines:
            if line.startswith(b"ask "):
                self.asked += 1
            if line.startswith(b"advice-"):
                self.count += 1
                self.shown_last = line.startswith(b"advice-shown ")
        return self.count


answers = Trace()


class Field:
    """One input context with one engine, and the times measured through it."""

    def __init__(self, bus, engine):
        self.engine = engine
        self.ic = bus.create_input_context("kalimora-bench")
        self.ic.set_capabilities(IBus.Capabilite.PREEDIT_TEXT | IBus.Capabilite.FOCUS
                                 | IBus.Capabilite.LOOKUP_TABLE)
        self.ic.focus_in()
        self.ic.set_engine(engine)
        pump_until(lambda: (self.ic.get_engine() or IBus.EngineDesc()).get_name() == engine, 30)
        self.seen = {"shown": 0, "table": 0}
        self.ic.connect("update-preedit-text", self.preedit)
        self.ic.connect("commit-text", lambda *a: self.count("shown"))
        self.ic.connect("update-lookup-table", self.table)
        self.ic.connect("hide-lookup-table", lambda ic: setattr(self, "listed", False))
        self.shown, self.lists, self.none = [], [], 0
        self.rows, self.sample, self.marked, self.preedit_text = [], None, False, ""
        self.listed = False  # a list on screen

    def preedit(self, ic, text, *rest):
        self.preedit_text = text.get_text()
        self.count("shown")

    def count(self, what):
        self.seen[what] += 1

    def table(self, ic, table, visible):
        self.listed = visible and table.get_number_of_candidates() > 0
        if self.listed:
            self.rows = [table.get_candidate(i).get_text() for i in range(min(10, table.get_number_of_candidates()))]
            self.count("table")

    def fresh_tables(self, listed_before):
        """How many lists our engine sends for a letter whose word it asks about: the rows of the
        word before, inert, with the key when a list was on screen, then the word's own."""
        return 2 if listed_before else 1

    def take_sample(self):
        """Types SAMPLE and keeps the rows that answer its last letter, then a space."""
        for c in SAMPLE:
            before, before_answers, listed = self.seen["table"], answers(), self.listed
            asked = answers.asked
            self.type(c, timed=False)
            answers()
            if self.engine == "kalimora" and answers.asked > asked:
                # Each letter after the answer to the one before, as in the timed words.
                pump_until(lambda: answers() > before_answers, 10)
                arrived = answers.shown_last and pump_until(
                    lambda: self.seen["table"] >= before + self.fresh_tables(listed), 10)
        if self.engine == "typing-booster":
            # It works out its list when idle, for the letters typed by then, and puts them
            # first: the list of the whole word is the one that holds the preedit.
            arrived = pump_until(lambda: self.preedit_text in (r.translate(MARKS) for r in self.rows), 10)
        elif self.engine != "kalimora":
            arrived = False
        self.sample = [row.translate(MARKS) for row in self.rows] if arrived else []
        self.marked = arrived and any(row != row.translate(MARKS) for row in self.rows)
        self.type(" ", timed=False)

    def type(self, text, timed=True):
        # ibus-daemon sends a field's preedit and list only while it has the focus, and a field
        # that takes the focus gets the engine set last (IBus's global engine): both are set
        # again before each word, and the clock runs only on the word's keys.
        self.ic.focus_in()
        if (self.ic.get_engine() or IBus.EngineDesc()).get_name() != self.engine:
            self.ic.set_engine(self.engine)
            pump_until(lambda: (self.ic.get_engine() or IBus.EngineDesc()).get_name() == self.engine, 30)
        pump_until(lambda: False, 0.01)
        for c in text:
            keyval = IBus.unicode_to_keyval(c)
            before = dict(self.seen)
            before_answers = answers()
            asked_before = answers.asked
            listed_before = self.listed
            reply = []
            start = time.perf_counter()
            self.ic.process_key_event_async(
                keyval, 0, 0, -1, None, lambda ic, res, _: reply.append(ic.process_key_event_async_finish(res)), None)
            # A key the engine hands back (m17n's space after a committed letter) shows nothing.
            if not pump_until(lambda: self.seen["shown"] > before["shown"] or reply == [False], 10):
                print(f"{self.engine}: no preedit or commit after {c!r}", file=sys.stderr)
            elif self.seen["shown"] > before["shown"] and timed:
                self.shown.append((time.perf_counter() - start) * 1000)
                answers()  # the engine notes a key's question before it sends the preedit
                if c != " " and self.engine == "kalimora" and answers.asked > asked_before:
                    # Letters whose word the list is asked for (not the first of a word); the
                    # engine notes each question and each answer of its worker in the trace: a
                    # word whose answer has no rows shows no list, and is counted apart.
                    if pump_until(lambda: answers() > before_answers, 10):
                        # The engine notes the answer after it has sent the rows; they may still
                        # be on their way through the daemon.
                        if answers.shown_last and pump_until(
                                lambda: self.seen["table"] >= before["table"] + self.fresh_tables(listed_before), 10):
                            self.lists.append((time.perf_counter() - start) * 1000)
                        else:
                            self.none += 1
            pump_until(lambda: reply, 10)
            self.ic.process_key_event(keyval, 0, IBus.ModifierType.RELEASE_MASK)


def main():
    count = int(sys.argv[1])
    daemon, bus = start_daemon()
    try:
        fields = [Field(bus, engine) for engine in sys.argv[2:]]
        # The first word loads each engine's data; it is typed before the clock starts.
        for field in fields:
            field.type("salam ", timed=False)
            field.take_sample()
        pump_until(lambda: False, 2.0)
        # Memory with the data loaded, before the words that each engine may learn from.
        loaded = {field.engine: engine_memory(daemon.pid, field.engine) for field in fields}
        # The engines take turns word by word, so that both see the same load of the machine.
        word = 0
        while min(len(f.shown) for f in fields) < count:
            for field in fields:
                field.type(WORDS[word % len(WORDS)] + " ")
            word += 1
        print(f"{'engine':<28} {'keys':>6} {'median ms':>10} {'p99 ms':>8} {'max ms':>8}   "
              "resident MiB   Pss MiB")
        for field in fields:
            engine = field.engine
            rss, pss = engine_memory(daemon.pid, engine)
            shown = field.shown
            print(f"{engine + ' (preedit)':<28} {len(shown):>6} {statistics.median(shown):>10.2f} "
                  f"{percentile(shown, 99):>8.2f} {max(shown):>8.2f}   {rss:>12.1f}   {pss:>7.1f}")
            if field.lists:
                lists = field.lists
                print(f"{engine + ' (proposals)':<28} {len(lists):>6} {statistics.median(lists):>10.2f} "
                      f"{percentile(lists, 99):>8.2f} {max(lists):>8.2f}   "
                      f"({field.none} letters whose word has no proposal)")
        for field in fields:
            marks = " (each in direction marks, taken off here)" if field.marked else ""
            print(f"{field.engine}: after the first words, before the timed ones: resident "
                  f"{loaded[field.engine][0]:.1f} MiB, Pss {loaded[field.engine][1]:.1f} MiB")
            print(f"{field.engine}: first rows for {SAMPLE}: {' '.join(field.sample) or '(none)'}{marks}")
    finally:
        daemon.terminate()
        daemon.wait()


if __name__ == "__main__":
    main()
