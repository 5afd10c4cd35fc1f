#!/usr/bin/python3
"""Orca reads a whole hand of the game, played with keys alone (xdotool on the
private X server), and its debug log says what it spoke: each card's mark
and unmark, the cards that "Consejo" marks, then after the draw the cards
drawn, the hand and the credit, which must be what the game shows, and the
credit field read whole. Speech goes through speech-dispatcher
with espeak-ng into libao's null output: no sound card is needed.

Usage: orca_plays_a_hand.py PROGRAM (on a private desktop, see private_desktop.sh)"""

import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import tty
import warnings

warnings.simplefilter("ignore", DeprecationWarning)

from atspi_game import (Atspi, Failure, card_buttons, find_app, named, run_test, start_game, stop_game,  # noqa: E402
                        table, text_of)

# A spoken line, then the voice it was spoken in: "SPEECH OUTPUT: 'text'{...}".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:voice=\S+\s*)?(?:\{.*\})?\s*$")


class Orca:
    """Orca with its debug log written to a terminal of ours: Python writes to
    a terminal line by line (to a file only when its buffer is full), so each
    spoken line reaches the test as it is spoken. A thread keeps reading, so
    that Orca never waits on a full terminal."""

    def __init__(self, home):
        config = os.path.join(home, "config")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
            conf.write('AudioOutputMethod "libao"\nDefaultModule espeak-ng\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
        with open(os.path.join(home, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        master, terminal = os.openpty()
        tty.setraw(terminal)
        self.lines = []
        self.copy = open(os.path.join(home, "orca.log"), "wb")
        self.condition = threading.Condition()
        threading.Thread(target=self._keep_reading, args=(master,), daemon=True).start()
        # English, whatever the machine's language: the test reads Orca's words.
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=os.path.join(home, "run"),
                   LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("LANGUAGE", None)
        # Not --replace: that would end any Orca of this user, even the one a
        # developer is listening to; a second Orca refuses to start instead.
        self.errors = os.path.join(home, "orca.err")
        with open(self.errors, "w") as errors:
            self.process = subprocess.Popen(["orca", "-u", os.path.join(home, "orca-prefs"),
                                             "--debug-file=" + os.ttyname(terminal)], env=env,
                                            stdout=errors, stderr=subprocess.STDOUT)
        self.read = 0

    def _keep_reading(self, master):
        pending = b""
        while True:
            try:
                data = os.read(master, 65536)
            except OSError:
                return
            if not data:
                return
            self.copy.write(data)
            pending += data
            *whole, pending = pending.split(b"\n")
            spoken = [m.group(1) for m in map(SPOKEN.search, (l.decode("utf-8", "replace") for l in whole)) if m]
            if spoken:
                with self.condition:
                    self.lines.extend(spoken)
                    self.condition.notify_all()

    def next_line(self, deadline):
        """The next spoken line, once it is spoken; None at the deadline."""
        with self.condition:
            while self.read >= len(self.lines):
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                if self.process.poll() is not None:
                    with open(self.errors, errors="replace") as errors:
                        raise Failure("Orca ended (%d): %s" % (self.process.returncode, errors.read()[-2000:]))
                self.condition.wait(min(left, 0.2))
            self.read += 1
            return self.lines[self.read - 1]

    def wait_to_say(self, what, pattern, timeout=30.0):
        """Waits until Orca speaks a line matching pattern; returns the match.
        The lines spoken after it are left for the next wait."""
        heard = []
        deadline = time.monotonic() + timeout
        while True:
            line = self.next_line(deadline)
            if line is None:
                raise Failure("Orca did not say %s (/%s/); it said: %r" % (what, pattern, heard))
            heard.append(line)
            match = re.search(pattern, line)
            if match:
                return match

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.copy.close()


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def card_names(app):
    """The cards as their shown "Cambiar" buttons name them, left to right."""
    return [b.get_name()[len("Cambiar "):] for b in card_buttons(app)]


# The keys that deal, mark, unmark and mark again the first card, then mark
# the second, and what Orca says after each.
MARKED = r"(^|check box )checked"
MARKING_KEYS = [
    ("space", "the deal button", r"^Repartir push button"),
    ("space", "the first card's button", r"^Cambiar (.+) check box not checked"),
    ("space", "the first card marked", MARKED),
    ("space", "the first card unmarked", r"not checked"),
    ("space", "the first card marked again", MARKED),
    ("Tab", "the second card's button", r"^Cambiar (.+) check box not checked"),
    ("space", "the second card marked", MARKED),
]


def marked_positions(app):
    """The positions (0 to 4) whose shown "Cambiar" is checked."""
    return [i for i, b in enumerate(card_buttons(app)) if b.get_state_set().contains(Atspi.StateType.CHECKED)]


def main(program):
    started = time.monotonic()
    home = tempfile.mkdtemp(prefix="naipera-orca-")
    os.mkdir(os.path.join(home, "run"), 0o700)
    orca = Orca(home)
    game = None
    passed = False
    try:
        orca.wait_to_say("that it is on", r"^Screen reader on\.$", 90)
        # The game's bridge turns on because a screen reader runs, as on a desktop.
        game, game_home = start_game(program, bridge_always_on=False)
        app = find_app()
        table(app)
        orca.wait_to_say("the bet button that has the focus", r"^1 push button")

        heard = {}
        for press, what, pattern in MARKING_KEYS:
            key(press)
            heard[what] = orca.wait_to_say(what, pattern)
        first, second = heard["the first card's button"].group(1), heard["the second card's button"].group(1)
        dealt = card_names(app)
        if dealt[:2] != [first, second]:
            raise Failure("Orca named %s and %s, the game shows %s" % (first, second, dealt))

        # "Consejo" (F3) marks the best cards instead; Orca says which are marked now.
        key("F3")
        said = orca.wait_to_say("the cards the advice marked", r"Marcadas: .*|Ninguna carta marcada").group(0)
        marked = marked_positions(app)
        advice = "Marcadas: " + ", ".join(dealt[i] for i in marked) if marked else "Ninguna carta marcada"
        if not said.startswith(advice):
            raise Failure("after the advice Orca said %r, not %r" % (said, advice))

        for _ in range(15):
            key("Tab")
            heard = orca.wait_to_say("the next button", r"push button|check box")
            if heard.string.startswith("Cambiar push button"):
                break
        else:
            raise Failure("Tab never reached the draw button")
        key("space")
        orca.wait_to_say("the button that takes the focus after the draw", r"^Aceptar push button")
        outcome = orca.wait_to_say("the outcome", r"Crédito").string

        drawn = card_names(app)
        hand = text_of(named(app, "Mano"))
        credit = text_of(named(app, "Crédito"))
        new_cards = "Cartas nuevas: " + ", ".join(drawn[i] for i in marked) + ". " if marked else ""
        expected = "%s%s. Crédito: %s" % (new_cards, hand, credit)
        if not outcome.startswith(expected):
            raise Failure("after the draw Orca said %r, not %r" % (outcome, expected))
        if any((drawn[i] == dealt[i]) != (i not in marked) for i in range(5)):
            raise Failure("the draw changed other cards than the marked %s: %s, then %s" % (marked, dealt, drawn))
        # The credit field reads whole (Qt's own text interface lost its last digit).
        for _ in range(4):
            key("Tab")
            line = orca.wait_to_say("the next control", r"push button|check box|^-?[0-9]+$").string
            if re.fullmatch(r"-?[0-9]+", line):
                if line != credit:
                    raise Failure("Orca read the credit field as %r, not %r" % (line, credit))
                break
        else:
            raise Failure("Tab never reached the credit field")
        print("Orca said: %s (%.0f s)" % (outcome, time.monotonic() - started))
        passed = True
        return 0
    finally:
        if game is not None:
            stop_game(game, game_home)
        orca.stop()
        if passed:
            shutil.rmtree(home, ignore_errors=True)
        else:
            print("Orca's debug log:", os.path.join(home, "orca.log"))


if __name__ == "__main__":
    run_test(main)
