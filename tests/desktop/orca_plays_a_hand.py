#!/usr/bin/python3
"""Orca plays hands of the game as a blind player does: under a window
manager (metacity), with keys alone (xdotool on the private X server), and
Orca's debug log says what it spoke and when. Three hands with bets, marks,
unmarks, "Consejo" and draws, then "Estadísticas", "Estrategia" (its list walked
with the arrow keys) and the about window opened by their menu entries and
left with Escape.

Each key must be answered with speech within a second, no line may be
spoken twice in a row, each mark and unmark is spoken once, and what is said
must be what the game shows (the cards, the hand, the credit). Orca's own log
must not report that it dropped events. The checks go by meaning, not by
Orca's role words, which differ between its releases ("push button",
"button"). Speech goes through speech-dispatcher with espeak-ng into libao's
null output: no sound card is needed.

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

from atspi_game import (Atspi, Failure, card_buttons, find_app, key, named, press, run_test, shown, start_game,  # noqa: E402
                        stop_game, table, text_of, wait_for, walk)  # noqa: E402

# A spoken line, then the voice it was spoken in: "SPEECH OUTPUT: 'text'{...}".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:voice=\S+\s*)?(?:\{.*\})?\s*$")
# What Orca's log says when it throws events away unread.
DROPPED = re.compile(r"flood|deluge|events pruned", re.IGNORECASE)
# Seconds from a key to the first word said; a developer on a loaded machine
# may allow more with NAIPERA_ORCA_ANSWER_LIMIT.
ANSWER_LIMIT = float(os.environ.get("NAIPERA_ORCA_ANSWER_LIMIT", "1.0"))
# Seconds of silence that end what a key made Orca say (NAIPERA_ORCA_QUIET).
QUIET = float(os.environ.get("NAIPERA_ORCA_QUIET", "0.8"))

CARD = r"(?:As|[2-9]|10|Jota|Reina|Rey) de (?:tréboles|diamantes|corazones|picas)"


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
        self.lines = []  # (when, text)
        self.log = os.path.join(home, "orca.log")
        self.copy = open(self.log, "wb")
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
            self.copy.flush()
            pending += data
            *whole, pending = pending.split(b"\n")
            now = time.monotonic()
            spoken = [m.group(1) for m in map(SPOKEN.search, (l.decode("utf-8", "replace") for l in whole)) if m]
            if spoken:
                with self.condition:
                    self.lines.extend((now, line) for line in spoken)
                    self.condition.notify_all()

    def _alive(self):
        if self.process.poll() is not None:
            with open(self.errors, errors="replace") as errors:
                raise Failure("Orca ended (%d): %s" % (self.process.returncode, errors.read()[-2000:]))

    def next_line(self, deadline):
        """The next spoken line as (when, text), once it is spoken; None at the deadline."""
        with self.condition:
            while self.read >= len(self.lines):
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._alive()
                self.condition.wait(min(left, 0.1))
            self.read += 1
            return self.lines[self.read - 1]

    def skip_said(self):
        """Forgets what was said so far."""
        with self.condition:
            self.read = len(self.lines)

    def wait_to_say(self, what, pattern, timeout=30.0):
        """Waits until Orca speaks a line matching pattern; returns the match."""
        heard = []
        deadline = time.monotonic() + timeout
        while True:
            spoken = self.next_line(deadline)
            if spoken is None:
                raise Failure("Orca did not say %s (/%s/); it said: %r" % (what, pattern, heard))
            heard.append(spoken[1])
            match = re.search(pattern, spoken[1])
            if match:
                return match

    def answer(self, what, keys, act=None):
        """Presses the keys and returns every line Orca says for them: the
        first within ANSWER_LIMIT, the rest until it has been quiet QUIET
        seconds. A silent or late answer, or a line said twice in a row, fails."""
        self.skip_said()
        pressed = time.monotonic()
        for name in keys:
            key(name)
        if act is not None:
            act()
        # From the moment the key is down: starting xdotool is no part of the answer.
        pressed = time.monotonic()
        # Orca echoes the keys themselves ("space", "Tab"); the answer is what comes after.
        echoes = {part.lower() for name in keys for part in name.split("+")}
        echoes |= {side + " " + key for key in echoes for side in ("left", "right")}
        answer_by = pressed + ANSWER_LIMIT + 0.05 * len(keys)
        first = None
        while first is None:
            spoken = self.next_line(answer_by)
            if spoken is None:
                raise Failure("%s: Orca said nothing within %.1f s" % (what, ANSWER_LIMIT))
            if spoken[1].strip().lower() not in echoes:
                first = spoken
        lines = [first[1]]
        while True:
            spoken = self.next_line(time.monotonic() + QUIET)
            if spoken is None:
                break
            if spoken[1].strip().lower() not in echoes:
                lines.append(spoken[1])
        for earlier, later in zip(lines, lines[1:]):
            if earlier == later:
                raise Failure("%s: Orca said %r twice: %r" % (what, earlier, lines))
        self.answers.append((what, first[0] - pressed, lines))
        return lines

    def window_delays(self, title):
        """Seconds from the window of that title's activation, as Orca queued
        it, to each time Orca said the title."""
        stamp = re.compile(r"^(\d+):(\d+):(\d+\.\d+) - ")
        # Orca 43 writes "Queueing window:activate [frame | Title]", Orca 48
        # "Queueing window:activate for [frame: 'Title'] in ...".
        activation = re.compile(r"Queueing window:activate (?:\[frame \| %s\]|for \[frame: '%s'\])"
                                % (re.escape(title), re.escape(title)))
        # Orca 48 may throw a queued activation away for a later one
        # ("window:activate for [frame: 'Title'] ... obsoleted by ..."):
        # what it says after that answers the later event, not this one.
        obsoleted = re.compile(r"window:activate for \[frame: '%s'\].* obsoleted by" % re.escape(title))
        activated, delays = None, []
        with open(self.log, errors="replace") as log:
            for line in log:
                when = stamp.match(line)
                if not when:
                    continue
                seconds = int(when.group(1)) * 3600 + int(when.group(2)) * 60 + float(when.group(3))
                if activation.search(line):
                    activated = seconds
                elif obsoleted.search(line):
                    activated = None
                elif activated is not None and re.search(r"SPEECH OUTPUT: '%s\b" % re.escape(title), line):
                    delays.append(seconds - activated)
                    activated = None
        return delays

    def dropped_events(self):
        with open(self.log, errors="replace") as log:
            return [line.strip() for line in log if DROPPED.search(line)]

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.copy.close()


def start_window_manager(home):
    """metacity on the private display, as on a desktop; it goes with the display."""
    log = open(os.path.join(home, "metacity.log"), "w")
    manager = subprocess.Popen(["metacity", "--sm-disable"], stdout=log, stderr=subprocess.STDOUT,
                               env=dict(os.environ, HOME=home))
    time.sleep(1.0)
    if manager.poll() is not None:
        raise Failure("metacity did not start (%d)" % manager.returncode)
    return manager


def has_action(obj, action):
    return any(Atspi.Action.get_action_name(obj, i).lower() == action
               for i in range(Atspi.Action.get_n_actions(obj)))


def said(lines, pattern):
    """The first line said that matches pattern, or None."""
    return next((line for line in lines if re.search(pattern, line)), None)


def expect(what, lines, pattern):
    line = said(lines, pattern)
    if line is None:
        raise Failure("%s: Orca said %r, nothing like /%s/" % (what, lines, pattern))
    return line


def checked_lines(lines):
    """How many lines tell a check mark's state, "checked" or "not checked"."""
    return sum(1 for line in lines if re.search(r"\bchecked\b", line))


