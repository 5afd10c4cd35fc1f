#include "core/machine_return.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "core/draw_odds.h"
#include "core/subset_tally.h"

namespace naipera::core {

namespace {

constexpr double kAllHands = 2598960.0;

// How many hands a renaming of the suits makes of this one: 24 orders of the
// suits, less those that swap suits holding the same ranks. Only the hand
// whose suits' rank sets come in non-increasing order stands for its family.
int familySize(const std::array<unsigned, 4>& ranksBySuit) {
  if (!std::is_sorted(ranksBySuit.rbegin(), ranksBySuit.rend())) return 0;
  int same = 1;
  int divisor = 1;
  for (std::size_t s = 1; s < 4; ++s) {
    same = ranksBySuit[s] == ranksBySuit[s - 1] ? same + 1 : 1;
    divisor *= same;
  }
  return 24 / divisor;
}

using Probabilities = std::array<std::array<double, kOutcomeCount>, kBetCount>;

}  // namespace

MachineReturn computeMachineReturn(int threads) {
  threads = std::max(1, threads);
  const SubsetTally tally(threads);
  std::vector<Probabilities> sums(static_cast<std::size_t>(threads), Probabilities{});
  std::atomic<int> next{0};

  auto run = [&](int thread) {
    Probabilities& sum = sums[static_cast<std::size_t>(thread)];
    for (int a = next++; a <= 47; a = next++) {
      std::array<int, 5> hand{a + 1, 0, 0, 0, 0};
      for (hand[1] = a + 2; hand[1] <= 52; ++hand[1]) {
        for (hand[2] = hand[1] + 1; hand[2] <= 52; ++hand[2]) {
          for (hand[3] = hand[2] + 1; hand[3] <= 52; ++hand[3]) {
            for (hand[4] = hand[3] + 1; hand[4] <= 52; ++hand[4]) {
              std::array<unsigned, 4> ranksBySuit{};
              for (int card : hand) ranksBySuit[static_cast<std::size_t>((card - 1) / 13)] |= 1u << ((card - 1) % 13);
              const int weight = familySize(ranksBySuit);
              if (weight == 0) continue;
              const HandOdds odds = tally.oddsOf(hand);
              for (int bet = 1; bet <= kBetCount; ++bet) {
                const ChoiceOdds& best = bestChoice(odds, bet);
                const double share = weight / static_cast<double>(best.draws);
                auto& row = sum[static_cast<std::size_t>(bet - 1)];
                for (std::size_t o = 0; o < kOutcomeCount; ++o) row[o] += share * static_cast<double>(best.counts[o]);
              }
            }
          }
        }
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(run, t);
  run(0);
  for (auto& t : pool) t.join();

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
