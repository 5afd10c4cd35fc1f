#pragma once
// frmStrategy, "Estrategia": the strategy card of the current bet, read from
// the top, with the return of following it beside the best play; while a
// dealt hand waits for its draw, the line it follows is marked and scrolled
// into view. Before a bet is placed both cards show, the one of the last bet
// first. It follows the game while it is open.

#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "ui/table_services.h"

namespace naipera::ui {

class StrategyForm : public platform::Form {
 public:
  static constexpr int kRows = 20;

  // `situation` is where the hand on the table stands; the window keeps the
  // reference and shows it anew on follow().
  StrategyForm(platform::Application& app, const TableSituation& situation);

  // The line of the dealt hand, what it keeps.
  platform::TextField txtHand;
  // The rows shown, top first: the title of each card with its return, then
  // its lines, "3. 4 a Escalera Real".
  std::vector<std::unique_ptr<platform::TextField>> rows;
  platform::Button cmdUp, cmdDown, cmdClose;

  // Shows the situation as it stands now.
  void follow();

  // Every row of the cards shown, whether in view or not, and which is marked
  // (-1 for none) and which is the first in view.
  const std::vector<std::string>& allRows() const { return texts_; }
  int markedRow() const { return marked_; }
  int firstRowInView() const { return first_; }

 private:
  void scrollTo(int first);
  void showRows();

  const TableSituation& situation_;
  std::vector<std::string> texts_;
  std::vector<std::string> names_;
  int marked_ = -1;
  int first_ = 0;
};

}  // namespace naipera::ui
