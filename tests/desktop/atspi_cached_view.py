#!/usr/bin/python3
"""What a screen reader that keeps what it has read sees of the table. Orca
runs libatspi's event loop, and libatspi then keeps each object's name,
description and states once asked, and changes them only on the events that
tell of a change: an event the game leaves out leaves such a reader with the
old value. This test reads the whole table before each step of two hands
played with keys (so that everything is kept), and after the step compares
what is kept with what the game answers when asked afresh.

It fails on any showing object whose kept name, description or states
(showing, enabled, sensitive, checked, focused) differ from the game's, and on
any object kept as showing that no longer shows. A hidden object's kept name
is not compared: nobody reads what does not show.

Usage: atspi_cached_view.py PROGRAM (on a private desktop, see private_desktop.sh)"""

import sys
import time
import warnings

warnings.simplefilter("ignore", DeprecationWarning)

from atspi_game import Atspi, Failure, find_app, key, start_game, stop_game, table, walk  # noqa: E402
from gi.repository import GLib  # noqa: E402

STATES = {
    "showing": Atspi.StateType.SHOWING,
    "enabled": Atspi.StateType.ENABLED,
    "sensitive": Atspi.StateType.SENSITIVE,
    "checked": Atspi.StateType.CHECKED,
    "focused": Atspi.StateType.FOCUSED,
}
QUIET = 0.8  # seconds without an event that end a step

# Two hands, the second dealt onto slots that the first left named. The draw
# Tabs from the first card's button to the draw button (four cards, then it).
DRAW = ["Tab"] * 5 + ["space"]
STEPS = [
    ("bet", ["space"]),
    ("deal", ["space"]),
    ("mark", ["space"]),
    ("draw", DRAW),
    ("next hand", ["space"]),
    ("bet again", ["space"]),
    ("deal again", ["space"]),
    ("mark again", ["space"]),
    ("draw again", DRAW),
    ("next hand again", ["space"]),
]


class Quiet:
    """Pumps the loop until the game has sent nothing for QUIET seconds."""

    def __init__(self):
        self.last = time.monotonic()
        self.listener = Atspi.EventListener.new(self._heard)
        for kind in ["object:", "window:", "focus:"]:
            self.listener.register(kind)

    def _heard(self, event):
        self.last = time.monotonic()

    def settle(self, limit=15.0):
        started = time.monotonic()
        context = GLib.MainContext.default()
        while time.monotonic() - started < limit:
            while context.iteration(False):
                pass
            time.sleep(0.01)
            if time.monotonic() - max(self.last, started) >= QUIET:
                return
        raise Failure("the game never stopped sending events")


def view(obj):
    """The object's name, description and states, as the reader has them now."""
    states = obj.get_state_set()
    return {
        "name": obj.get_name(),
        "description": obj.get_description(),
        **{label: states.contains(state) for label, state in STATES.items()},
    }


def differences(window):
    """What the kept view of each object gets wrong, after the step."""
    found = []
    for obj in walk(window):
        try:
            kept = view(obj)
            obj.clear_cache()
            live = view(obj)
            role = obj.get_role_name()
        except GLib.Error:
            continue
        if not kept["showing"] and not live["showing"]:
            continue
        wrong = [k for k in kept if kept[k] != live[k]]
        if wrong:
            found.append("%s %r: kept %s, is %s" % (role, live["name"], {k: kept[k] for k in wrong},
                                                    {k: live[k] for k in wrong}))
    return found


def read_all(window):
    """Reads every object, so that the reader keeps it all."""
    for obj in walk(window):
        try:
            view(obj)
        except GLib.Error:
            continue


def play(program):
    quiet = Quiet()
    game, home = start_game(program)
    problems = []
    try:
        app = find_app()
        window = table(app).get_parent()
        while window.get_role() != Atspi.Role.FRAME:
            window = window.get_parent()
        quiet.settle(limit=30.0)
        for step, keys in STEPS:
            read_all(window)
            for name in keys:
                key(name)
                quiet.settle()
            problems += ["after %s: %s" % (step, d) for d in differences(window)]
    finally:
        stop_game(game, home)
    return problems


def main(program):
    outcome = {}

    def run():
        try:
            outcome["problems"] = play(program)
        except Failure as failure:
            outcome["failure"] = failure
        finally:
            Atspi.event_quit()
        return False

    # Inside libatspi's own loop, as a screen reader runs, so that it keeps what it reads.
    GLib.timeout_add(100, run)
    Atspi.event_main()
    if "failure" in outcome:
        raise outcome["failure"]
    for problem in outcome["problems"]:
        print(problem)
    if outcome["problems"]:
        raise Failure("%d kept values differ from the game's" % len(outcome["problems"]))
    print("every step: what is kept is what the game answers")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1]))
    except Failure as failure:
        print("FAIL:", failure)
        sys.exit(1)
