// The analysis window on the whole program: every choice of the dealt hand
// as naipera-odds prints it, the player's marks followed, the review after
// the draw, and what it says outside a hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/cards.h"
#include "core/machine_return.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"
#include "tools/odds/odds_command.h"
#include "ui/program.h"
#include "ui/spanish_text.h"

namespace naipera::ui::test {
namespace {

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> list;
  for (std::string word; in >> word;) list.push_back(word);
  return list;
}

// One line of `naipera-odds hand`: "keep 12 change 345 ev 7.682701".
struct ToolLine {
  std::string keep;
  std::string ev;
};

std::vector<ToolLine> oddsTool(int bet, const std::string& cards) {
  std::vector<std::string> args{"hand", std::to_string(bet)};
  for (const std::string& card : words(cards)) args.push_back(card);
  std::ostringstream out, err;
  EXPECT_EQ(tools::runOddsCommand(args, out, err, [] { return core::MachineReturn{}; }), 0) << err.str();
  std::vector<ToolLine> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    const auto w = words(line);
    EXPECT_EQ(w.size(), 6u) << line;
    if (w.size() == 6) lines.push_back({w[1], w[5]});
  }
  return lines;
}

std::string withPoint(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

struct Analysis : ::testing::Test {
  platform::headless::HeadlessBackend backend;
  platform::Application app{backend};
  Program program{app, TableServices{}};

  Analysis() { backend.attach(app); }

  TableForm& table() { return *program.Form1.peek(); }
  AnalysisForm& window() { return *program.frmAnalysis.peek(); }
  const platform::ListView& list() { return window().lstChoices; }
  const platform::ListRow& row(int r) { return list().rows().at(static_cast<std::size_t>(r)); }

  void startAndOpen() {
    program.start();
    backend.advance(SplashForm::kShowMs);
    table().controlsForTests().menu.Analysis.click();
    ASSERT_TRUE(program.frmAnalysis.visible());
  }

  // Bets and deals the five cards written as naipera-odds takes them.
  std::array<int, 5> deal(int bet, const std::string& cards) {
    table().controlsForTests().Bet(bet).click();
    std::array<int, 5> hand{};
    const auto w = words(cards);
    for (std::size_t p = 0; p < 10; ++p) {
      const int card = p < 5 ? *tools::parseCard(w[p]) : core::cardIndexOf(static_cast<int>(p), 2);
      if (p < 5) hand[p] = card;
      table().deck().order[p + 1] = card;
    }
    table().controlsForTests().cmd2.click();
    return hand;
  }

  // The rows picked out by a colour.
  std::vector<int> colouredRows() {
    std::vector<int> rows;
    for (int r = 0; r < list().rowCount(); ++r) {
      if (row(r).back) rows.push_back(r);
    }
    return rows;
  }
};

// Kings of spades and clubs, ace and seven of clubs, four of hearts.
constexpr const char* kKings = "13p 13t 1t 7t 4c";
// At bet 5 the best keeps the jack of hearts and the queen of clubs; the
// strategy card keeps the ten and jack of hearts.
constexpr const char* kStrategyDiffers = "5d 10c 11c 12t 3c";

TEST_F(Analysis, EveryChoiceAgreesWithTheOddsToolToTheLastDigit) {
  startAndOpen();
  const struct {
    int bet;
    const char* cards;
  } kHands[] = {
      {5, kKings},
      {1, "1p 13p 12p 11p 2c"},   // four to a royal flush
      {3, "2t 5d 9c 11p 13t"},    // nothing much
      {5, "10c 11c 12c 13c 1c"},  // a royal flush dealt
      {2, "3t 4d 5c 6p 9t"},      // four to an open straight
      {4, "7t 7d 7c 2p 2t"},      // a full house
      {5, "1p 1c 1d 1t 5c"},      // four aces: the fifth card's choice ties
  };
  for (const auto& h : kHands) {
    SCOPED_TRACE(h.cards);
    const std::array<int, 5> hand = deal(h.bet, h.cards);
    const std::vector<ToolLine> tool = oddsTool(h.bet, h.cards);
    ASSERT_EQ(tool.size(), 31u);
    ASSERT_EQ(list().rowCount(), 31);
    const double best = std::stod(tool[0].ev);
    for (int r = 0; r < 31; ++r) {
      const ToolLine& line = tool[static_cast<std::size_t>(r)];
      const platform::ListRow& shown = row(r);
      ASSERT_EQ(shown.cells.size(), static_cast<std::size_t>(AnalysisForm::kFirstOutcome + core::kOutcomeCount));
      EXPECT_EQ(shown.cells[AnalysisForm::kNumber], std::to_string(r + 1));
      EXPECT_EQ(withPoint(shown.cells[AnalysisForm::kCredits]), line.ev) << "row " << r + 1;
      EXPECT_NEAR(std::stod(withPoint(shown.cells[AnalysisForm::kLoss])), best - std::stod(line.ev), 1.5e-6);
      // The kept cards, by their names, in the row's sentence.
      std::vector<std::string> names;
      for (char position : line.keep) {
        names.push_back(core::spanishCardName(hand[static_cast<std::size_t>(position - '1')]));
      }
      const std::string kept = line.keep == "12345" ? "no cambiar ninguna carta" : "guardar " + spanishList(names);
      EXPECT_EQ(shown.spoken.rfind(std::to_string(r + 1) + ": " + kept + ", ", 0), 0u) << shown.spoken;
      EXPECT_EQ(words(shown.cells[AnalysisForm::kKept]).size(), line.keep.size()) << shown.cells[AnalysisForm::kKept];
      // The chances of the outcomes make up the whole.
      double percent = 0;
      for (int o = 0; o < core::kOutcomeCount; ++o) {
        const std::string& cell = shown.cells[static_cast<std::size_t>(AnalysisForm::kFirstOutcome + o)];
        if (cell != "—") percent += std::stod(withPoint(cell));
      }
      EXPECT_NEAR(percent, 100.0, 0.06) << "row " << r + 1;
    }
    table().controlsForTests().cmd3.click();
    table().controlsForTests().cmd1.click();
  }
}

TEST_F(Analysis, TheChancesOfAKnownDrawAreCountedExactly) {
  // In percent, the title says so; the rarest with four decimals.
  startAndOpen();
  // Four to a royal flush in spades, the two of hearts changed: of the 47
  // cards left, 1 makes the royal flush, 8 a flush, 3 tens a straight,
  // 12 a pair of jacks or better, and 23 nothing.
  deal(1, "1p 13p 12p 11p 2c");
  const platform::ListRow& first = row(0);
  EXPECT_EQ(first.cells[AnalysisForm::kKept], "A♠ K♠ Q♠ J♠");
  const auto chance = [&first](core::Outcome o) {
    return first.cells[static_cast<std::size_t>(AnalysisForm::kFirstOutcome + static_cast<int>(o))];
  };
  EXPECT_EQ(chance(core::Outcome::RoyalFlush), "2,13");
  EXPECT_EQ(chance(core::Outcome::Flush), "17,02");
  EXPECT_EQ(chance(core::Outcome::Straight), "6,38");
  EXPECT_EQ(chance(core::Outcome::HighPair), "25,53");
  EXPECT_EQ(chance(core::Outcome::Nothing), "48,94");
  EXPECT_EQ(chance(core::Outcome::Trio), "—");
  EXPECT_EQ(chance(core::Outcome::LowPair), "—");
}

TEST_F(Analysis, ThePlayersMarksAreFollowedWithTheirLoss) {
  startAndOpen();
  deal(5, kKings);
  // No card marked: keeping all five, the last but a few rows.
  EXPECT_EQ(list().currentRow(), 0) << "a new hand opens at the best choice";
  ASSERT_GE(window().chosenRow(), 1);
  EXPECT_EQ(row(window().chosenRow()).spoken.find("no cambiar ninguna carta"), 3u);
  EXPECT_EQ(colouredRows(), std::vector<int>{window().chosenRow()});
  // The two kings kept: the best choice, as Orca reads it.
  for (int i : {3, 4, 5}) table().controlsForTests().Change(i).click();
  EXPECT_EQ(window().chosenRow(), 0);
  EXPECT_EQ(list().currentRow(), 0);
  EXPECT_EQ(row(0).spoken,
            "1: guardar Rey de picas y Rey de tréboles, 7,68 créditos, 0,00 menos que lo mejor; la mejor, la de la "
            "tabla de estrategia y tu elección");
  EXPECT_EQ(row(0).cells[AnalysisForm::kMarks], "mejor, tabla y tú");
  EXPECT_EQ(window().txtChoice.text(),
            "Tus marcas: guardar Rey de picas y Rey de tréboles: fila 1, 7,682701 créditos, 0,000000 menos que lo "
            "mejor.");
  // The four kept as well: the selection follows to its row.
  table().controlsForTests().NewChange(5).click();
  const int chosen = window().chosenRow();
  ASSERT_GT(chosen, 0);
  EXPECT_EQ(list().currentRow(), chosen);
  EXPECT_EQ(row(chosen).cells[AnalysisForm::kMarks], "tú");
  EXPECT_NE(row(chosen).spoken.find("guardar Rey de picas, Rey de tréboles y 4 de corazones"), std::string::npos);
  EXPECT_TRUE(row(0).bold);
  const std::string choice =
      "Tus marcas: guardar Rey de picas, Rey de tréboles y 4 de corazones: fila " + std::to_string(chosen + 1) + ", ";
  EXPECT_EQ(window().txtChoice.text().rfind(choice, 0), 0u) << window().txtChoice.text();
  EXPECT_EQ(window().txtAdvice.text().rfind("Lo mejor: guardar Rey de picas y Rey de tréboles, 7,682701 créditos. "
                                            "La tabla de estrategia (línea ",
                                            0),
            0u);
  // Five marks cannot be drawn: no row is theirs.
  for (int i : {1, 2}) table().controlsForTests().Change(i).click();
  table().controlsForTests().Change(5).click();
  EXPECT_EQ(window().chosenRow(), -1);
  EXPECT_EQ(window().txtChoice.text(), "Cinco cartas marcadas: sólo se pueden cambiar 4.");
  EXPECT_TRUE(colouredRows().empty());
}

TEST_F(Analysis, TheStrategyCardsChoiceIsMarkedWhereItIsNotTheBest) {
  startAndOpen();
  deal(5, kStrategyDiffers);
  const int card = window().strategyRow();
  ASSERT_GT(card, 0) << "the card keeps other cards than the best choice";
  EXPECT_EQ(row(card).cells[AnalysisForm::kMarks], "tabla");
  EXPECT_NE(row(card).spoken.find("; la de la tabla de estrategia"), std::string::npos) << row(card).spoken;
  EXPECT_EQ(row(0).cells[AnalysisForm::kMarks], "mejor");
  EXPECT_NE(window().txtAdvice.text().find(", fila " + std::to_string(card + 1) + ", "), std::string::npos)
      << window().txtAdvice.text();
}

TEST_F(Analysis, OutsideADealtHandItSaysWhatItWaitsForAndReviewsTheHandPlayed) {
  startAndOpen();
  EXPECT_EQ(window().caption(), "Análisis");
  EXPECT_EQ(window().txtHand.text(), "Apuesta y reparte: aquí verás cada forma de jugar tu mano, la mejor primero.");
  EXPECT_EQ(list().rowCount(), 0);
  table().controlsForTests().Bet(2).click();
  EXPECT_EQ(window().txtHand.text(), "Reparte: aquí verás cada forma de jugar tu mano, la mejor primero.");
  table().controlsForTests().cmd1.click();  // not offered yet: nothing happens
  table().controlsForTests().Bet(1).click();
  table().controlsForTests().Bet(2).click();  // refused: betting is over
  ASSERT_EQ(table().controlsForTests().TextBet.text(), "2");
  const auto w = words(kKings);
  for (std::size_t p = 0; p < 10; ++p) {
    table().deck().order[p + 1] = p < 5 ? *tools::parseCard(w[p]) : core::cardIndexOf(static_cast<int>(p), 2);
  }
  table().controlsForTests().cmd2.click();
  EXPECT_EQ(window().txtHand.text().rfind("Tu mano, apuesta 2: Rey de picas, ", 0), 0u);
  table().controlsForTests().Change(5).click();
  table().controlsForTests().cmd3.click();
  // After the draw the hand stays, with what the player did.
  EXPECT_EQ(list().rowCount(), 31);
  EXPECT_EQ(window().txtHand.text().rfind("Mano jugada, apuesta 2: ", 0), 0u) << window().txtHand.text();
  EXPECT_EQ(window().txtChoice.text().rfind("Jugaste: guardar Rey de picas, Rey de tréboles, As de tréboles y 7 de "
                                            "tréboles: fila ",
                                            0),
            0u)
      << window().txtChoice.text();
  table().controlsForTests().cmd1.click();
  EXPECT_EQ(list().rowCount(), 0);
  EXPECT_EQ(window().txtHand.text(), "Apuesta y reparte: aquí verás cada forma de jugar tu mano, la mejor primero.");
}

TEST_F(Analysis, OpenedWhileAHandWaitsShowsItAtOnceAndClosesWithoutStoppingTheGame) {
  program.start();
  backend.advance(SplashForm::kShowMs);
  deal(5, kKings);
  table().controlsForTests().menu.Analysis.click();
  ASSERT_TRUE(program.frmAnalysis.visible());
  EXPECT_EQ(list().rowCount(), 31);
  EXPECT_EQ(list().currentRow(), 0);
  window().cmdClose.click();
  EXPECT_FALSE(program.frmAnalysis.exists());
  table().controlsForTests().Change(1).click();  // the game goes on with the window closed
  table().controlsForTests().cmd3.click();
  EXPECT_TRUE(table().controlsForTests().cmd1.enabled());
}

}  // namespace
}  // namespace naipera::ui::test
