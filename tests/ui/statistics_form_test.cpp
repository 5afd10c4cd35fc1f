// The statistics window on the whole program: its figures, live while it is
// open, beside the machine's exact return at the bets played.

#include <gtest/gtest.h>

#include "core/cards.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"
#include "tests/ui/checked_timers.h"
#include "ui/program.h"
#include "ui/spanish_text.h"

namespace naipera::ui::test {
namespace {

// Figures easy to follow by hand: 90 % at bets 1 to 4, 110 % at bet 5.
const core::MachineReturn& madeUpReturn() {
  // Built once, at the first call, so the reference stays good for the rest of the run. Index 0 is
  // bet 1 and index 4 is bet 5; the bets between have a return but no chances.
  static const core::MachineReturn figures = [] {
    core::MachineReturn m;
    m.returnPercent = {90, 90, 90, 90, 110};
    for (auto& row : m.probability) row.fill(0.0);
    m.probability[0][static_cast<std::size_t>(core::Outcome::Nothing)] = 0.6;
    m.probability[0][static_cast<std::size_t>(core::Outcome::HighPair)] = 0.4;
    m.probability[4][static_cast<std::size_t>(core::Outcome::Nothing)] = 0.2;
    m.probability[4][static_cast<std::size_t>(core::Outcome::HighPair)] = 0.8;
    return m;
  }();
  return figures;
}

// The members are built in this order and lean on the ones above: the application takes the
// backend, the program takes the application. The last argument hands out the figures on request
// and counts the requests, so a test can tell whether they were needed.
struct Statistics : ::testing::Test {
  platform::headless::HeadlessBackend backend;
  platform::Application app{backend};
  int machineAsked = 0;
  Program program{app, TableServices{}, [this]() -> const core::MachineReturn& {
                    ++machineAsked;
                    return madeUpReturn();
                  }};

  Statistics() {
    backend.attach(app);
    checkSleepingTimers(app);
  }

  TableForm& startToTable() {
    program.start();
    // Form1 is dereferenced unchecked, so the splash has to run its full time on the virtual clock
    // first.
    backend.advance(SplashForm::kShowMs);
    return *program.Form1.peek();
  }