def card_names(app):
    """The cards as their shown "Cambiar" buttons name them, left to right."""
    return [b.get_name()[len("Cambiar "):] for b in card_buttons(app)]


def mark(orca, what, on):
    lines = orca.answer(what, ["space"])
    if checked_lines(lines) != 1:
        raise Failure("%s: the mark was told %d times: %r" % (what, checked_lines(lines), lines))
    state = said(lines, r"\bchecked\b")
    if ("not checked" in state) == on:
        raise Failure("%s: Orca said %r" % (what, state))


def tab_to(orca, what, pattern, limit=14):
    """Tab until Orca names the control of pattern; every Tab is answered."""
    for n in range(limit):
        lines = orca.answer("Tab %d towards %s" % (n + 1, what), ["Tab"])
        if said(lines, pattern):
            return lines
    raise Failure("Tab never reached %s" % what)


def play_hand(orca, app, number, bet_tabs, marks):
    """One hand: the bet that bet_tabs Tabs reach from "1", the deal, a mark,
    unmark and mark again of the first card, marks of the others given,
    "Consejo", then the draw and what it tells. Returns the credit."""
    credit_before = int(text_of(named(app, "Crédito")))
    hand = "hand %d: " % number
    for n in range(bet_tabs):
        orca.answer(hand + "Tab to the bet", ["Tab"])
    bet = bet_tabs + 1
    lines = orca.answer(hand + "the bet of %d" % bet, ["space"])
    expect(hand + "the bet", lines, r"Repartir")
    expect(hand + "the credit after the bet", lines, r"Crédito: %d\b" % (credit_before - bet))

    lines = orca.answer(hand + "the deal", ["space"])
    first = expect(hand + "the first card after the deal", lines, r"Cambiar " + CARD)
    dealt = card_names(app)
    if not first.startswith("Cambiar " + dealt[0]):
        raise Failure(hand + "Orca said %r, the first card is %s" % (first, dealt[0]))

    mark(orca, hand + "the first card marked", True)
    mark(orca, hand + "the first card unmarked", False)
    mark(orca, hand + "the first card marked again", True)
    at = 0
    for position in marks:
        while at < position:
            at += 1
            lines = orca.answer(hand + "Tab to card %d" % (at + 1), ["Tab"])
            expect(hand + "card %d" % (at + 1), lines, re.escape("Cambiar " + dealt[at]))
        mark(orca, hand + "card %d marked" % (position + 1), True)

    lines = orca.answer(hand + "Consejo", ["F3"])
    advice = expect(hand + "the advice", lines, r"Marcadas: |Ninguna carta marcada")
    marked = [i for i, b in enumerate(card_buttons(app)) if b.get_state_set().contains(Atspi.StateType.CHECKED)]
    expected = "Marcadas: " + ", ".join(dealt[i] for i in marked) if marked else "Ninguna carta marcada"
    if expected not in advice:
        raise Failure(hand + "after the advice Orca said %r, not %r" % (advice, expected))

    # The draw button's name is "Cambiar" alone; the cards' buttons name their card.
    tab_to(orca, hand + "the draw button", r"^Cambiar(?! " + CARD + r")")
    lines = orca.answer(hand + "the draw", ["space"])
    outcome = expect(hand + "the outcome", lines, r"Crédito: -?\d+")
    drawn = card_names(app)
    credit = text_of(named(app, "Crédito"))
    description = text_of(named(app, "Mano"))
    new_cards = "Cartas nuevas: " + ", ".join(drawn[i] for i in marked) + ". " if marked else ""
    expected = "%s%s. Crédito: %s" % (new_cards, description, credit)
    if expected not in outcome:
        raise Failure(hand + "after the draw Orca said %r, not %r" % (outcome, expected))
    if any((drawn[i] == dealt[i]) != (i not in marked) for i in range(5)):
        raise Failure(hand + "the draw changed other cards than the marked %s: %s, then %s" % (marked, dealt, drawn))
    return credit, description


