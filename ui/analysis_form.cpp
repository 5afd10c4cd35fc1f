/*
 * Shows every ranked way of playing the hand on the table and keeps that view in step with the
 * game. follow() is the entry point: it reads the shared situation, recounts the odds only when
 * the hand or the bet is new, and then hands over to showAnalysis() or showWaiting().
 * showAnalysis() first finds the rows of the player's marks and of the strategy card, because
 * rowsFor() and the sentences above the list depend on them. The analysis and the marks outlive
 * the draw, which is what makes the review possible.
 */
#include "ui/analysis_form.h"

#include <algorithm>

#include "core/cards.h"
#include "core/strategy_card.h"
#include "ui/spanish_text.h"

namespace naipera::ui {

namespace {

constexpr int kLeft = 240;
constexpr int kWidth = 16200;
constexpr int kFieldHeight = 300;
// Three fields stacked from 180 and a gap of 120 put the list at 180 + 900 + 120 = 1200; a fourth
// field would have to be counted here.
constexpr int kListTop = 180 + 3 * kFieldHeight + 120;
constexpr int kRowsInView = 20;
constexpr int kListHeight = platform::ListView::kHeaderHeight + kRowsInView * platform::ListView::kRowHeight + 60;
constexpr int kButtonTop = kListTop + kListHeight + 180;
// One bit per position of the hand, bit 0 for the first card. Within this mask keep and change are
// complements: change 0b00011 keeps 0b11100.
constexpr core::ChangeMask kAllCards = 0x1f;

constexpr platform::Color kChosenBack{255, 255, 160};
constexpr platform::Color kCardBack{205, 240, 205};

// The order must be that of ChoiceOdds::counts, since rowsFor() adds the counts by position under
// these titles. A line break in a title makes a heading of two lines.
const std::array<const char*, core::kOutcomeCount>& outcomeTitles() {
  static const std::array<const char*, core::kOutcomeCount> kTitles{
      "Nada %",  "Par sin\npremio %", "Un Par %", "Dos\nPares %", "Trio %",          "Escalera\nSucia %",
      "Color %", "Full %",            "Poker %",  "Escalera\nColor %", "Escalera\nReal %"};
  return kTitles;
}

// "K♠": the rank's letter or number and the suit's sign, for the narrow column.
std::string shortCardName(int card) {
  // Suits count from 1 and are shifted down when looked up; ranks index directly, so entry 0 is
  // only a filler and the king is 13.
  static constexpr std::array<const char*, 4> kSuits{"♣", "♦", "♥", "♠"};
  static constexpr std::array<const char*, 14> kRanks{"", "A", "2", "3", "4", "5", "6", "7",
                                                      "8", "9", "10", "J", "Q", "K"};
  return std::string(kRanks[static_cast<std::size_t>(core::cardRank(card))]) +
         kSuits[static_cast<std::size_t>(core::cardSuit(card) - 1)];
}

// Returns the cards in dealt order, not by rank: mask 0b10001 gives the first and the fifth card.
std::vector<int> cardsAt(const std::array<int, 5>& hand, core::ChangeMask positions) {
  std::vector<int> cards;
  for (int p = 0; p < 5; ++p) {
    if (positions & (1u << p)) cards.push_back(hand[static_cast<std::size_t>(p)]);
  }
  return cards;
}

// Here a change of 0 lists all five cards, where keptWords() has a phrase of its own for it.
std::string keptShort(const std::array<int, 5>& hand, core::ChangeMask change) {
  std::string text;
  for (int card : cardsAt(hand, kAllCards & ~change)) text += (text.empty() ? "" : " ") + shortCardName(card);
  return text;
}

// "guardar Rey de picas y Rey de tréboles", or "no cambiar ninguna carta".
std::string keptWords(const std::array<int, 5>& hand, core::ChangeMask change) {
  if (change == 0) return "no cambiar ninguna carta";
  std::vector<std::string> names;
  for (int card : cardsAt(hand, kAllCards & ~change)) names.push_back(core::spanishCardName(card));
  return "guardar " + spanishList(names);
}

std::string handWords(const std::array<int, 5>& hand) {
  std::vector<std::string> names;
  for (int card : hand) names.push_back(core::spanishCardName(card));
  return spanishList(names);
}

// Credits to six decimals, as naipera-odds prints them, with the decimal comma.
std::string credits(double value) { return spanishDecimal(value, 6); }

// A chance in percent under a title that says so: "12,34", and below one in
// a thousand "0,0123" so that the rare hands do not read as nothing; "—" for
// a result the choice cannot reach.
std::string chanceText(std::int64_t count, std::int64_t draws) {
  // Only an exact zero gets the dash. One draw in 16215 is about 0.006 percent, so it falls below
  // 0.1 and is written with four decimals.
  if (count == 0) return "—";
  const double percent = 100.0 * static_cast<double>(count) / static_cast<double>(draws);
  return spanishDecimal(percent, percent < 0.1 ? 4 : 2);
}

}  // namespace

AnalysisForm::AnalysisForm(platform::Application& app, const TableSituation& situation)
    : Form(app, "frmAnalysis"),
      txtHand(*this, "txtHand", {kLeft, 180, kWidth, kFieldHeight}),
      txtChoice(*this, "txtChoice", {kLeft, 180 + kFieldHeight, kWidth, kFieldHeight}),
      txtAdvice(*this, "txtAdvice", {kLeft, 180 + 2 * kFieldHeight, kWidth, kFieldHeight}),
      lstChoices(*this, "lstChoices", {kLeft, kListTop, kWidth, kListHeight}),
      cmdClose(*this, "cmdClose", {kLeft + kWidth - 1215, kButtonTop, 1215, 495}, "Aceptar"),
      situation_(situation) {
  setCaption("Análisis");
  // The same margin of 240 is left on both sides, and 720 below the button's top leaves 225 under
  // its height of 495.
  setClientSize(kLeft + kWidth + kLeft, kButtonTop + 720);
  setBackColor(platform::kWindowBlue);
  // The default style (platform::FormStyle): a fixed border, a close box, in
  // the taskbar, centred.
  // Read-only fields: the keyboard reaches each, a screen reader reads it.
  for (platform::TextField* field : {&txtHand, &txtChoice, &txtAdvice}) {
    field->setLocked(true);
    field->setBorder(false);
    field->setColors(std::nullopt, platform::kWindowBlue);
    field->setFont({.points = 9.75});
  }
  txtHand.setAccessibleName("Tu mano");
  txtChoice.setAccessibleName("Tu elección");
  txtAdvice.setAccessibleName("Lo mejor y la tabla de estrategia");
  lstChoices.setAccessibleName("Formas de jugar la mano, la mejor primero");
  // These five columns and the outcomes after them must keep the order of the Column enum and of
  // the cells built in rowsFor(). The widths add up to 5980, and eleven outcomes at 900 bring them
  // to 15880 of the list's 16200.
  std::vector<platform::ListColumn> columns{
      {"Nº", 420, platform::Alignment::Right},
      {"Guardar", 1800, platform::Alignment::Left},
      {"Créditos", 1100, platform::Alignment::Right},
      {"Menos que\nlo mejor", 1100, platform::Alignment::Right},
      {"Marca", 1560, platform::Alignment::Left},
  };
  for (const char* title : outcomeTitles()) columns.push_back({title, 900, platform::Alignment::Right});
  lstChoices.setColumns(std::move(columns));
  cmdClose.setFont({.points = 9.75});
  // Enter and Escape close the window, as "Aceptar" does.
  setDefaultButton(&cmdClose);
  setCancelButton(&cmdClose);
  cmdClose.onClick = [this] { unload(); };
  onLoad = [this] {
    // The engine counts its tables on the first hand of a process; counted
    // here, as the window opens, the first deal answers as fast as the rest.
    if (!situation_.waitingHand) core::oddsOfHand({1, 2, 3, 4, 5});
    // Filled before it is shown, so the window does not appear with empty fields.
    follow();
    show();
  };
}

// Chooses between three states: a bet with a waiting hand is analysed live, a bet whose hand has
// gone keeps its analysis for review, and anything else clears the window and says what it waits
// for.
void AnalysisForm::follow() {
  const TableSituation& s = situation_;
  if (s.bet != 0 && s.waitingHand) {
    // The bet is part of the test because the ranking depends on it: the same five cards at
    // another bet are ranked again.
    const bool newHand = !analysis_ || analysis_->hand != *s.waitingHand || analysis_->bet != s.bet;
    if (newHand) {
      // Counted once a hand: a mark only moves the highlight.
      Analysis analysis{*s.waitingHand, s.bet, core::rankedChoices(core::oddsOfHand(*s.waitingHand), s.bet), 0, 0};
      if (const auto decision = core::followCard(core::strategyCardForBet(s.bet), *s.waitingHand)) {
        // The card says what to keep, while the analysis stores what to change: keep 0b00011
        // becomes change 0b11100.
        analysis.cardChange = kAllCards & ~decision->keep;
        analysis.cardLine = decision->line;
      }
      analysis_ = std::move(analysis);
    }
    // Compared before marks_ is overwritten, and marks_ is set before showAnalysis(), which looks
    // up the player's row with it.
    const bool marksMoved = marks_ != s.marks;
    marks_ = s.marks;
    showAnalysis(false);
    // Runs after showAnalysis(), which has just set the rows and chosenRow_. A new hand goes to
    // the top and moved marks go to their row; in other cases the current row is not set, so a
    // repeated follow() does not pull the reader away.
    if (newHand) {
      lstChoices.setCurrentRow(0);
    } else if (marksMoved && chosenRow_ >= 0) {
      lstChoices.setCurrentRow(chosenRow_);
    }
    return;
  }
  // After the draw the hand stays for review until the next bet.
  if (s.bet != 0 && analysis_ && analysis_->bet == s.bet) {
    // marks_ is not refreshed from the situation here, so the highlighted row stays the one last
    // marked while the hand was waiting.
    showAnalysis(true);
    return;
  }
  // Dropping the analysis makes the next deal count as new even if it repeats the same cards and
  // bet.
  analysis_.reset();
  marks_ = 0;
  showWaiting(s.bet == 0 ? "Apuesta y reparte: aquí verás cada forma de jugar tu mano, la mejor primero."
                         : "Reparte: aquí verás cada forma de jugar tu mano, la mejor primero.");
}

// Both rows go back to -1 together with the emptied list, so that chosenRow() and strategyRow()
// never point at a row that is gone.
void AnalysisForm::showWaiting(const std::string& text) {
  chosenRow_ = -1;
  strategyRow_ = -1;
  txtHand.setText(text);
  txtChoice.setText("");
  txtAdvice.setText("");
  lstChoices.setRows({});
}

// Needs analysis_ to be set and its ranking not to be empty, as the best choice is read from the
// front.
void AnalysisForm::showAnalysis(bool played) {
  const Analysis& a = *analysis_;
  chosenRow_ = -1;
  strategyRow_ = -1;
  for (std::size_t r = 0; r < a.ranked.size(); ++r) {
    if (a.ranked[r].change == marks_) chosenRow_ = static_cast<int>(r);
    if (a.ranked[r].change == a.cardChange) strategyRow_ = static_cast<int>(r);
  }
  lstChoices.setRows(rowsFor(a));

  const double best = a.ranked.front().expectedReturn(a.bet);
  txtHand.setText((played ? "Mano jugada, apuesta " : "Tu mano, apuesta ") + std::to_string(a.bet) + ": " +
                  handWords(a.hand) + (played ? ". Así valía cada forma de jugarla." : "."));
  // Rows count from 0 inside and from 1 on screen. With a best of 1.5, row 2 worth 1.25 reads as
  // "fila 3", 1,250000 credits and 0,250000 less than the best.
  auto verdict = [&](int row) {
    const double value = a.ranked[static_cast<std::size_t>(row)].expectedReturn(a.bet);
    return "fila " + std::to_string(row + 1) + ", " + credits(value) + " créditos, " + credits(best - value) +
           " menos que lo mejor";
  };
  if (chosenRow_ >= 0) {
    txtChoice.setText(std::string(played ? "Jugaste: " : "Tus marcas: ") +
                      keptWords(a.hand, marks_) + ": " + verdict(chosenRow_) + ".");
  } else {
    // No ranked choice has the same mask as the marks; the text takes this to mean that all five
    // cards are marked.
    txtChoice.setText("Cinco cartas marcadas: sólo se pueden cambiar 4.");
  }
  const std::string bestText = "Lo mejor: " + keptWords(a.hand, a.ranked.front().change) + ", " + credits(best) +
                               " créditos.";
  // A card choice that ties with the best but ranks below it takes the other branch and shows a
  // loss of 0. That branch indexes the ranking with strategyRow_, so the card's change must be
  // among the ranked choices.
  if (strategyRow_ == 0) {
    txtAdvice.setText(bestText + " La tabla de estrategia (línea " + std::to_string(a.cardLine + 1) +
                      ") elige lo mismo.");
  } else {
    txtAdvice.setText(bestText + " La tabla de estrategia (línea " + std::to_string(a.cardLine + 1) + "): " +
                      keptWords(a.hand, a.cardChange) + ", " + verdict(strategyRow_) + ".");
  }
}

std::vector<platform::ListRow> AnalysisForm::rowsFor(const Analysis& a) const {
  const double best = a.ranked.front().expectedReturn(a.bet);
  std::vector<platform::ListRow> rows;
  for (std::size_t r = 0; r < a.ranked.size(); ++r) {
    const core::ChoiceOdds& choice = a.ranked[r];
    const int row = static_cast<int>(r);
    const double value = choice.expectedReturn(a.bet);
    // One row can carry all three marks. The short words are for the narrow column, the longer
    // ones for the spoken text, and both lists must test the same conditions.
    std::vector<std::string> marks;
    if (row == 0) marks.push_back("mejor");
    if (row == strategyRow_) marks.push_back("tabla");
    if (row == chosenRow_) marks.push_back("tú");
    std::vector<std::string> spokenMarks;
    if (row == 0) spokenMarks.push_back("la mejor");
    if (row == strategyRow_) spokenMarks.push_back("la de la tabla de estrategia");
    if (row == chosenRow_) spokenMarks.push_back("tu elección");

    platform::ListRow listRow;
    listRow.cells = {std::to_string(row + 1), keptShort(a.hand, choice.change), credits(value), credits(best - value),
                     spanishList(marks)};
    for (std::int64_t count : choice.counts) listRow.cells.push_back(chanceText(count, choice.draws));
    // The spoken line rounds credits to two decimals and leaves out the outcome chances, which
    // keeps it short enough to listen to.
    listRow.spoken = std::to_string(row + 1) + ": " + keptWords(a.hand, choice.change) + ", " +
                     spanishDecimal(value, 2) + " créditos, " + spanishDecimal(best - value, 2) +
                     " menos que lo mejor" + (spokenMarks.empty() ? "" : "; " + spanishList(spokenMarks));
    listRow.bold = row == 0;
    // The player's colour wins when both choices share a row. The card's colour is left off the
    // top row, which is already bold and carries the word "tabla".
    if (row == chosenRow_) {
      listRow.back = kChosenBack;
    } else if (row == strategyRow_ && row != 0) {
      listRow.back = kCardBack;
    }
    rows.push_back(std::move(listRow));
  }
  return rows;
}

}  // namespace naipera::ui
