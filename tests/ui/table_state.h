#pragma once
// Names the state of a hand from the table's controls, checking every row
// of the table of states; "none" when the controls match no state.

#include <string>

#include "ui/table_form.h"

namespace naipera::ui::test {

inline std::string stateOf(TableForm& t) {
  auto all = [&](auto pred) {
    for (int i = 1; i <= 5; ++i)
      if (!pred(i)) return false;
    return true;
  };
  const bool betsOn = all([&](int n) { return t.controlsForTests().Bet(n).enabled(); });
  const bool betsOff = all([&](int n) { return !t.controlsForTests().Bet(n).enabled(); });
  const bool changeIdle = all([&](int i) { return t.controlsForTests().Change(i).visible() && !t.controlsForTests().Change(i).enabled(); });
  const bool blueHidden = all([&](int i) { return !t.controlsForTests().NewChange(i).visible(); });
  const bool replacementsHidden = all([&](int i) { return !t.controlsForTests().Player(i + 5).visible(); });
  const bool salir = t.controlsForTests().cmd4.enabled();
  const bool c1 = t.controlsForTests().cmd1.enabled(), c2 = t.controlsForTests().cmd2.enabled(), c3 = t.controlsForTests().cmd3.enabled();
  if (!salir) return "none";

  if (betsOn && !c1 && !c2 && !c3 && changeIdle && blueHidden && replacementsHidden && t.controlsForTests().TextBet.text() == "0") {
    if (all([&](int i) { return t.controlsForTests().Player(i).visible() && !t.controlsForTests().Player(i).picture(); }) && !t.timersForTests().timermoney.enabled())
      return "betting at start";
    if (all([&](int i) { return !t.controlsForTests().Player(i).visible(); }) && t.timersForTests().timermoney.enabled()) return "betting";
    if (all([&](int i) { return !t.controlsForTests().Player(i).visible(); }) && !t.timersForTests().timermoney.enabled()) return "betting, fresh game";
    return "none";
  }
  if (betsOff && c2 && !c1 && !c3 && changeIdle && blueHidden && replacementsHidden) return "bet placed";
  if (betsOff && !c1 && !c2 && c3 && replacementsHidden &&
      all([&](int i) {
        const bool marked = t.controlsForTests().Player(i).borderStyle() == 1;
        return t.controlsForTests().Player(i).visible() && t.controlsForTests().Change(i).enabled() && t.controlsForTests().Change(i).visible() == !marked &&
               t.controlsForTests().NewChange(i).visible() == marked;
      }))
    return "dealt";
  if (betsOff && c1 && !c2 && !c3 && changeIdle && blueHidden &&
      all([&](int i) { return t.controlsForTests().Player(i).visible() != t.controlsForTests().Player(i + 5).visible(); }))
    return "hand over";
  if (betsOff && !c1 && !c2 && !c3 && changeIdle && blueHidden && replacementsHidden && !t.timersForTests().timermoney.enabled())
    return "out of credit";
  return "none";
}

}  // namespace naipera::ui::test
