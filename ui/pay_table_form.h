#pragma once
// Form3, the pay table: what each hand pays for each bet, as a grid of
// labels between lines. The amounts come from the table the payout uses.

#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"

namespace naipera::ui {

// The grid's caption of an amount: two leading blanks for one or two digits,
// none for three or four, and " 100" for poker at bet 4.
std::string payAmountCaption(int category, int bet, int amount);

class PayTableForm : public platform::Form {
 public:
  // `table` is shown again as the window closes.
  PayTableForm(platform::Application& app, platform::FormSlotBase& table);

  platform::Image Image1;  // the program's icon in the top left cell
  platform::Button Command1;
  platform::Label& betHead(int bet) { return *betHeads_.at(static_cast<std::size_t>(bet - 1)); }
  // Rows 1..9: pair first, royal flush last.
  platform::Label& rowHead(int row) { return *rowHeads_.at(static_cast<std::size_t>(row - 1)); }
  platform::Label& amount(int row, int bet) {
    return *amounts_.at(static_cast<std::size_t>((row - 1) * 5 + bet - 1));
  }
  const std::vector<std::unique_ptr<platform::Line>>& lines() const { return lines_; }

 private:
  std::vector<std::unique_ptr<platform::Label>> betHeads_, rowHeads_, amounts_;
  std::vector<std::unique_ptr<platform::Line>> lines_;
};

}  // namespace naipera::ui
