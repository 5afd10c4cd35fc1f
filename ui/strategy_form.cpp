/*
 * Fills the strategy window from the table situation it holds by reference. Loading and every
 * later call to follow() take the same path: compare with the situation last shown, rebuild the
 * texts and the list rows together, write the sentence about the hand, then place the scroll.
 * texts_ and the rows share one index, titles included, and marked_ counts in it.
 */
#include "ui/strategy_form.h"

#include <algorithm>

#include "core/draw_odds.h"
#include "core/strategy_card.h"
#include "ui/spanish_text.h"

namespace naipera::ui {

namespace {

constexpr int kStrategyLeft = 240;
constexpr int kStrategyWidth = 9960;
constexpr int kStrategyRowHeight = 300;
constexpr int kStrategyFirstRowTop = 720;
// kRows rows and the list's frame.
constexpr int kListHeight = StrategyForm::kRows * platform::ListView::kRowHeight + 60;
constexpr int kButtonsTop = kStrategyFirstRowTop + kListHeight + 180;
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

// A card's lines are indexes into the shared table of patterns, so a line's place on the card is
// not its pattern's index.
std::string patternText(const core::StrategyCard& card, std::size_t line) {
  return std::string(core::strategyPatterns()[static_cast<std::size_t>(card.lines[line])].text);
}

}  // namespace

StrategyForm::StrategyForm(platform::Application& app, const TableSituation& situation)
    : Form(app, "frmStrategy"),
      txtHand(*this, "txtHand", {kStrategyLeft, 180, kStrategyWidth, 2 * kStrategyRowHeight}),
      lstLines(*this, "lstLines", {kStrategyLeft, kStrategyFirstRowTop, kStrategyWidth, kListHeight}),
      cmdClose(*this, "cmdClose", {kStrategyLeft + kStrategyWidth - 1215, kButtonsTop, 1215, 495}, "Aceptar"),
      situation_(situation) {
  setCaption("Estrategia");
  setClientSize(kStrategyLeft + kStrategyWidth + kStrategyLeft, kButtonsTop + 720);
  setBackColor(platform::kWindowBlue);
  // The default style (platform::FormStyle): a fixed border, a close box, in
  // the taskbar, centred.
  // A read-only field: the keyboard reaches it and a screen reader reads it.
  txtHand.setLocked(true);
  txtHand.setBorder(false);
  txtHand.setColors(std::nullopt, platform::kWindowBlue);
  txtHand.setFont({.points = 9.75});
  txtHand.setAccessibleName("Tu mano");
  lstLines.setColumns({{"", 0, platform::Alignment::Left}});
  lstLines.setAccessibleName("Tabla de estrategia");
  cmdClose.setFont({.points = 9.75});
  setDefaultButton(&cmdClose);
  setCancelButton(&cmdClose);
  cmdClose.onClick = [this] { unload(); };
  // The rows are filled in before the window shows.
  onLoad = [this] {
    follow();
    show();
  };
}

void StrategyForm::follow() {
  // The marks on the table change nothing here: the reader's place in the
  // list stays.
  TableSituation shown = situation_;
  shown.marks = 0;
  // shown_ is empty until the first call and no situation equals an empty optional, so the first
  // call always fills the list.
  if (shown == shown_) return;
  shown_ = shown;
  // The cards to show: the bet's, or both with the last bet's first.
  const int bet = situation_.bet != 0 ? situation_.bet : std::max(1, situation_.lastBet);
  std::vector<const core::StrategyCard*> cards{&core::strategyCardForBet(bet)};
  // The second card is asked for by a bet at the other end: after a last bet of 5 it is that of
  // bet 1, after 3 that of bet 5. With no last bet, 0 is raised to 1, so the card of bet 1 leads.
  if (situation_.bet == 0) cards.push_back(&core::strategyCardForBet(bet == 5 ? 1 : 5));

  std::optional<core::CardDecision> decision;
  if (situation_.bet != 0 && situation_.waitingHand)
    decision = core::followCard(*cards.front(), *situation_.waitingHand);

  texts_.clear();
  marked_ = -1;
  std::vector<platform::ListRow> rows;
  for (const core::StrategyCard* card : cards) {
    texts_.push_back(cardTitle(*card));
    rows.push_back({{texts_.back()}, "Tabla de estrategia: " + texts_.back(), true, std::nullopt});
    for (std::size_t line = 0; line < card->lines.size(); ++line) {
      const bool marked = decision && card == cards.front() && static_cast<int>(line) == decision->line;
      if (marked) marked_ = static_cast<int>(texts_.size());
      texts_.push_back(std::to_string(line + 1) + ". " + patternText(*card, line));
      // The spoken name puts into words what the back colour shows to the eye.
      rows.push_back({{texts_.back()},
                      "Línea " + std::to_string(line + 1) + ": " + patternText(*card, line) +
                          (marked ? std::string("; ") + kMarkedDescription : std::string()),
                      marked,
                      marked ? std::optional(kMarkedBack) : std::nullopt});
    }
  }
  // Without a decision the bet tells the two cases apart: none placed yet, or placed with no hand
  // waiting for its draw.
  if (decision) {
    txtHand.setText("Tu mano sigue la línea " + std::to_string(decision->line + 1) + ", «" +
                    patternText(*cards.front(), static_cast<std::size_t>(decision->line)) + "»: guarda " +
                    cardPositionsText(decision->keep) + ".");
  } else if (situation_.bet == 0) {
    txtHand.setText("Apuesta y reparte: la línea que siga tu mano quedará marcada.");
  } else {
    txtHand.setText("Reparte: la línea que siga tu mano quedará marcada.");
  }
  lstLines.setRows(std::move(rows));
  // The marked line selected and in view, a few lines below the top where
  // it can be; with none, the list from its top.
  const int first = lstLines.firstRowInView();
  if (marked_ < 0) {
    lstLines.setCurrentRow(-1);
    lstLines.scrollTo(0);
  } else {
    // A marked row already in view leaves the scroll alone. Otherwise kRows / 3, that is 6, rows
    // are kept above it: row 25 puts row 19 at the top.
    if (marked_ < first || marked_ >= first + lstLines.rowsInView()) lstLines.scrollTo(marked_ - kRows / 3);
    lstLines.setCurrentRow(marked_);
  }
}

}  // namespace naipera::ui
