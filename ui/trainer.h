#pragma once
// The trainer beside the table: "Consejo" marks the best cards to change,
// "Avisar de errores" warns after a draw that expected less than the best,
// and every hand a draw ends is reported to the statistics. It reads the hand
// from the deck, not from the pictures on the table.

#include <cstdint>
#include <optional>
#include <string>

#include "core/draw_odds.h"
#include "ui/table_services.h"

namespace naipera::ui {

class TableForm;

// What "Avisar de errores" says after a draw that changed the cards `chosen`
// when `best` expected more, at the bet: the best cards to change and the
// credits each choice expected.
std::string mistakeMessage(const core::ChoiceOdds& best, const core::ChoiceOdds& chosen, int bet);
// The line of the bet's strategy card that the dealt hand follows, as the
// warning names it: "La tabla de estrategia dice: línea 3, «4 a Escalera
// Real»: guardar las cartas 1, 2, 3 y 4."
std::string strategyLineMessage(const std::array<int, 5>& dealt, int bet);

class Trainer {
 public:
  // Takes over the clicks of "Consejo" and "Avisar de errores".
  Trainer(TableForm& table, TableServices& services);

  // "Consejo" is offered exactly while a dealt hand waits for its draw; the
  // table calls this after each step that may change that, and after each
  // mark, which the other windows follow.
  void followDrawState();
  // A draw goes ahead: notes the hand as dealt, the cards changed and the credit.
  void drawStarting();
  // The draw has paid: reports the hand and, when asked, warns of a worse choice.
  void drawEnded();

 private:
  void advise();
  int betForOdds() const;
  void warnOfMistake(const std::array<int, 5>& dealt, core::ChangeMask changed);

  struct PendingDraw {
    std::optional<std::array<int, 5>> dealt;
    core::ChangeMask changed = 0;
    std::int64_t creditBefore = 0;
  };

  TableForm& table_;
  TableServices& services_;
  PendingDraw pending_;
  TableSituation situation_;
};

}  // namespace naipera::ui
