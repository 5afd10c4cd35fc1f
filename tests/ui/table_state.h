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
  const bool betsOn = all([&](int n) { return t.Bet(n).enabled(); });
  const bool betsOff = all([&](int n) { return !t.Bet(n).enabled(); });
  const bool changeIdle = all([&](int i) { return t.Change(i).visible() && !t.Change(i).enabled(); });
  const bool blueHidden = all([&](int i) { return !t.NewChange(i).visible(); });
  const bool replacementsHidden = all([&](int i) { return !t.Player(i + 5).visible(); });
  const bool salir = t.cmd4.enabled();
  const bool c1 = t.cmd1.enabled(), c2 = t.cmd2.enabled(), c3 = t.cmd3.enabled();
  if (!salir) return "none";

  if (betsOn && !c1 && !c2 && !c3 && changeIdle && blueHidden && replacementsHidden && t.TextBet.text() == "0") {
    if (all([&](int i) { return t.Player(i).visible() && !t.Player(i).picture(); }) && !t.timersForTests().timermoney.enabled())
      return "betting at start";
    if (all([&](int i) { return !t.Player(i).visible(); }) && t.timersForTests().timermoney.enabled()) return "betting";
    if (all([&](int i) { return !t.Player(i).visible(); }) && !t.timersForTests().timermoney.enabled()) return "betting, fresh game";
    return "none";
  }
  if (betsOff && c2 && !c1 && !c3 && changeIdle && blueHidden && replacementsHidden) return "bet placed";
  if (betsOff && !c1 && !c2 && c3 && replacementsHidden &&
      all([&](int i) {
        const bool marked = t.Player(i).borderStyle() == 1;
        return t.Player(i).visible() && t.Change(i).enabled() && t.Change(i).visible() == !marked &&
               t.NewChange(i).visible() == marked;
      }))
    return "dealt";
  if (betsOff && c1 && !c2 && !c3 && changeIdle && blueHidden &&
      all([&](int i) { return t.Player(i).visible() != t.Player(i + 5).visible(); }))
    return "hand over";
  if (betsOff && !c1 && !c2 && !c3 && changeIdle && blueHidden && replacementsHidden && !t.timersForTests().timermoney.enabled())
    return "out of credit";
  return "none";
}

}  // namespace naipera::ui::test
