#pragma once
// frmAnalysis, "Análisis": every way of playing the dealt hand, best first,
// with the credits each expects at the bet, what it gives away against the
// best, and the chance of each result after the draw. The player's marks,
// the best choice and the strategy card's choice are picked out. After the
// draw the hand stays for review until the next bet; the window follows the
// game while it is open.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/draw_odds.h"
#include "platform/form.h"
#include "platform/list_view.h"
#include "ui/table_services.h"

namespace naipera::ui {

class AnalysisForm : public platform::Form {
 public:
  // The list's columns: number, cards kept, credits, loss, marks, then the
  // chance of each outcome from the lowest.
  enum Column { kNumber, kKept, kCredits, kLoss, kMarks, kFirstOutcome };

  // `situation` is where the hand on the table stands; the window keeps the
  // reference and shows it anew on follow().
  AnalysisForm(platform::Application& app, const TableSituation& situation);

  // The hand and the bet, or what the window waits for.
  platform::TextField txtHand;
  // The player's marks: their row and what they give away.
  platform::TextField txtChoice;
  // The best choice and the strategy card's.
  platform::TextField txtAdvice;
  platform::ListView lstChoices;
  platform::Button cmdClose;

  // Shows the situation as it stands now.
  void follow();

  // The row of the player's marks, of the best choice and of the strategy
  // card's choice; -1 when there is none.
  int chosenRow() const { return chosenRow_; }
  int strategyRow() const { return strategyRow_; }

 private:
  struct Analysis {
    std::array<int, 5> hand{};
    int bet = 0;
    std::vector<core::ChoiceOdds> ranked;  // best first
    core::ChangeMask cardChange = 0;       // what the strategy card changes
    int cardLine = 0;                      // and its line, 0 the top one
  };
  void showWaiting(const std::string& text);
  void showAnalysis(bool played);
  std::vector<platform::ListRow> rowsFor(const Analysis& analysis) const;

  const TableSituation& situation_;
  std::optional<Analysis> analysis_;
  unsigned marks_ = 0;  // the marks shown: kept after the draw, for review
  int chosenRow_ = -1;
  int strategyRow_ = -1;
};

}  // namespace naipera::ui
