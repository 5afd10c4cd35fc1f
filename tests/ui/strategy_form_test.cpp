// The strategy window on the whole program: the card of the bet, the line of
// the dealt hand marked and in view, following the game while it is open.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/cards.h"
#include "core/strategy_card.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"
#include "platform/list_view.h"
#include "tests/ui/checked_timers.h"
#include "ui/program.h"

namespace naipera::ui::test {
namespace {

struct Strategy : ::testing::Test {
  platform::headless::HeadlessBackend backend;
  platform::Application app{backend};
  Program program{app, TableServices{}};

  Strategy() {
    backend.attach(app);
    checkSleepingTimers(app);
  }

  TableForm& table() { return *program.Form1.peek(); }
  StrategyForm& window() { return *program.frmStrategy.peek(); }

  void startAndOpen() {
    program.start();
    backend.advance(SplashForm::kShowMs);
    table().controlsForTests().menu.Strategy.click();
    ASSERT_TRUE(program.frmStrategy.visible());
  }

  // Bets and deals the five cards given, then cards that none of them holds.
  void deal(int bet, const std::vector<int>& cards) {
    table().controlsForTests().Bet(bet).click();
    for (std::size_t p = 0; p < 10; ++p) {
      table().deck().order[p + 1] = p < cards.size() ? cards[p] : core::cardIndexOf(static_cast<int>(p), 2);
    }
    table().controlsForTests().cmd2.click();
  }

