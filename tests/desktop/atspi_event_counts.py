#!/usr/bin/python3
"""Counts what the game sends over the accessibility bus at each step of a hand
played with keys (xdotool on the private X server): events while the table
appears, for a bet, the deal, a mark, an unmark, "Consejo", the draw,
"Aceptar" and the next hand's bet and deal, and the controls the focus passes
on each step. Every event a screen reader listens for is counted, so the
counts are what Orca has to get through.

With --check it fails when a step sends more than its limit or the focus
lands on more than one control in one step; without it, it prints the table
(scripts and docs/accessibility.md use it). With --events it also lists each
event and the object it came from, to see what a count is made of.

Usage: atspi_event_counts.py [--check] [--events] PROGRAM (on a private desktop, see private_desktop.sh)"""

import sys
import time
import warnings

warnings.simplefilter("ignore", DeprecationWarning)

from atspi_game import Atspi, Failure, find_app, key, start_game, stop_game  # noqa: E402
from gi.repository import GLib  # noqa: E402

# The event kinds Orca registers for.
KINDS = ["object:", "window:", "focus:"]
QUIET = 0.8  # seconds without an event that end a step

# Step, keys, the most events it may send: what the step changes, with one
# event of room (docs/accessibility.md says what each step sends and why). A
# mark changes one check box's state and nothing else. The first deal names
# the five pictures that show from the start; a later deal names and shows
# them again (five events more). A draw sends five events more for each card
# it changes, up to four, and three more when it wins (the credit, and the
# animation showing); the animation's going may fall in the next steps.
STEPS = [
    ("bet", ["space"], 19),
    ("deal", ["space"], 28),
    ("mark", ["space"], 2),
    ("unmark", ["space"], 2),
    ("advice", ["F3"], 6),
    ("draw", None, 43),
    ("next hand", ["space"], 29),
    ("bet again", ["space"], 20),
    ("deal again", ["space"], 33),
]
TABLE_LIMIT = 22


class Recorder:
    def __init__(self, describe=False):
        self.describe = describe
        self.events = []
        self.listener = Atspi.EventListener.new(self._heard)
        for kind in KINDS:
            self.listener.register(kind)

    def _heard(self, event):
        # The object is asked at once, while it is still there, and only when listing.
        source = described(event.source) if self.describe else event.source
        self.events.append((time.monotonic(), event.type, event.detail1, source))

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.01)

    def settle(self, at_least=0.3, limit=15.0):
        """Pumps until QUIET seconds pass without an event (and at_least seconds in all)."""
        started = time.monotonic()
        while time.monotonic() - started < limit:
            self.pump(0.05)
            last = self.events[-1][0] if self.events else started
            if time.monotonic() - started >= at_least and time.monotonic() - max(last, started) >= QUIET:
                return
        raise Failure("the game never stopped sending events")

    def take(self):
        taken, self.events = self.events, []
        return taken


def focused_names(events):
    names = []
    for _, kind, detail, source in events:
        if kind.startswith("object:state-changed:focused") and detail == 1:
            if isinstance(source, str):  # described when heard
                names.append(source)
                continue
            try:
                names.append("%s (%s)" % (source.get_name(), source.get_role_name()))
            except GLib.Error:
                names.append("?")
    return names


def described(source):
    try:
        return "%s | %s" % (source.get_role_name(), source.get_name())
    except GLib.Error:
        return "?"


def summary(events):
    kinds = {}
    for _, kind, _, _ in events:
        kinds[kind] = kinds.get(kind, 0) + 1
    return ", ".join("%s %d" % (k, n) for k, n in sorted(kinds.items(), key=lambda item: -item[1]))


def focused_now(app):
    """The name of the game's object that has the focus now, or None."""
    from atspi_game import walk
    for obj in walk(app):
        try:
            if obj.get_state_set().contains(Atspi.StateType.FOCUSED):
                return obj.get_name(), obj.get_role()
        except GLib.Error:
            continue
    return None


def main(args):
    check = "--check" in args
    listing = "--events" in args
    program = [a for a in args if not a.startswith("--")][0]
    recorder = Recorder(describe=listing)
    game, home = start_game(program)
    rows = []
    problems = []
    try:
        app = find_app()
        # The table comes after the splash; the step ends once it is quiet.
        recorder.settle(at_least=1.0, limit=30.0)
        deadline = time.monotonic() + 30
        while focused_now(app) is None or focused_now(app)[0] != "1":
            if time.monotonic() > deadline:
                raise Failure("the first bet button never took the focus")
            recorder.pump(0.2)
        recorder.settle()
        shown = recorder.take()
        rows.append(("splash and table", shown, TABLE_LIMIT, focused_names(shown)))
        for step, keys, limit in STEPS:
            if keys is None:
                # Tab to the draw button (its steps are not counted), then press it.
                for _ in range(12):
                    now = focused_now(app)
                    if now and now[0] == "Cambiar" and now[1] == Atspi.Role.PUSH_BUTTON:
                        break
                    key("Tab")
                    recorder.settle(at_least=0.1)
                else:
                    raise Failure("Tab never reached the draw button")
                recorder.take()
                keys = ["space"]
            for name in keys:
                key(name)
            recorder.settle()
            events = recorder.take()
            rows.append((step, events, limit, focused_names(events)))
    finally:
        stop_game(game, home)

    for step, events, limit, focus in rows:
        print("%-17s %4d events  focus: %s" % (step, len(events), " -> ".join(focus) or "-"))
        print("%17s %s" % ("", summary(events)))
        if listing:
            for _, kind, detail, source in events:
                print("%17s   %s %d [%s]" % ("", kind, detail, source))
        if len(events) > limit:
            problems.append("%s sent %d events (at most %d)" % (step, len(events), limit))
        if len(focus) > 1:
            problems.append("on %s the focus passed %s" % (step, " -> ".join(focus)))
    if check and problems:
        raise Failure("; ".join(problems))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except Failure as failure:
        print("FAIL:", failure)
        sys.exit(1)
