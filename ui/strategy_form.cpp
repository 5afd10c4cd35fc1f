#include "ui/strategy_form.h"

#include <algorithm>

#include "core/draw_odds.h"
#include "core/strategy_card.h"
#include "ui/spanish_text.h"

namespace naipera::ui {

namespace {

constexpr int kStrategyLeft = 240;
constexpr int kStrategyWidth = 8520;
constexpr int kStrategyRowHeight = 300;
constexpr int kStrategyFirstRowTop = 720;
constexpr int kButtonsTop = kStrategyFirstRowTop + StrategyForm::kRows * kStrategyRowHeight + 180;
constexpr platform::Color kMarkedBack{255, 255, 160};
constexpr const char* kMarkedDescription = "marcada: la línea de la mano servida";

std::string betsText(const core::StrategyCard& card) {
  return card.firstBet == card.lastBet
             ? "Apuesta de " + std::to_string(card.firstBet)
             : "Apuestas de " + std::to_string(card.firstBet) + " a " + std::to_string(card.lastBet);
}

std::string cardTitle(const core::StrategyCard& card) {
  return betsText(card) + ": " + spanishDecimal(card.returnPercent(), 4) + " % siguiendo la tabla, " +
         spanishDecimal(card.perfectPercent(), 4) + " % con el juego perfecto";
}

std::string patternText(const core::StrategyCard& card, std::size_t line) {
  return std::string(core::strategyPatterns()[static_cast<std::size_t>(card.lines[line])].text);
}

}  // namespace

// The rows, created after the hand's line and before the buttons, so that
// the keyboard and a screen reader meet them in that order.
static std::vector<std::unique_ptr<platform::TextField>> makeRows(platform::Form& form) {
  std::vector<std::unique_ptr<platform::TextField>> rows;
  for (int r = 0; r < StrategyForm::kRows; ++r) {
    rows.push_back(std::make_unique<platform::TextField>(
        form, "txtLine" + std::to_string(r),
        platform::Rect{kStrategyLeft, kStrategyFirstRowTop + r * kStrategyRowHeight, kStrategyWidth,
                       kStrategyRowHeight}));
  }
  return rows;
}

StrategyForm::StrategyForm(platform::Application& app, const TableSituation& situation)
    : Form(app, "frmStrategy"),
      txtHand(*this, "txtHand", {kStrategyLeft, 180, kStrategyWidth, 2 * kStrategyRowHeight}),
      rows(makeRows(*this)),
      cmdUp(*this, "cmdUp", {kStrategyLeft, kButtonsTop, 1215, 495}, "Subir"),
      cmdDown(*this, "cmdDown", {kStrategyLeft + 1335, kButtonsTop, 1215, 495}, "Bajar"),
      cmdClose(*this, "cmdClose", {kStrategyLeft + kStrategyWidth - 1215, kButtonsTop, 1215, 495}, "Aceptar"),
      situation_(situation) {
  setCaption("Estrategia");
  setClientSize(9000, kButtonsTop + 720);
  setBackColor(platform::kWindowBlue);
  setStyle({.border = platform::BorderStyle::Fixed,
            .controlBox = true,
            .minButton = false,
            .maxButton = false,
            .showInTaskbar = true,
            .centred = true});
  // Read-only fields: the keyboard reaches each line and a screen reader
  // says it with its number, and whether it is the marked one.
  auto readOnly = [](platform::TextField& field) {
    field.setLocked(true);
    field.setBorder(false);
    field.setColors(std::nullopt, platform::kWindowBlue);
    field.setFont({.points = 9.75});
  };
  readOnly(txtHand);
  txtHand.setAccessibleName("Tu mano");
  for (auto& row : rows) readOnly(*row);
  for (platform::Button* button : {&cmdUp, &cmdDown, &cmdClose}) button->setFont({.points = 9.75});
  cmdUp.setAccessibleName("Subir la tabla");
  cmdDown.setAccessibleName("Bajar la tabla");

  cmdUp.onClick = [this] { scrollTo(first_ - (kRows - 1)); };
  cmdDown.onClick = [this] { scrollTo(first_ + (kRows - 1)); };
  setDefaultButton(&cmdClose);
  setCancelButton(&cmdClose);
  cmdClose.onClick = [this] { unload(); };
  onLoad = [this] {
    follow();
    show();
  };
}

void StrategyForm::follow() {
  // The cards to show: the bet's, or both with the last bet's first.
  const int bet = situation_.bet != 0 ? situation_.bet : std::max(1, situation_.lastBet);
  std::vector<const core::StrategyCard*> cards{&core::strategyCardForBet(bet)};
  if (situation_.bet == 0) cards.push_back(&core::strategyCardForBet(bet == 5 ? 1 : 5));

  std::optional<core::CardDecision> decision;
  if (situation_.bet != 0 && situation_.waitingHand)
    decision = core::followCard(*cards.front(), *situation_.waitingHand);

  texts_.clear();
  names_.clear();
  marked_ = -1;
  for (const core::StrategyCard* card : cards) {
    texts_.push_back(cardTitle(*card));
    names_.push_back("Tabla de estrategia");
    for (std::size_t line = 0; line < card->lines.size(); ++line) {
      if (decision && card == cards.front() && static_cast<int>(line) == decision->line) {
        marked_ = static_cast<int>(texts_.size());
      }
      texts_.push_back(std::to_string(line + 1) + ". " + patternText(*card, line));
      names_.push_back("Línea " + std::to_string(line + 1));
    }
  }
  if (decision) {
    txtHand.setText("Tu mano sigue la línea " + std::to_string(decision->line + 1) + ", «" +
                    patternText(*cards.front(), static_cast<std::size_t>(decision->line)) + "»: guarda " +
                    cardPositionsText(decision->keep) + ".");
  } else if (situation_.bet == 0) {
    txtHand.setText("Apuesta y reparte: la línea que siga tu mano quedará marcada.");
  } else {
    txtHand.setText("Reparte: la línea que siga tu mano quedará marcada.");
  }
  // The marked line in view, a few lines below the top where it can be.
  scrollTo(marked_ >= 0 ? (marked_ < first_ || marked_ >= first_ + kRows ? marked_ - kRows / 3 : first_) : 0);
}

void StrategyForm::scrollTo(int first) {
  first_ = std::clamp(first, 0, std::max(0, static_cast<int>(texts_.size()) - kRows));
  showRows();
}

void StrategyForm::showRows() {
  for (int r = 0; r < kRows; ++r) {
    platform::TextField& field = *rows[static_cast<std::size_t>(r)];
    const int row = first_ + r;
    const bool shown = row < static_cast<int>(texts_.size());
    field.setVisible(shown);
    if (!shown) continue;
    const bool marked = row == marked_;
    field.setText(texts_[static_cast<std::size_t>(row)]);
    field.setAccessibleName(names_[static_cast<std::size_t>(row)]);
    field.setAccessibleDescription(marked ? kMarkedDescription : "");
    field.setColors(std::nullopt, marked ? kMarkedBack : platform::kWindowBlue);
    field.setFont({.points = 9.75, .bold = marked || names_[static_cast<std::size_t>(row)] == "Tabla de estrategia"});
  }
  cmdUp.setEnabled(first_ > 0);
  cmdDown.setEnabled(first_ + kRows < static_cast<int>(texts_.size()));
}

}  // namespace naipera::ui
