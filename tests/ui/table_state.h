/*
 * Reads the visible and enabled flags, the bet text and the money timer of a table window and
 * turns them into one state name for tests to compare. The rows are tried in order and the first
 * full match returns. Nothing is clicked, so a test can call it between any two steps.
 */
#pragma once
// Names the state of a hand from the table's controls, checking every row
// of the table of states; "none" when the controls match no state.

#include <string>

#include "ui/table_form.h"

namespace naipera::ui::test {

inline std::string stateOf(TableForm& t) {
  const TableForm::Controls controls = t.controlsForTests();
  const bool moneyTimer = t.timersForTests().timermoney.enabled();
  auto all = [&](auto pred) {
    for (int i = 1; i <= 5; ++i)
      if (!pred(i)) return false;
    return true;
  };
  const bool betsOn = all([&](int n) { return controls.Bet(n).enabled(); });
  const bool betsOff = all([&](int n) { return !controls.Bet(n).enabled(); });
  const bool changeIdle = all([&](int i) { return controls.Change(i).visible() && !controls.Change(i).enabled(); });
  const bool blueHidden = all([&](int i) { return !controls.NewChange(i).visible(); });
  const bool replacementsHidden = all([&](int i) { return !controls.Player(i + 5).visible(); });
  const bool salir = controls.cmd4.enabled();
  const bool c1 = controls.cmd1.enabled(), c2 = controls.cmd2.enabled(), c3 = controls.cmd3.enabled();
  if (!salir) return "none";

  // The three betting rows share this condition. Cards shown without a picture while the money
  // timer is off mean the start; with the cards hidden, the timer separates "betting" (on) from a
  // fresh game (off).
  if (betsOn && !c1 && !c2 && !c3 && changeIdle && blueHidden && replacementsHidden && controls.TextBet.text() == "0") {
    if (all([&](int i) { return controls.Player(i).visible() && !controls.Player(i).picture(); }) && !moneyTimer)
      return "betting at start";
    if (all([&](int i) { return !controls.Player(i).visible(); }) && moneyTimer) return "betting";
    if (all([&](int i) { return !controls.Player(i).visible(); }) && !moneyTimer) return "betting, fresh game";
    return "none";
  }
  if (betsOff && c2 && !c1 && !c3 && changeIdle && blueHidden && replacementsHidden) return "bet placed";
  if (betsOff && !c1 && !c2 && c3 && replacementsHidden &&
      all([&](int i) {
        // Border style 1 is a marked card, and a mark swaps Change for NewChange. One card out of
        // step with its own buttons is enough to give "none".
        const bool marked = controls.Player(i).borderStyle() == 1;
        return controls.Player(i).visible() && controls.Change(i).enabled() &&
               controls.Change(i).visible() == !marked && controls.NewChange(i).visible() == marked;
      }))
    return "dealt";
  // One card of each pair i and i + 5 must show, never both: after changing card 5 alone, that is
  // Player 1 to 4 and Player 10.
  if (betsOff && c1 && !c2 && !c3 && changeIdle && blueHidden &&
      all([&](int i) { return controls.Player(i).visible() != controls.Player(i + 5).visible(); }))
    return "hand over";
  if (betsOff && !c1 && !c2 && !c3 && changeIdle && blueHidden && replacementsHidden && !moneyTimer)
    return "out of credit";
  return "none";
}

}  // namespace naipera::ui::test
