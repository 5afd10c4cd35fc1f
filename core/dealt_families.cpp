#include "core/dealt_families.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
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
  return choice.totalReturn(bet) * (kDrawUnits / choice.draws);
}

std::int64_t playedUnits(const SubsetTally& tally, int threads, int bet, const ChangeRule& rule) {
  std::vector<std::int64_t> sums(static_cast<std::size_t>(std::max(1, threads)), 0);
  forEachDealtFamily(tally, threads, [&](int thread, const std::array<int, 5>& hand, int weight, const HandOdds& odds) {
    const ChangeMask change = rule(hand, odds);
    const auto chosen = std::find_if(odds.begin(), odds.end(), [change](const ChoiceOdds& c) { return c.change == change; });
    if (chosen == odds.end()) throw std::invalid_argument("the machine changes four cards at most");
    sums[static_cast<std::size_t>(thread)] += weight * expectedUnits(*chosen, bet);
  });
  std::int64_t total = 0;
  for (std::int64_t s : sums) total += s;
  return total;
}

double returnPercentOfUnits(std::int64_t units, int bet) {
  return 100.0 * static_cast<double>(units) /
         (static_cast<double>(kAllDealtHands) * static_cast<double>(kDrawUnits) * static_cast<double>(bet));
}

}  // namespace naipera::core
