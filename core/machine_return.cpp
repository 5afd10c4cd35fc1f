#include "core/machine_return.h"

#include <algorithm>
#include <vector>

#include "core/dealt_families.h"
#include "core/draw_odds.h"
#include "core/subset_tally.h"

namespace naipera::core {

namespace {

constexpr double kAllHands = static_cast<double>(kAllDealtHands);

using Probabilities = std::array<std::array<double, kOutcomeCount>, kBetCount>;

}  // namespace

MachineReturn computeMachineReturn(int threads) {
  threads = std::max(1, threads);
  const SubsetTally tally(threads);
  std::vector<Probabilities> sums(static_cast<std::size_t>(threads), Probabilities{});
  forEachDealtFamily(tally, threads, [&sums](int thread, const std::array<int, 5>&, int weight, const HandOdds& odds) {
    Probabilities& sum = sums[static_cast<std::size_t>(thread)];
    for (int bet = 1; bet <= kBetCount; ++bet) {
      const ChoiceOdds& best = bestChoice(odds, bet);
      const double share = weight / static_cast<double>(best.draws);
      auto& row = sum[static_cast<std::size_t>(bet - 1)];
      for (std::size_t o = 0; o < kOutcomeCount; ++o) row[o] += share * static_cast<double>(best.counts[o]);
    }
  });

  MachineReturn result;
  for (std::size_t b = 0; b < kBetCount; ++b) {
    double returned = 0;
    for (std::size_t o = 0; o < kOutcomeCount; ++o) {
      double p = 0;
      for (const auto& s : sums) p += s[b][o];
      p /= kAllHands;
      result.probability[b][o] = p;
      returned += p * static_cast<double>(outcomeAmounts()[b][o]);
    }
    result.returnPercent[b] = 100.0 * returned / static_cast<double>(b + 1);
  }
  return result;
}

}  // namespace naipera::core