def read_fields(orca, hand, credit, description):
    """Tab from "Aceptar" over the fields to "Aceptar" again: the credit read
    whole and once, "Mano" said on its first Tab, nothing of a selection."""
    heard_credit = heard_hand = False
    for n in range(14):
        lines = orca.answer(hand + "Tab %d over the fields" % (n + 1), ["Tab"])
        if said(lines, r"(?i)\bselected\b|unselected"):
            raise Failure(hand + "Orca spoke of a selection: %r" % lines)
        if said(lines, r"Crédito"):
            values = [line for line in lines if re.search(r"(^|\D)%s(\D|$)" % re.escape(credit), line)]
            if not values:
                raise Failure(hand + "the credit field was read as %r, not %s" % (lines, credit))
            if sum(line.strip() == credit for line in lines) > 1:
                raise Failure(hand + "the credit was read twice: %r" % lines)
            heard_credit = True
        if said(lines, r"Mano"):
            if description and description not in " ".join(lines):
                raise Failure(hand + "\"Mano\" was read as %r, not %r" % (lines, description))
            heard_hand = True
        if said(lines, r"^Aceptar") and n > 0:
            break
    if not (heard_credit and heard_hand):
        raise Failure(hand + "Tab did not reach the credit and the hand's description")


def visit_window(orca, app, title, entry):
    """Opens a window by its entry of the "Ayuda" menu, reads the control
    after the first, and leaves it with Escape, back to the table. The entry
    is clicked through the accessibility bus, as a switch or voice tool
    would: on Xvfb, Alt's release races with the menu that Alt and a letter
    open, and closes it as often as not."""
    item = named(app, entry, Atspi.Role.MENU_ITEM) or next(
        (o for o in walk(app) if o.get_role() == Atspi.Role.MENU_ITEM and o.get_name() == entry), None)
    if item is None:
        raise Failure("no menu entry %s" % entry)
    lines = orca.answer(title + " opened", [], act=lambda: press(item, "click") if has_action(item, "click")
                        else press(item, "press"))
    expect(title + " named", lines, re.escape(title))
    lines = orca.answer(title + ": Tab", ["Tab"])
    if said(lines, r"(?i)\bselected\b"):
        raise Failure(title + ": Orca spoke of a selection: %r" % lines)
    lines = orca.answer(title + " left with Escape", ["Escape"])
    expect(title + ": back at the table", lines, r"Naipera|Aceptar|Repartir|\b[1-5]\b")


