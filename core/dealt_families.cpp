#include "core/dealt_families.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace naipera::core {

namespace {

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

}  // namespace

void forEachDealtFamily(const SubsetTally& tally, int threads, const FamilyVisit& visit) {
  threads = std::max(1, threads);
  std::atomic<int> next{0};
  auto run = [&](int thread) {
    for (int a = next++; a <= 47; a = next++) {
      std::array<int, 5> hand{a + 1, 0, 0, 0, 0};
      for (hand[1] = a + 2; hand[1] <= 52; ++hand[1]) {
        for (hand[2] = hand[1] + 1; hand[2] <= 52; ++hand[2]) {
          for (hand[3] = hand[2] + 1; hand[3] <= 52; ++hand[3]) {
            for (hand[4] = hand[3] + 1; hand[4] <= 52; ++hand[4]) {
              std::array<unsigned, 4> ranksBySuit{};
              for (int card : hand) ranksBySuit[static_cast<std::size_t>((card - 1) / 13)] |= 1u << ((card - 1) % 13);
              const int weight = familySize(ranksBySuit);
              if (weight != 0) visit(thread, hand, weight, tally.oddsOf(hand));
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
}

std::int64_t expectedUnits(const ChoiceOdds& choice, int bet) {
  const OutcomeCounts counts = choice.countsOverCommonDraws();
  const auto& amounts = outcomeAmounts()[static_cast<std::size_t>(bet - 1)];
  std::int64_t credits = 0;
  for (std::size_t o = 0; o < kOutcomeCount; ++o) credits += counts[o] * amounts[o];
  return credits;
}

ExactFraction returnPercentOfUnits(std::int64_t units, int bet) {
  // At most 5,000 credits a draw over all draws: far below 2^63 even times 100.
  return {100 * units, kAllDealtDraws * bet};
}

}  // namespace naipera::core
