#!/usr/bin/python3
"""Every text request on every text object of the table, over the accessibility
bus, with a time limit on each: the character, word, sentence and line at,
before and after every offset from -3 to past the end, GetStringAtOffset for
every granularity, and the other requests of the text interface. Each answer
comes at once and is a piece of the text where it says it is; read-only fields
read whole; after it all the game still answers. Then a hand is played with
the buttons' own actions: a card marked by its action is changed by the draw.

Usage: atspi_text_requests.py PROGRAM (on a private desktop, see private_desktop.sh)"""

import time
import warnings

warnings.simplefilter("ignore", DeprecationWarning)

from atspi_game import (Atspi, Failure, card_buttons, find_app, named, press, run_test, shown, start_game, stop_game, table,  # noqa: E402
                        text_of, wait_for, walk)

LIMIT = 5.0  # seconds: an answer slower than this is a hang, not a busy machine
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def timed(what, call, *args):
    started = time.monotonic()
    try:
        result = call(*args)
    except Exception as error:  # a timed-out or refused call
        raise Failure("%s: %s" % (what, error))
    spent = time.monotonic() - started
    if spent > LIMIT:
        raise Failure("%s took %.1f s" % (what, spent))
    return result


def check_piece(what, whole, piece):
    start, end, content = piece.start_offset, piece.end_offset, piece.content
    if start == -1 and end == -1:
        check(content == "", "%s: no piece, yet text %r" % (what, content))
        return
    check(0 <= start <= end <= len(whole), "%s: offsets %d..%d outside 0..%d" % (what, start, end, len(whole)))
    check(content == whole[start:end], "%s: %r is not the text at %d..%d (%r)" % (what, content, start, end, whole[start:end]))


def ask_everything(obj):
    label = "%s (%s)" % (obj.get_name() or "?", obj.get_role_name())
    whole = timed(label + " GetText", Atspi.Text.get_text, obj, 0, -1)
    count = timed(label + " CharacterCount", Atspi.Text.get_character_count, obj)
    check(count == len(whole), "%s: %d characters counted, %d read" % (label, count, len(whole)))
    check(timed(label + " GetText to the count", Atspi.Text.get_text, obj, 0, count) == whole,
          label + ": reading to the count loses text")
    for offset in range(-3, len(whole) + 4):
        for boundary in range(7):
            kind = Atspi.TextBoundaryType(boundary)
            for name, call in (("GetTextAtOffset", Atspi.Text.get_text_at_offset),
                               ("GetTextBeforeOffset", Atspi.Text.get_text_before_offset),
                               ("GetTextAfterOffset", Atspi.Text.get_text_after_offset)):
                what = "%s %s(%d, %d)" % (label, name, offset, boundary)
                check_piece(what, whole, timed(what, call, obj, offset, kind))
        for granularity in range(5):
            what = "%s GetStringAtOffset(%d, %d)" % (label, offset, granularity)
            piece = timed(what, Atspi.Text.get_string_at_offset, obj, offset, Atspi.TextGranularity(granularity))
            check_piece(what, whole, piece)
            if 0 <= offset < len(whole):
                check(piece.start_offset <= offset < piece.end_offset, what + ": the piece does not hold the offset")
        timed(label + " GetCharacterAtOffset", Atspi.Text.get_character_at_offset, obj, offset)
        timed(label + " GetCharacterExtents", Atspi.Text.get_character_extents, obj, offset, Atspi.CoordType.SCREEN)
        timed(label + " GetAttributeRun", Atspi.Text.get_attribute_run, obj, offset, True)
    timed(label + " CaretOffset", Atspi.Text.get_caret_offset, obj)
    timed(label + " GetNSelections", Atspi.Text.get_n_selections, obj)
    timed(label + " GetSelection", Atspi.Text.get_selection, obj, 0)
    timed(label + " GetRangeExtents", Atspi.Text.get_range_extents, obj, 0, len(whole), Atspi.CoordType.SCREEN)
    timed(label + " GetDefaultAttributes", Atspi.Text.get_default_attributes, obj)
    timed(label + " GetOffsetAtPoint", Atspi.Text.get_offset_at_point, obj, 10, 10, Atspi.CoordType.SCREEN)
    return whole


def text_objects(app):
    found = []
    for obj in walk(app):
        try:
            if obj.get_text_iface() is not None:
                found.append(obj)
        except Exception:
            continue
    return found


def main(program):
    Atspi.set_timeout(int(LIMIT * 1000), 30000)
    process, home = start_game(program)
    try:
        app = find_app()
        credit = table(app)
        hand = named(app, "Mano")
        check(hand is not None, "no field named Mano")

        # A hand dealt and drawn, so that the hand's field has words to ask about.
        press(named(app, "1", Atspi.Role.PUSH_BUTTON))
        press(wait_for("Repartir enabled", lambda: enabled(named(app, "Repartir"))))
        second = wait_for("the second card's button", lambda: card_button(app, 2))
        before = second.get_name()
        press(second, "toggle")
        marked = wait_for("the second card marked", lambda: card_button(app, 2, checked=True))
        check(marked.get_name() == before, "the marked button names another card")
        draw = [o for o in walk(app) if o.get_name() == "Cambiar" and o.get_role() == Atspi.Role.PUSH_BUTTON and shown(o)]
        check(len(draw) == 1, "one draw button")
        press(draw[0])
        wait_for("the hand's outcome", lambda: text_of(hand))
        after = wait_for("the second card named", lambda: card_button(app, 2)).get_name()
        check(after != before, "the card marked through its action was not changed by the draw (%s)" % after)

        objects = text_objects(app)
        check(len(objects) >= 2, "text objects found: %d" % len(objects))
        for obj in objects:
            ask_everything(obj)
        check(text_of(credit) == Atspi.Text.get_text(credit, 0, Atspi.Text.get_character_count(credit)),
              "the credit reads whole")
        check(text_of(credit).lstrip("-").isdigit(), "the credit reads %r" % text_of(credit))
        # Still there: the game answers, and has not died.
        timed("the credit after all the requests", Atspi.Text.get_text, credit, 0, -1)
        check(process.poll() is None, "the game ended")
        print("%d text objects asked; hand: %r; credit: %r" % (len(objects), text_of(hand), text_of(credit)))
    finally:
        stop_game(process, home)
    if failures:
        for failure in failures[:40]:
            print("FAIL:", failure)
        print("%d failures" % len(failures))
        return 1
    return 0


def enabled(obj):
    return obj if obj is not None and obj.get_state_set().contains(Atspi.StateType.ENABLED) else None


def card_button(app, position, checked=None):
    """The shown button of a card position (1 to 5, left to right)."""
    buttons = card_buttons(app)
    if len(buttons) != 5:
        return None
    button = buttons[position - 1]
    if not button.get_name().startswith("Cambiar "):
        return None
    if checked is not None and button.get_state_set().contains(Atspi.StateType.CHECKED) != checked:
        return None
    return button


if __name__ == "__main__":
    run_test(main)
