#pragma once
// frmStrategy, "Estrategia": the strategy card of the current bet, read from
// the top, with the return of following it beside the best play; while a
// dealt hand waits for its draw, the line it follows is marked, selected and
// scrolled into view. Before a bet is placed both cards show, the one of the
// last bet first. It follows the game while it is open.

#include <optional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/list_view.h"
#include "ui/table_services.h"

namespace naipera::ui {

class StrategyForm : public platform::Form {
 public:
  static constexpr int kRows = 20;  // rows in view

  // `situation` is where the hand on the table stands; the window keeps the
  // reference and shows it anew on follow().
  StrategyForm(platform::Application& app, const TableSituation& situation);

  // The line of the dealt hand, what it keeps.
  platform::TextField txtHand;
  // The rows, top first: the title of each card with its return, then its
  // lines, "3. 4 a Escalera Real".
  platform::ListView lstLines;
  platform::Button cmdClose;

  // Shows the situation as it stands now.
  void follow();

  // Every row's text, and which is marked (-1 for none).
  const std::vector<std::string>& allRows() const { return texts_; }
  int markedRow() const { return marked_; }

 private:
  const TableSituation& situation_;
  std::optional<TableSituation> shown_;
  std::vector<std::string> texts_;
  int marked_ = -1;
};

}  // namespace naipera::ui
