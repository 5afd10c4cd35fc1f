#pragma once
// The trainer beside the table: "Consejo" marks the best cards to change,
// "Avisar de errores" warns after a draw that expected less than the best,
// and every hand a draw ends is reported to the statistics. It reads the hand
// from the deck, not from the pictures on the table.

#include <cstdint>
#include <optional>
#include <string>

#include "core/draw_odds.h"
#include "core/game_statistics.h"
#include "platform/menu.h"
#include "ui/table_services.h"

namespace naipera::ui {

// The part of the table that the trainer uses: the hand and its marks, the
// bet, the credit and the outcome, its two menu entries, and a message box.
class TrainedTable {
 public:
  virtual ~TrainedTable() = default;
  virtual platform::MenuItem& adviceEntry() = 0;
  virtual platform::MenuItem& warnEntry() = 0;
  // A dealt hand waits for its draw.
  virtual bool waitingForDraw() const = 0;
  // The bet, the credit and the outcome's two categories, as the table shows them.
  virtual std::int64_t bet() const = 0;
  virtual std::int64_t credit() const = 0;
  virtual core::Outcome outcome() const = 0;
  // The dealt hand, from the deck, or none before a deal.
  virtual std::optional<std::array<int, 5>> dealtHand() const = 0;
  // Position 1..5 is marked; its blue "Cambiar" shows.
  virtual bool marked(int position) const = 0;
  virtual bool unmarkShown(int position) const = 0;
  // As a click on the position's plain or blue "Cambiar".
  virtual void markCard(int position) = 0;
  virtual void unmarkCard(int position) = 0;
  virtual void announceMarks() = 0;
  // A message box over the table.
  virtual void tellPlayer(const std::string& text) = 0;
};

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
  Trainer(TrainedTable& table, TableServices& services);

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

  TrainedTable& table_;
  TableServices& services_;
  PendingDraw pending_;
  TableSituation situation_;
};

}  // namespace naipera::ui
