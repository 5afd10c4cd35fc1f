#pragma once
// The figures of the hands played since the program started: what was bet
// and won, how often each outcome came, and the credit after each hand. They
// live as long as the program; nothing is saved.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/analysis_evaluator.h"
#include "core/machine_return.h"

namespace naipera::core {

// One hand as the draw ended it.
struct PlayedHand {
  int bet = 0;               // 1..5
  std::int64_t won = 0;      // credits the payout added
  Outcome outcome = Outcome::Nothing;
  std::int64_t creditAfter = 0;
};

// The outcome of the table's chain: its category (PlayTotal) and, for a
// pair, its rank value (PlayTotal2).
Outcome outcomeOfCategory(std::int64_t category, std::int64_t pairValue);

class GameStatistics {
 public:
  explicit GameStatistics(std::int64_t startCredit = 100);

  void record(const PlayedHand& hand);
  // Called after every recorded hand.
  std::function<void()> onChange;

  std::int64_t handsPlayed() const { return static_cast<std::int64_t>(hands_.size()); }
  std::int64_t creditsBet() const { return creditsBet_; }
  std::int64_t creditsWon() const { return creditsWon_; }
  // Credits won for each 100 bet; 0 before the first hand.
  double returnSoFarPercent() const;
  // The machine's exact return at the bets played, each bet's return weighed
  // by the credits bet at it; 0 before the first hand.
  double expectedReturnPercent(const MachineReturn& machine) const;
  // Share of the hands played that ended in each outcome.
  std::array<double, kOutcomeCount> observedShares() const;
  // Share that the best play expects at the bets played: the mean over the
  // hands of the probability at each hand's bet.
  std::array<double, kOutcomeCount> expectedShares(const MachineReturn& machine) const;
  // The credit at the start and after each hand.
  std::vector<std::int64_t> creditLine() const;

 private:
  std::int64_t startCredit_;
  std::vector<PlayedHand> hands_;
  std::array<std::int64_t, kBetCount> handsAtBet_{};
  std::array<std::int64_t, kOutcomeCount> outcomes_{};
  std::int64_t creditsBet_ = 0;
  std::int64_t creditsWon_ = 0;
};

}  // namespace naipera::core
