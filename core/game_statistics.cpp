/*
 * Keeps the played hands with running totals and compares them with the machine's odds. record()
 * feeds the list and the totals together; the observed figures divide those totals, while the
 * expected ones weight the machine's figures by the bets played, so both describe the same mix of
 * bets.
 */
#include "core/game_statistics.h"

#include "core/pay_table.h"

namespace naipera::core {

// Low and high pairs share category 2, so pairValue decides between them. Other categories are
// looked up through categoryOf (4 gives Trio), and an unknown one becomes Nothing.
Outcome outcomeOfCategory(std::int64_t category, std::int64_t pairValue) {
  if (category == 2) return pairValue >= kPaidPairFrom ? Outcome::HighPair : Outcome::LowPair;
  for (int o = 0; o < kOutcomeCount; ++o) {
    const auto outcome = static_cast<Outcome>(o);
    if (outcome != Outcome::LowPair && outcome != Outcome::HighPair && categoryOf(outcome) == category) return outcome;
  }
  return Outcome::Nothing;
}

GameStatistics::GameStatistics(std::int64_t startCredit) : startCredit_(startCredit) {}

void GameStatistics::record(const PlayedHand& hand) {
  // The bet indexes handsAtBet_, so a hand outside 1..kBetCount is dropped whole, without calling
  // onChange.
  if (hand.bet < 1 || hand.bet > kBetCount) return;
  hands_.push_back(hand);
  ++handsAtBet_[static_cast<std::size_t>(hand.bet - 1)];
  ++outcomes_[static_cast<std::size_t>(hand.outcome)];
  creditsBet_ += hand.bet;
  creditsWon_ += hand.won;
  // Called last, so a listener reads totals that already include this hand.
  if (onChange) onChange();
}

double GameStatistics::returnSoFarPercent() const {
  return creditsBet_ == 0 ? 0.0 : 100.0 * static_cast<double>(creditsWon_) / static_cast<double>(creditsBet_);
}

double GameStatistics::expectedReturnPercent(const MachineReturn& machine) const {
  if (creditsBet_ == 0) return 0.0;
  double expected = 0;
  for (std::size_t b = 0; b < handsAtBet_.size(); ++b) {
    // Weighted by credits staked: one hand at bet 1 and one at bet 5 give (r1 + 5 * r5) / 6.
    expected += machine.returnPercent[b] * static_cast<double>(handsAtBet_[b]) * static_cast<double>(b + 1);
  }
  return expected / static_cast<double>(creditsBet_);
}

std::array<double, kOutcomeCount> GameStatistics::observedShares() const {
  std::array<double, kOutcomeCount> shares{};
  if (hands_.empty()) return shares;
  for (std::size_t o = 0; o < shares.size(); ++o) {
    shares[o] = static_cast<double>(outcomes_[o]) / static_cast<double>(hands_.size());
  }
  return shares;
}

std::array<double, kOutcomeCount> GameStatistics::expectedShares(const MachineReturn& machine) const {
  std::array<double, kOutcomeCount> shares{};
  if (hands_.empty()) return shares;
  for (std::size_t o = 0; o < shares.size(); ++o) {
    for (std::size_t b = 0; b < handsAtBet_.size(); ++b) {
      // Weighted by hands, not credits, since a share counts hands whatever their bet.
      shares[o] += machine.probability[b][o] * static_cast<double>(handsAtBet_[b]);
    }
    shares[o] /= static_cast<double>(hands_.size());
  }
  return shares;
}

std::vector<std::int64_t> GameStatistics::creditLine() const {
  // The starting credit comes first, so the line has one point more than there are hands.
  std::vector<std::int64_t> line{startCredit_};
  for (const PlayedHand& hand : hands_) line.push_back(hand.creditAfter);
  return line;
}

}  // namespace naipera::core
