/*
 * Checks how hands are sorted into outcomes and added up into returns and shares. Each record
 * carries the bet, the credits won, the outcome and the credit afterwards; GameStatistics sums
 * them and weighs them against a MachineReturn, whose rows are indexed by bet minus one.
 */
#include "core/game_statistics.h"

#include <gtest/gtest.h>

namespace naipera::core {
namespace {

TEST(GameStatistics, OutcomeOfTheChainsCategory) {
  // The pair value splits category 2 between 10 and 11; two pairs stay two pairs even with a 13
  // beside them.
  const struct {
    std::int64_t category, pairValue;
    Outcome outcome;
  } kCases[] = {
      {1, 0, Outcome::Nothing},       {2, 10, Outcome::LowPair},       {2, 11, Outcome::HighPair},
      {2, 15, Outcome::HighPair},     {3, 13, Outcome::TwoPairs},      {4, 0, Outcome::Trio},
      {5, 0, Outcome::Straight},      {6, 0, Outcome::Flush},          {7, 0, Outcome::Full},
      {8, 0, Outcome::Poker},         {9, 0, Outcome::StraightFlush},  {10, 0, Outcome::RoyalFlush},
  };
  for (const auto& c : kCases) EXPECT_EQ(outcomeOfCategory(c.category, c.pairValue), c.outcome) << c.category;
}

// Hands at two bets: the figures weigh each bet by what was staked on it.
TEST(GameStatistics, FiguresOfTheHandsPlayed) {
  MachineReturn machine;
  machine.returnPercent = {90, 90, 90, 90, 110};
  machine.probability[0][static_cast<std::size_t>(Outcome::Nothing)] = 0.5;
  machine.probability[4][static_cast<std::size_t>(Outcome::Nothing)] = 0.25;

  GameStatistics stats(100);
  int changes = 0;
  stats.onChange = [&changes] { ++changes; };
  // With no credits bet there is nothing to divide by, and both returns are 0.
  EXPECT_EQ(stats.returnSoFarPercent(), 0.0);
  EXPECT_EQ(stats.expectedReturnPercent(machine), 0.0);
  stats.record({1, 0, Outcome::Nothing, 99});
  stats.record({5, 10, Outcome::TwoPairs, 104});
  stats.record({0, 0, Outcome::Nothing, 104});  // no bet: no hand
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(stats.handsPlayed(), 2);
  EXPECT_EQ(stats.creditsBet(), 6);
  EXPECT_EQ(stats.creditsWon(), 10);
  EXPECT_DOUBLE_EQ(stats.returnSoFarPercent(), 1000.0 / 6.0);
  // Returns are weighted by credits: 1 at 90 percent and 5 at 110 give about 106.67. The shares
  // below count hands instead, so both hands weigh the same and the expected share is 0.375.
  EXPECT_DOUBLE_EQ(stats.expectedReturnPercent(machine), (90.0 * 1 + 110.0 * 5) / 6.0);
  const auto observed = stats.observedShares();
  EXPECT_DOUBLE_EQ(observed[static_cast<std::size_t>(Outcome::Nothing)], 0.5);
  EXPECT_DOUBLE_EQ(observed[static_cast<std::size_t>(Outcome::TwoPairs)], 0.5);
  EXPECT_DOUBLE_EQ(stats.expectedShares(machine)[static_cast<std::size_t>(Outcome::Nothing)], (0.5 + 0.25) / 2);
  EXPECT_EQ(stats.creditLine(), (std::vector<std::int64_t>{100, 99, 104}));
}

}  // namespace
}  // namespace naipera::core