  // Bets, deals the five cards given and draws without changing any.
  void playHand(int bet, std::vector<int> cards) {
    TableForm& table = *program.Form1.peek();
    table.controlsForTests().Bet(bet).click();
    // The order counts from 1, hence p + 1. Five given cards leave positions 6 to 10 to the
    // fillers 45 to 49, which the draw does not use because no card is changed.
    for (std::size_t p = 0; p < 10; ++p) table.deck().order[p + 1] = p < cards.size() ? cards[p] : 40 + static_cast<int>(p);
    table.controlsForTests().cmd2.click();
    table.controlsForTests().cmd3.click();
    // Ends the hand, so that the bet buttons work again for the next call.
    table.controlsForTests().cmd1.click();
  }
};

const std::vector<int> kNothing{core::cardIndexOf(2, 1), core::cardIndexOf(7, 2), core::cardIndexOf(9, 3),
                                core::cardIndexOf(11, 1), core::cardIndexOf(4, 2)};
const std::vector<int> kJacks{core::cardIndexOf(11, 1), core::cardIndexOf(11, 2), core::cardIndexOf(4, 3),
                              core::cardIndexOf(8, 1), core::cardIndexOf(2, 2)};

TEST_F(Statistics, OpensFromTheMenuWithNoFiguresYet) {
  TableForm& table = startToTable();
  table.controlsForTests().menu.Statistics.click();
  ASSERT_TRUE(program.frmStats.visible());
  StatisticsForm& stats = *program.frmStats.peek();
  EXPECT_EQ(stats.caption(), "Estadísticas");
  EXPECT_EQ(stats.txtHands.text(), "0");
  EXPECT_EQ(stats.txtBet.text(), "0");
  EXPECT_EQ(stats.txtWon.text(), "0");
  EXPECT_EQ(stats.txtReturn.text(), "—");
  EXPECT_EQ(stats.txtExpected.text(), "—");
  EXPECT_EQ(machineAsked, 0) << "no hand, no need of the machine's figures";
  ASSERT_EQ(stats.chtOutcomes.rows().size(), 11u);
  EXPECT_EQ(stats.chtOutcomes.rows()[0].label, "Nada");
  EXPECT_EQ(stats.chtOutcomes.rows()[10].label, "Escalera Real");
  EXPECT_EQ(stats.chtCredit.points(), (std::vector<double>{100}));
  // What a screen reader says for the figures and the charts.
  EXPECT_EQ(stats.txtExpected.accessibleName(), "Retorno exacto con tus apuestas");
  EXPECT_EQ(stats.chtOutcomes.accessibleName(), "Resultados");
  EXPECT_EQ(stats.chtCredit.accessibleName(), "Crédito mano a mano");
}

TEST_F(Statistics, FollowsTheGameWhileOpen) {
  TableForm& table = startToTable();
  table.controlsForTests().menu.Statistics.click();
  StatisticsForm& stats = *program.frmStats.peek();

  playHand(1, kNothing);  // bet 1, nothing: 0 back, credit 99
  playHand(5, kJacks);    // bet 5, a pair of jacks: 5 back, credit 99
  EXPECT_EQ(stats.txtHands.text(), "2");
  EXPECT_EQ(stats.txtBet.text(), "6");
  EXPECT_EQ(stats.txtWon.text(), "5");
  // 5 / 6 = 0.8333: credits won over credits bet, not an average of the two hands.
  EXPECT_EQ(stats.txtReturn.text(), "83,33 %");
  // 90 % on 1 credit and 110 % on 5: (90 + 550) / 6.
  EXPECT_EQ(stats.txtExpected.text(), "106,667 %");
  const auto& rows = stats.chtOutcomes.rows();
  const auto& nothing = rows[static_cast<std::size_t>(core::Outcome::Nothing)];
  EXPECT_DOUBLE_EQ(nothing.first, 0.5);
  // The expected share counts hands, not credits: bets 1 and 5 weigh the same here, (0.6 + 0.2) /
  // 2 = 0.4, although the exact return above weighs them 1 to 5.
  EXPECT_DOUBLE_EQ(nothing.second, (0.6 + 0.2) / 2);
  EXPECT_EQ(nothing.firstText, "50,00 %");
  EXPECT_EQ(nothing.secondText, "40,00 %");
  const auto& jacks = rows[static_cast<std::size_t>(core::Outcome::HighPair)];
  EXPECT_DOUBLE_EQ(jacks.first, 0.5);
  EXPECT_DOUBLE_EQ(jacks.second, (0.4 + 0.8) / 2);
  EXPECT_EQ(stats.chtCredit.points(), (std::vector<double>{100, 99, 99}));

  // Closed, the window stops following; opened again, it shows the same figures.
  stats.cmdClose.click();
  // Closing destroys the form, so `stats` dangles from here on and the reopened window is read
  // through the slot.
  EXPECT_FALSE(program.frmStats.exists());
  // Played with no window open, yet counted: the jacks give the 1 credit back, so this hand adds
  // another point at 99.
  playHand(1, kJacks);
  table.controlsForTests().menu.Statistics.click();
  EXPECT_EQ(program.frmStats.peek()->txtHands.text(), "3");
  EXPECT_EQ(program.frmStats.peek()->chtCredit.points(), (std::vector<double>{100, 99, 99, 99}));
}

TEST(SpanishText, DecimalCommaPercentagesAndLists) {
  EXPECT_EQ(spanishDecimal(98.30221, 2), "98,30");
  EXPECT_EQ(spanishDecimal(-3, 1), "-3,0");
  EXPECT_EQ(percentText(0.5), "50,00 %");
  // Two decimals would show 0,00 % for a chance that is not zero, so 0.0027967 % gets four. A true
  // zero keeps two.
  EXPECT_EQ(percentText(0.000027967), "0,0028 %");
  EXPECT_EQ(percentText(0), "0,00 %");
  EXPECT_EQ(spanishList({"3"}), "3");
  EXPECT_EQ(spanishList({"2", "5"}), "2 y 5");
  EXPECT_EQ(spanishList({"1", "3", "4"}), "1, 3 y 4");
}

}  // namespace
}  // namespace naipera::ui::test
