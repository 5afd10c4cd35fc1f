#!/usr/bin/python3
"""What a screen reader that keeps what it has read sees of the table. Orca
runs libatspi's event loop, and libatspi then keeps each object's name,
description and states once asked, and changes them only on the events that
tell of a change: an event the game leaves out leaves such a reader with the
old value. This test reads the whole table before each step of two hands
played with keys (so that everything is kept, from the first read on), and
after the step compares what is kept with what the game answers, asked
directly on the bus.

It fails on any showing object whose kept name, description or states
(showing, enabled, sensitive, checked, focused) differ from the game's, and on
any object kept as showing that no longer shows, when the difference lasts:
a value whose event is still on its way catches up once the event is taken. A hidden object's kept name
is not compared: nobody reads what does not show.

Usage: atspi_cached_view.py PROGRAM (on a private desktop, see private_desktop.sh)"""

import sys
import time
import warnings

warnings.simplefilter("ignore", DeprecationWarning)

from atspi_game import Atspi, Failure, find_app, key, start_game, stop_game, table, walk  # noqa: E402
from gi.repository import Gio, GLib  # noqa: E402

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
    """The object's name, description and states, as the reader keeps them."""
    states = obj.get_state_set()
    return {
        "name": obj.get_name(),
        "description": obj.get_description(),
        **{label: states.contains(state) for label, state in STATES.items()},
    }


class Game:
    """Asks the game itself, over the accessibility bus but not through
    libatspi, so that what the reader keeps stays as it is."""

    def __init__(self):
        session = Gio.bus_get_sync(Gio.BusType.SESSION)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1).unpack()[0]
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        self.bus = Gio.DBusConnection.new_for_address_sync(address, flags)

    def _call(self, obj, interface, method, args, reply):
        return self.bus.call_sync(obj.app.bus_name, obj.path, interface, method, args, GLib.VariantType(reply),
                                  Gio.DBusCallFlags.NONE, 10000).unpack()

    def _property(self, obj, name):
        args = GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", name))
        return self._call(obj, "org.freedesktop.DBus.Properties", "Get", args, "(v)")[0]

    def view(self, obj):
        words = self._call(obj, "org.a11y.atspi.Accessible", "GetState", None, "(au)")[0]

        def has(state):
            n = int(state)
            return n // 32 < len(words) and bool(words[n // 32] & (1 << (n % 32)))

        return {
            "name": self._property(obj, "Name"),
            "description": self._property(obj, "Description"),
            **{label: has(state) for label, state in STATES.items()},
        }


def differences(game, objects):
    """The objects whose kept view differs from the game's, with what differs."""
    found = {}
    for obj in objects:
        try:
            kept, live = view(obj), game.view(obj)
        except GLib.Error:
            continue
        if not kept["showing"] and not live["showing"]:
            continue
        wrong = [k for k in kept if kept[k] != live[k]]
        if wrong:
            found[obj] = "%s %r: kept %s, is %s" % (obj.get_role_name(), live["name"], {k: kept[k] for k in wrong},
                                                    {k: live[k] for k in wrong})
    return found


def lasting_differences(game, quiet, window):
    """What stays wrong: a value kept from an event that came late catches up
    once the loop takes the event; one that no event tells never does."""
    found = differences(game, list(walk(window)))
    for _ in range(3):
        if not found:
            break
        quiet.settle()
        found = differences(game, list(found))
    return list(found.values())


def read_all(window):
    """Reads every object, so that the reader keeps it all."""
    for obj in walk(window):
        try:
            view(obj)
        except GLib.Error:
            continue


def play(program):
    quiet = Quiet()
    process, home = start_game(program)
    game = Game()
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
            problems += ["after %s: %s" % (step, d) for d in lasting_differences(game, quiet, window)]
    finally:
        stop_game(process, home)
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
