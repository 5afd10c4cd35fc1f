/*
 * Draws the pay table as a grid of labels and lines when the window is constructed. The amounts
 * come from core::payTable(), while the places and row heads come from the constant tables here,
 * and the two are joined by index: row r of one is row r of the other, and column b is the bet b +
 * 1. The finished controls are held in the form's vectors. Closing unloads the window and shows
 * the table, which is captured by reference and must outlive the handler.
 */
#include "ui/pay_table_form.h"

#include <array>

#include "core/pay_table.h"
#include "ui/pictures.h"

namespace naipera::ui {

namespace {

constexpr int kPokerCategory = 8;

// Head and amount have separate heights because the amounts beside the last two heads sit 120
// lower, for instance 4440 against 4320.
struct GridRow {
  const char* head;  // the blanks place the words; two-word heads wrap onto two lines
  int headY;
  int amountY;
  bool twoLines;
};

// In the order of core::payTable(): pair first.
constexpr std::array<GridRow, 9> kRows{{
    {"   Un Par", 840, 840, false},
    {" Dos Pares", 1320, 1320, false},
    {"     Trio", 1800, 1800, false},
    {" Escalera           Sucia", 2280, 2280, true},
    {"    Color", 2880, 2880, false},
    {"     Full", 3360, 3360, false},
    {"    Poker", 3840, 3840, false},
    {"Escalera           Color", 4320, 4440, true},
    {"Escalera            Real", 5040, 5160, true},
}};

constexpr std::array<int, 5> kBetHeadX{1200, 2040, 2880, 3720, 4560};
constexpr std::array<int, 5> kAmountX{1200, 1920, 2760, 3600, 4440};
// Ten lines enclose nine rows; the last one, 5640, is also where the vertical lines end, so a new
// row changes both.
constexpr std::array<int, 10> kHorizontalY{720, 1200, 1680, 2160, 2760, 3240, 3720, 4200, 4920, 5640};
constexpr std::array<int, 5> kVerticalX{1080, 1800, 2640, 3480, 4320};

// Each label is allocated on its own, so it keeps its address while the vector that owns it grows.
std::unique_ptr<platform::Label> gridLabel(platform::Form& form, const std::string& name, platform::Rect place,
                                           const std::string& caption, double points) {
  auto label = std::make_unique<platform::Label>(form, name, place, caption);
  label->setFont({.points = points});
  label->setColors(std::nullopt, platform::kWindowBlue);
  return label;
}

}  // namespace

// Blanks push short numbers to the right: 5 becomes "  5", 25 becomes "  25" and 125 stays as it
// is. The poker cell at bet 4 has a fixed text with one blank, whatever amount is passed.
std::string payAmountCaption(int category, int bet, int amount) {
  if (category == kPokerCategory && bet == 4) return " 100";
  const std::string digits = std::to_string(amount);
  return digits.size() <= 2 ? "  " + digits : digits;
}

PayTableForm::PayTableForm(platform::Application& app, platform::FormSlotBase& table)
    : Form(app, "Form3"),
      Image1(*this, "Image1", {0, 0, 975, 615}),
      Command1(*this, "Command1", {3840, 5760, 1215, 495}, "Aceptar") {
  setCaption("Ganancias");
  // The height is the button's lower edge, 5760 + 495 = 6255.
  setClientSize(5100, 6255);
  setBackColor(platform::kWindowBlue);
  setStyle({.border = platform::BorderStyle::Sizable, .controlBox = false, .minButton = false, .maxButton = false,
            .showInTaskbar = false, .centred = true});

  Image1.setPicture(programIcon(app));
  Image1.setStretch(true);
  Command1.setFont({.points = 9.75});

  for (std::size_t b = 0; b < kBetHeadX.size(); ++b) {
    const std::string bet = std::to_string(b + 1);
    betHeads_.push_back(gridLabel(*this, "Bet" + bet, {kBetHeadX[b], 120, 255, 495}, bet, 18));
  }
  const auto& pays = core::payTable();
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    const GridRow& row = kRows[r];
    const std::string n = std::to_string(r + 1);
    rowHeads_.push_back(gridLabel(*this, "Head" + n, {0, row.headY, 975, row.twoLines ? 495 : 255}, row.head, 8.25));
    for (std::size_t b = 0; b < kAmountX.size(); ++b) {
      const int bet = static_cast<int>(b) + 1;
      const int value = pays[r].bets[b].amount;
      const std::string caption = payAmountCaption(pays[r].category, bet, value);
      // Texts of four characters need the wider label: 1000 and " 100" get 615, while 250 fits in
      // 495. The comparison relies on the exact text that payAmountCaption() returns, blank
      // included.
      const int width = value >= 1000 || caption == " 100" ? 615 : 495;
      // The name holds row and bet, both from 1: "Amount3_2" is the third row at bet 2.
      amounts_.push_back(gridLabel(*this, "Amount" + n + "_" + std::to_string(bet),
                                   {kAmountX[b], row.amountY, width, 255}, caption, 12));
    }
  }
  for (int y : kHorizontalY) {
    // Drawn to 5160, past the client width of 5100, so the lines reach the window's edge.
    lines_.push_back(std::make_unique<platform::Line>(*this, "LineH" + std::to_string(y), 0, y, 5160, y, 3));
  }
  for (int x : kVerticalX) {
    lines_.push_back(std::make_unique<platform::Line>(*this, "LineV" + std::to_string(x), x, 0, x, 5640, 3));
  }

  onLoad = [this] { show(); };
  // Enter and Escape both close the window, as its button does.
  setDefaultButton(&Command1);
  setCancelButton(&Command1);
  Command1.onClick = [this, &table] {
    unload();
    table.show();
  };
}

}  // namespace naipera::ui
