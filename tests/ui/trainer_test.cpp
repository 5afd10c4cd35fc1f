// The trainer of the table window: "Consejo", "Avisar de errores" and the
// hands reported to the statistics.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_statistics.h"
#include "table_fixture.h"
#include "table_state.h"

namespace naipera::ui::test {
namespace {

constexpr int kClubs = 1, kDiamonds = 2, kHearts = 3, kSpades = 4;

// Replacements that none of the hands below holds.
const std::vector<int> kReplacements{card(3, kDiamonds), card(4, kDiamonds), card(5, kDiamonds), card(6, kDiamonds),
                                     card(7, kDiamonds)};

// Takes the hand by value, so the shared constant stays as it is. The result is ten cards, the
// dealt five first and then the five that can replace them.
std::vector<int> withReplacements(std::vector<int> hand) {
  hand.insert(hand.end(), kReplacements.begin(), kReplacements.end());
  return hand;
}

// Ace, king, queen and jack of spades with the two of hearts.
const std::vector<int> kFourToARoyal{card(1, kSpades), card(13, kSpades), card(12, kSpades), card(11, kSpades),
                                     card(2, kHearts)};
// A pair of threes, four of them hearts.
const std::vector<int> kLowPairOrFlush{card(3, kHearts), card(3, kClubs), card(7, kHearts), card(10, kHearts),
                                       card(12, kHearts)};
// A pair of jacks and nothing else.
const std::vector<int> kHighPair{card(11, kClubs), card(11, kDiamonds), card(4, kHearts), card(8, kSpades),
                                 card(2, kClubs)};

struct Trainer : TableFixture {
  // Needs the table in a betting state, so after a finished hand cmd1 has to be clicked first. The
  // deck is stacked before cmd2, the click that deals from it.
  void deal(int bet, const std::vector<int>& hand) {
    table().controlsForTests().Bet(bet).click();
    stackDeck(withReplacements(hand));
    table().controlsForTests().cmd2.click();
  }

  // Positions of the marked cards in ascending order: marks on cards 3, 4 and 5 give "345", no
  // marks give an empty string.
  std::string marks() {
    std::string m;
    for (int i = 1; i <= 5; ++i) {
      if (table().controlsForTests().Player(i).borderStyle() == 1) m += std::to_string(i);
    }
    return m;
  }
  platform::MenuItem& advice() { return table().controlsForTests().menu.Advice; }
  platform::MenuItem& warn() { return table().controlsForTests().menu.WarnMistakes; }
};

TEST_F(Trainer, ItemsFollowTheHelpMenusOwnBehindASeparator) {
  open();
  std::vector<std::string> names;
  for (const auto& item : table().controlsForTests().menu.Help.items())
    names.push_back(item->separator() ? "-" : item->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Reglasz", "Rules", "Thanx", "About", "-", "Advice", "WarnMistakes", "Statistics",
                                               "Strategy", "Analysis"}));
  EXPECT_EQ(advice().caption(), "Consejo");
  EXPECT_EQ(advice().shortcut(), platform::Shortcut::F3);
  EXPECT_EQ(warn().caption(), "Avisar de errores");
  EXPECT_TRUE(warn().checkable());
  EXPECT_FALSE(warn().checked());
  EXPECT_EQ(table().controlsForTests().menu.Statistics.caption(), "Estadísticas");
  table().controlsForTests().menu.Statistics.click();
  EXPECT_EQ(table().controlsForTests().menu.Strategy.caption(), "Estrategia");
  table().controlsForTests().menu.Strategy.click();
  EXPECT_EQ(table().controlsForTests().menu.Analysis.caption(), "Análisis");
  table().controlsForTests().menu.Analysis.click();
  // Each of the three clicks above added its window to the list, so both the targets and their
  // order are checked.
  EXPECT_EQ(shown, (std::vector<TableWindow>{TableWindow::frmStats, TableWindow::frmStrategy, TableWindow::frmAnalysis}));
}

