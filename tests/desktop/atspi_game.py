"""The game as an assistive program sees it over the accessibility bus: start
it, find its objects, press its buttons. Shared by the desktop tests of the
screen reader's side."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


class Failure(Exception):
    pass


def run_test(main):
    """Runs main(PROGRAM) and exits with its status; a Failure is reported, and fails."""
    try:
        sys.exit(main(sys.argv[1]))
    except Failure as failure:
        print("FAIL:", failure)
        sys.exit(1)


def start_game(program, bridge_always_on=True):
    """Starts the game with no sound card, and its bridge to the accessibility
    bus on from the start or only once a screen reader asks for it; returns the
    process and its private home folder."""
    home = tempfile.mkdtemp(prefix="naipera-a11y-")
    runtime = os.path.join(home, "run")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
               SDL_AUDIODRIVER="dummy", LANG="C.UTF-8")
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    if bridge_always_on:
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    log = open(os.path.join(home, "stderr"), "w")
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=log)
    return process, home


def stop_game(process, home):
    """Ends the game and removes its home folder."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    shutil.rmtree(home, ignore_errors=True)


def walk(node, depth=0):
    """Every object below node (node too), depth first."""
    yield node
    if depth > 12:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find_app(name="naipera", timeout=40.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        time.sleep(0.2)
    raise Failure("the game never joined the accessibility bus")


def wait_for(what, predicate, timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = predicate()
        if found:
            return found
        time.sleep(0.1)
    raise Failure("waited in vain for " + what)


def shown(obj):
    states = obj.get_state_set()
    return states.contains(Atspi.StateType.SHOWING) or states.contains(Atspi.StateType.VISIBLE)


def named(app, name, role=None):
    """The shown object of that name (and role), or None."""
    for obj in walk(app):
        try:
            if obj.get_name() == name and (role is None or obj.get_role() == role) and shown(obj):
                return obj
        except gi.repository.GLib.Error:
            continue
    return None


def table(app, timeout=40.0):
    """Waits for the table window (its credit field) and returns it."""
    return wait_for("the table window", lambda: named(app, "Crédito"), timeout)


def card_buttons(app):
    """The shown "Cambiar" check boxes of the cards, left to right."""
    buttons = [o for o in walk(app) if o.get_role() == Atspi.Role.CHECK_BOX and shown(o)]
    buttons.sort(key=lambda o: o.get_position(Atspi.CoordType.SCREEN).x)
    return buttons


def press(obj, action="press"):
    """Runs the object's action of that name, as a switch or voice tool would."""
    for i in range(Atspi.Action.get_n_actions(obj)):
        if Atspi.Action.get_action_name(obj, i).lower() == action.lower():
            if not Atspi.Action.do_action(obj, i):
                raise Failure("the action %s of %s failed" % (action, obj.get_name()))
            return
    raise Failure("%s has no action %s" % (obj.get_name(), action))


def key(name):
    """Taps the key on the private X server, as the player's keyboard would."""
    subprocess.run(["xdotool", "key", name], check=True)


def text_of(obj):
    return Atspi.Text.get_text(obj, 0, -1)