def strategy_list(app):
    """The shown list of "Estrategia", or None."""
    return next((o for o in walk(app) if o.get_role() == Atspi.Role.TABLE and o.get_name() == "Tabla de estrategia"
                 and shown(o)), None)


def current_row(grid):
    rows = Atspi.Table.get_selected_rows(grid)
    return rows[0] if len(rows) == 1 else None


def visit_strategy(orca, app):
    """Opens "Estrategia" from its menu entry, Tabs to its list and walks it
    with the arrow keys: each row is said once, as the game words it for a
    screen reader (its first cell's name), and Escape goes back to the table."""
    entry = next((o for o in walk(app) if o.get_role() == Atspi.Role.MENU_ITEM and o.get_name() == "Estrategia"),
                 None)
    if entry is None:
        raise Failure("no menu entry Estrategia")
    lines = orca.answer("Estrategia opened", [], act=lambda: press(entry, Atspi.Action.get_action_name(entry, 0)))
    expect("Estrategia named", lines, r"Estrategia")
    grid = wait_for("the list of \"Estrategia\"", lambda: strategy_list(app))
    tab_to(orca, "the strategy list", r"Tabla de estrategia", limit=4)
    if not grid.get_state_set().contains(Atspi.StateType.FOCUSED):
        raise Failure("Orca named the strategy list, yet it has not the focus")
    for n in range(1, 3):
        lines = orca.answer("Estrategia: Down %d" % n, ["Down"])
        row = current_row(grid)
        if row is None:
            raise Failure("Estrategia: after Down %d no single row is selected" % n)
        sentence = Atspi.Table.get_accessible_at(grid, row, 0).get_name()
        if sum(line.startswith(sentence) for line in lines) != 1:
            raise Failure("Estrategia: on row %d Orca said %r, not %r once" % (row + 1, lines, sentence))
    lines = orca.answer("Estrategia left with Escape", ["Escape"])
    expect("Estrategia: back at the table", lines, r"Naipera|Aceptar|Repartir|\b[1-5]\b")
    if strategy_list(app) is not None:
        raise Failure("Escape left \"Estrategia\" open")


def main(program):
    started = time.monotonic()
    home = tempfile.mkdtemp(prefix="naipera-orca-")
    os.mkdir(os.path.join(home, "run"), 0o700)
    manager = start_window_manager(home)
    orca = Orca(home)
    orca.answers = []
    game = None
    passed = False
    try:
        orca.wait_to_say("that it is on", r"^Screen reader on\.$", 90)
        # The game's bridge turns on because a screen reader runs, as on a desktop.
        game, game_home = start_game(program, bridge_always_on=False)
        orca.wait_to_say("the splash, named as the game", r"^Naipera\b", 40)
        app = find_app()
        table(app)
        orca.wait_to_say("the bet button that has the focus", r"^1\b")

        hands = [(0, [1]), (2, [2, 4]), (1, [])]
        for number, (bet_tabs, marks) in enumerate(hands, 1):
            credit, description = play_hand(orca, app, number, bet_tabs, marks)
            if number == 1:
                read_fields(orca, "hand 1: ", credit, description)
            lines = orca.answer("hand %d: Aceptar" % number, ["space"])
            expect("hand %d: the first bet after Aceptar" % number, lines, r"^1\b")

        visit_window(orca, app, "Estadísticas", "Estadísticas")
        visit_strategy(orca, app)
        visit_window(orca, app, "Acerca de Naipera", "Acerca de")

        dropped = orca.dropped_events()
        if dropped:
            raise Failure("Orca dropped events: %s" % dropped[:5])
        delays = orca.window_delays("Naipera")
        if not delays or max(delays) > ANSWER_LIMIT:
            raise Failure("Orca named the table window %s s after it was activated" % delays)
        slowest = max(orca.answers, key=lambda a: a[1])
        print("%d keys answered, the slowest in %.2f s (%s); the window named %.2f s after it came at worst;"
              " %.0f s in all" % (len(orca.answers), slowest[1], slowest[0], max(delays), time.monotonic() - started))
        passed = True
        return 0
    finally:
        if game is not None:
            stop_game(game, game_home)
        orca.stop()
        manager.terminate()
        manager.wait()
        if passed:
            shutil.rmtree(home, ignore_errors=True)
        else:
            print("Orca's debug log:", os.path.join(home, "orca.log"))


if __name__ == "__main__":
    run_test(main)