TEST_F(Trainer, AdviceIsOfferedOnlyWhileADealtHandWaits) {
  open();
  EXPECT_FALSE(advice().enabled()) << "betting";
  table().controlsForTests().Bet(5).click();
  EXPECT_FALSE(advice().enabled()) << "bet placed";
  stackDeck(withReplacements(kFourToARoyal));
  table().controlsForTests().cmd2.click();
  EXPECT_EQ(stateOf(table()), "dealt");
  EXPECT_TRUE(advice().enabled());
  // A refused draw leaves the hand dealt.
  for (int i = 1; i <= 5; ++i) table().controlsForTests().Change(i).click();
  table().controlsForTests().cmd3.click();
  // The clock has to run on before the state is checked. The next cmd3 then completes the hand,
  // because the refusal took the five marks away.
  backend.advance(20);
  EXPECT_TRUE(advice().enabled()) << "after the refusal";
  table().controlsForTests().cmd3.click();
  EXPECT_FALSE(advice().enabled()) << "hand over";
  table().controlsForTests().cmd1.click();
  EXPECT_FALSE(advice().enabled()) << "betting again";
  // Disabled, the item does nothing.
  advice().click();
  EXPECT_EQ(marks(), "");
}

TEST_F(Trainer, AdviceMarksExactlyTheBestCardsToChange) {
  const struct {
    const char* name;
    int bet;
    const std::vector<int>& hand;
    std::string best;
  } kCases[] = {
      {"four to a royal flush", 5, kFourToARoyal, "5"},
      {"four to a flush over a low pair", 1, kLowPairOrFlush, "2"},
      {"a high pair", 3, kHighPair, "345"},
  };
  open();
  for (const auto& c : kCases) {
    deal(c.bet, c.hand);
    // Marks of the player's own go first.
    table().controlsForTests().Change(1).click();
    // Cards 1 and 3 are marked so that the advice has something to undo. With "345" as the best
    // choice, mark 1 must go and 3 must end up marked; with "5" or "2" both must go.
    table().controlsForTests().Change(3).click();
    advice().click();
    EXPECT_EQ(marks(), c.best) << c.name;
    EXPECT_EQ(stateOf(table()), "dealt") << c.name << ": each mark shows its blue button";
    // Draw and return to betting, since the next deal starts by clicking a Bet button.
    table().controlsForTests().cmd3.click();
    table().controlsForTests().cmd1.click();
  }
}

TEST_F(Trainer, AdviceAfterARefusedDrawClearsTheBlueButtonsLeftShown) {
  open();
  deal(5, kFourToARoyal);
  for (int i = 1; i <= 5; ++i) table().controlsForTests().Change(i).click();
  table().controlsForTests().cmd3.click();
  backend.advance(20);
  ASSERT_EQ(marks(), "");
  advice().click();
  EXPECT_EQ(marks(), "5");
  // "dealt" requires NewChange on marked cards only, so a blue button left on any of cards 1 to 4
  // would give "none" here even though the marks read "5".
  EXPECT_EQ(stateOf(table()), "dealt");
  table().controlsForTests().cmd3.click();
  // The replacement for card i shows in Player i + 5, so changing card 5 hides Player 5 and shows
  // Player 10.
  EXPECT_FALSE(table().controlsForTests().Player(5).visible());
  EXPECT_TRUE(table().controlsForTests().Player(10).visible());
}

TEST_F(Trainer, WarnsAfterAWorseDrawOnlyWhenAsked) {
  open();
  // Off at start: a poor draw passes without a word.
  deal(5, kFourToARoyal);
  table().controlsForTests().Change(1).click();
  table().controlsForTests().cmd3.click();
  EXPECT_TRUE(backend.messageBoxes().empty());

  table().controlsForTests().cmd1.click();
  warn().click();
  EXPECT_TRUE(warn().checked());
  // The same hand is dealt each time, so only the cards changed and the menu switch decide whether
  // a box appears.
  deal(5, kFourToARoyal);
  table().controlsForTests().Change(5).click();
  table().controlsForTests().cmd3.click();
  EXPECT_TRUE(backend.messageBoxes().empty()) << "the best draw";

  table().controlsForTests().cmd1.click();
  deal(5, kFourToARoyal);
  table().controlsForTests().Change(1).click();
  table().controlsForTests().cmd3.click();
  ASSERT_EQ(backend.messageBoxes().size(), 1u);
  const auto& box = backend.messageBoxes()[0];
  EXPECT_EQ(box.title, "Naipera");
  // The comma is the decimal sign. The figure is 5360 credits over the 47 cards not dealt, of
  // which the ten of spades alone brings 5000 for the royal at bet 5.
  EXPECT_EQ(box.text.substr(0, box.text.find('\n')), "Lo mejor era cambiar la carta 5: se esperaban 114,043 créditos.");
  const std::string rest = box.text.substr(box.text.find('\n') + 1);
  const std::string second = rest.substr(0, rest.find('\n'));
  // Only the start and end of the second line are compared, which leaves the expected amount for
  // changing card 1 open.
  EXPECT_EQ(second.rfind("Al cambiar la carta 1 se esperaban ", 0), 0u) << second;
  const std::string ending = " créditos.";
  EXPECT_EQ(second.substr(second.size() - ending.size()), ending) << second;
  // And the line of the strategy card that the hand follows at bet 5.
  EXPECT_EQ(rest.substr(rest.find('\n') + 1),
            "La tabla de estrategia dice: línea 3, «4 a Escalera Real»: guardar las cartas 1, 2, 3 y 4.");
  // The draw itself went as always.
  EXPECT_EQ(stateOf(table()), "hand over");

  // Switched off again, it stays quiet.
  table().controlsForTests().cmd1.click();
  warn().click();
  deal(5, kFourToARoyal);
  table().controlsForTests().cmd3.click();
  // Drawing with no card marked is also worse than changing card 5, so the count staying at 1
  // shows that the switch silenced the warning, not a good choice.
  EXPECT_EQ(backend.messageBoxes().size(), 1u);
}