  // The rows in view as a screen reader says them.
  std::vector<std::string> rowsInView() {
    const platform::ListView& list = window().lstLines;
    std::vector<std::string> seen;
    for (int r = list.firstRowInView(); r < std::min(list.rowCount(), list.firstRowInView() + list.rowsInView()); ++r) {
      seen.push_back(list.rows()[static_cast<std::size_t>(r)].spoken);
    }
    return seen;
  }
};

// King, queen and jack of spades with the jack of hearts: at bets 1 to 4 the
// pair of jacks, at bet 5 the three to a royal flush.
const std::vector<int> kJacksBesideARoyal{core::cardIndexOf(13, 4), core::cardIndexOf(12, 4), core::cardIndexOf(11, 4),
                                          core::cardIndexOf(11, 3), core::cardIndexOf(2, 2)};
// Nothing worth more than its highest card: a 10.
const std::vector<int> kHighestCardOnly{core::cardIndexOf(2, 4), core::cardIndexOf(5, 3), core::cardIndexOf(7, 2),
                                        core::cardIndexOf(9, 1), core::cardIndexOf(10, 4)};

std::string lineRow(const core::StrategyCard& card, int line) {
  return std::to_string(line + 1) + ". " +
         std::string(
             core::strategyPatterns()[static_cast<std::size_t>(card.lines[static_cast<std::size_t>(line)])].text);
}

TEST_F(Strategy, BeforeABetShowsBothCardsWithTheirReturns) {
  startAndOpen();
  EXPECT_EQ(window().caption(), "Estrategia");
  const core::StrategyCard& low = core::strategyCardForBet(1);
  const core::StrategyCard& high = core::strategyCardForBet(5);
  const auto& all = window().allRows();
  ASSERT_EQ(all.size(), 2 + low.lines.size() + high.lines.size());
  EXPECT_EQ(all[0].rfind("Apuestas de 1 a 4: 98,2999 % siguiendo la tabla, 98,3022 % con el juego perfecto", 0), 0u)
      << all[0];
  EXPECT_EQ(all[1], lineRow(low, 0));
  EXPECT_EQ(all[1 + low.lines.size()], "Apuesta de 5: 99,9899 % siguiendo la tabla, 99,9934 % con el juego perfecto");
  EXPECT_EQ(all.back(), lineRow(high, static_cast<int>(high.lines.size()) - 1));
  EXPECT_EQ(window().markedRow(), -1);
  EXPECT_EQ(window().lstLines.currentRow(), -1);
  EXPECT_EQ(window().lstLines.firstRowInView(), 0);
  const auto seen = rowsInView();
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(StrategyForm::kRows));
  EXPECT_EQ(seen[0], "Tabla de estrategia: " + all[0]);
  EXPECT_EQ(seen[1], "Línea 1: " + lineRow(low, 0).substr(3));
  EXPECT_EQ(window().txtHand.text(), "Apuesta y reparte: la línea que siga tu mano quedará marcada.");
  // The keyboard meets the hand's line, the card's list, then the button.
  std::vector<std::string> order;
  for (const platform::Control* c : window().controls()) order.push_back(c->name());
  EXPECT_EQ(order, (std::vector<std::string>{"txtHand", "lstLines", "cmdClose"}));
}

TEST_F(Strategy, TheDealtHandsLineIsMarkedAndInViewAtEachBetClass) {
  startAndOpen();
  const struct {
    int bet;
    const char* code;
    const char* hand;
  } kCases[] = {
      {1, "HP", "Tu mano sigue la línea {n}, «Par de jotas o más»: guarda las cartas 3 y 4."},
      {5, "3RF-noA", "Tu mano sigue la línea {n}, «3 a Escalera Real sin As»: guarda las cartas 1, 2 y 3."},
  };
  for (const auto& c : kCases) {
    deal(c.bet, kJacksBesideARoyal);
    const core::StrategyCard& card = core::strategyCardForBet(c.bet);
    const int line = *core::patternIdOf(c.code);
    const auto at = std::find(card.lines.begin(), card.lines.end(), line);
    ASSERT_NE(at, card.lines.end()) << c.code;
    const int n = static_cast<int>(at - card.lines.begin());
    // Only the bet's card, its title first.
    EXPECT_EQ(window().allRows().size(), 1 + card.lines.size()) << "bet " << c.bet;
    EXPECT_EQ(window().markedRow(), n + 1);
    std::string expected = c.hand;
    expected.replace(expected.find("{n}"), 3, std::to_string(n + 1));
    EXPECT_EQ(window().txtHand.text(), expected);
    const auto seen = rowsInView();
    const std::string marked =
        "Línea " + std::to_string(n + 1) + ": " + lineRow(card, n).substr(std::to_string(n + 1).size() + 2) +
        "; marcada: la línea de la mano servida";
    EXPECT_EQ(std::count(seen.begin(), seen.end(), marked), 1) << "bet " << c.bet;
    EXPECT_EQ(window().lstLines.currentRow(), n + 1) << "the marked line is the selected row";
    // Marking cards moves nothing in the card.
    window().lstLines.pressKey(platform::ListKey::Home);
    table().controlsForTests().Change(5).click();
    EXPECT_EQ(window().lstLines.currentRow(), 0);
    EXPECT_EQ(window().markedRow(), n + 1);
    table().controlsForTests().cmd3.click();
    // The draw is over: nothing marked.
    EXPECT_EQ(window().markedRow(), -1);
    table().controlsForTests().cmd1.click();
  }
  // Before the next bet, both cards, the last bet's first.
  EXPECT_EQ(window().allRows()[0].rfind("Apuesta de 5:", 0), 0u);
  EXPECT_EQ(window().allRows().size(),
            2 + core::strategyCardForBet(1).lines.size() + core::strategyCardForBet(5).lines.size());
  EXPECT_EQ(window().txtHand.text(), "Apuesta y reparte: la línea que siga tu mano quedará marcada.");
}

TEST_F(Strategy, ALineBelowTheFirstPageIsScrolledIntoViewAndTheKeysPage) {
  startAndOpen();
  deal(1, kHighestCardOnly);
  const core::StrategyCard& card = core::strategyCardForBet(1);
  const int last = static_cast<int>(card.lines.size());  // the last line, row `last` after the title
  ASSERT_EQ(window().markedRow(), last) << "the hand keeps its highest card";
  platform::ListView& list = window().lstLines;
  ASSERT_EQ(list.rowsInView(), StrategyForm::kRows);
  ASSERT_GT(last, StrategyForm::kRows) << "the card is longer than a page";
  EXPECT_GT(list.firstRowInView(), 0);
  EXPECT_EQ(list.currentRow(), last);
  const std::string markedRow = "Línea " + std::to_string(last) + ": " +
                                lineRow(card, last - 1).substr(std::to_string(last).size() + 2) +
                                "; marcada: la línea de la mano servida";
  const auto seen = rowsInView();
  EXPECT_NE(std::find(seen.begin(), seen.end(), markedRow), seen.end());
  list.pressKey(platform::ListKey::Home);
  EXPECT_EQ(list.firstRowInView(), 0);
  EXPECT_EQ(rowsInView()[0], "Tabla de estrategia: " + window().allRows()[0]);
  list.pressKey(platform::ListKey::PageDown);
  EXPECT_EQ(list.currentRow(), StrategyForm::kRows);
  list.pressKey(platform::ListKey::End);
  EXPECT_EQ(rowsInView().back(), markedRow);
}

TEST_F(Strategy, OpenedWhileAHandWaitsMarksItsLineAtOnce) {
  program.start();
  backend.advance(SplashForm::kShowMs);
  deal(5, kJacksBesideARoyal);
  table().controlsForTests().menu.Strategy.click();
  ASSERT_TRUE(program.frmStrategy.visible());
  EXPECT_GE(window().markedRow(), 1);
  window().cmdClose.click();
  EXPECT_FALSE(program.frmStrategy.visible());
  table().controlsForTests().cmd3.click();  // the game goes on with the window closed
}

}  // namespace
}  // namespace naipera::ui::test
