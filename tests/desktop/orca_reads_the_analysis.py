#!/usr/bin/python3
"""Orca reads the "Análisis" list as a screen-reader user meets it: the hand
dealt, the window opened from the menu with keys alone, the list reached with
Tab and walked with the arrow keys. Each row is spoken as its sentence ("2:
guardar ..., 7,08 créditos, 0,60 menos que lo mejor"), the same the game
gives the row's first cell on the accessibility bus.

Usage: orca_reads_the_analysis.py PROGRAM (on a private desktop, see private_desktop.sh)"""

import os
import shutil
import tempfile
import time

from atspi_game import (Atspi, Failure, find_app, key, press, run_test, start_game, stop_game, table, wait_for,  # noqa: E402
                        walk)
from orca_plays_a_hand import Orca  # noqa: E402


def choices_table(app):
    """The shown table of the analysis window, or None."""
    for obj in walk(app):
        if obj.get_role() == Atspi.Role.TABLE and obj.get_name().startswith("Formas de jugar"):
            return obj
    return None


def row_sentence(grid, row):
    return Atspi.Table.get_accessible_at(grid, row, 0).get_name()


def main(program):
    started = time.monotonic()
    home = tempfile.mkdtemp(prefix="naipera-orca-")
    os.mkdir(os.path.join(home, "run"), 0o700)
    orca = Orca(home)
    game = None
    passed = False
    try:
        orca.wait_to_say("that it is on", r"^Screen reader on\.$", 90)
        game, game_home = start_game(program, bridge_always_on=False)
        app = find_app()
        table(app)
        orca.wait_to_say("the bet button that has the focus", r"^1 (push )?button")
        key("space")
        orca.wait_to_say("the deal button", r"^Repartir (push )?button")
        key("space")
        orca.wait_to_say("the first card's button", r"^Cambiar .+ check box")
        # The menu entry's own action, as a switch or voice tool runs it.
        entry = next((o for o in walk(app) if o.get_role() == Atspi.Role.MENU_ITEM and o.get_name() == "Análisis"),
                     None)
        if entry is None:
            raise Failure("no menu entry \"Análisis\" on the accessibility bus")
        press(entry, Atspi.Action.get_action_name(entry, 0))
        orca.wait_to_say("the analysis window", r"Análisis")
        grid = wait_for("the table of choices", lambda: choices_table(app))
        if Atspi.Table.get_n_rows(grid) != 31:
            raise Failure("the table has %d rows, not 31" % Atspi.Table.get_n_rows(grid))
        # Tab, a key at a time, until the list has the focus.
        for _ in range(6):
            key("Tab")
            time.sleep(1.0)
            if grid.get_state_set().contains(Atspi.StateType.FOCUSED):
                break
        else:
            raise Failure("Tab never reached the list of choices")
        for row in (1, 2):
            key("Down")
            expected = row_sentence(grid, row)
            said = orca.wait_to_say("row %d" % (row + 1), r"^%d: " % (row + 1)).string
            if not said.startswith(expected):
                raise Failure("on row %d Orca said %r, not %r" % (row + 1, said, expected))
            if Atspi.Table.get_selected_rows(grid) != [row]:
                raise Failure("the selected row is %r, not %d" % (Atspi.Table.get_selected_rows(grid), row))
        print("Orca said: %s (%.0f s)" % (said, time.monotonic() - started))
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