TEST(TrainerMessage, NamesTheBestCardsAndBothExpectedReturns) {
  core::ChoiceOdds best;
  // Bit i - 1 stands for card i, so 0b10010 names cards 2 and 5. Three two pairs in 4 draws, at 2
  // credits each for bet 1, give 6 / 4 = 1,500.
  best.change = 0b10010;
  best.draws = 4;
  best.counts[static_cast<std::size_t>(core::Outcome::TwoPairs)] = 3;
  // With no bit of change set, the message speaks of changing no card. One high pair in 4 draws
  // pays 1 / 4 = 0,250 at bet 1.
  core::ChoiceOdds none;
  none.draws = 4;
  none.counts[static_cast<std::size_t>(core::Outcome::HighPair)] = 1;
  EXPECT_EQ(mistakeMessage(best, none, 1),
            "Lo mejor era cambiar las cartas 2 y 5: se esperaban 1,500 créditos.\n"
            "Al no cambiar ninguna carta se esperaban 0,250 créditos.");
  // Copies the odds and alters only the cards, bits 0, 2 and 3 for cards 1, 3 and 4. Both amounts
  // are therefore equal, and bet 2 doubles 0,250 to 0,500.
  core::ChoiceOdds three = none;
  three.change = 0b01101;
  EXPECT_EQ(mistakeMessage(none, three, 2),
            "Lo mejor era no cambiar ninguna carta: se esperaban 0,500 créditos.\n"
            "Al cambiar las cartas 1, 3 y 4 se esperaban 0,500 créditos.");
}

TEST_F(Trainer, EveryDrawReportsItsHand) {
  open();
  deal(2, kHighPair);
  table().controlsForTests().cmd3.click();
  table().controlsForTests().cmd1.click();
  deal(1, kLowPairOrFlush);
  table().controlsForTests().cmd3.click();
  // Stops the test on a wrong count, as the lines below index both entries.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].bet, 2);
  EXPECT_EQ(played[0].won, 2);
  EXPECT_EQ(played[0].outcome, core::Outcome::HighPair);
  // The credit includes both the bet and the win: 100 - 2 + 2 = 100. The second hand then loses
  // its bet of 1, which leaves 99.
  EXPECT_EQ(played[0].creditAfter, 100);
  EXPECT_EQ(played[1].bet, 1);
  EXPECT_EQ(played[1].won, 0);
  // A pair of threes has an outcome of its own although it pays nothing, so a losing hand is still
  // told apart in the report.
  EXPECT_EQ(played[1].outcome, core::Outcome::LowPair);
  EXPECT_EQ(played[1].creditAfter, 99);
  // A refused draw is no hand.
  table().controlsForTests().cmd1.click();
  deal(1, kHighPair);
  for (int i = 1; i <= 5; ++i) table().controlsForTests().Change(i).click();
  table().controlsForTests().cmd3.click();
  // Marking all five cards makes cmd3 refuse the draw, so the list keeps its two entries although
  // a bet was placed and a hand dealt.
  EXPECT_EQ(played.size(), 2u);
}

}  // namespace
}  // namespace naipera::ui::test
