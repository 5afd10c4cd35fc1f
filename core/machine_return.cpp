#include "core/machine_return.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "core/subset_tally.h"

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

ExactFraction MachineCounts::probability(int bet, Outcome outcome) const {
  return {outcomes[static_cast<std::size_t>(bet - 1)][static_cast<std::size_t>(outcome)], kAllDraws};
}

ExactFraction MachineCounts::returnPercent(int bet) const {
  const auto& amounts = outcomeAmounts()[static_cast<std::size_t>(bet - 1)];
  const auto& counts = outcomes[static_cast<std::size_t>(bet - 1)];
  std::int64_t credits = 0;
  for (std::size_t o = 0; o < kOutcomeCount; ++o) credits += counts[o] * amounts[o];
  // At most 5,000 credits a draw over kAllDraws: far below 2^63 even times 100.
  return {100 * credits, kAllDraws * bet};
}

MachineCounts countMachineReturn(int threads) {
  threads = std::max(1, threads);
  const SubsetTally tally(threads);
  // Each thread adds into its own counts; whole numbers add up the same in
  // any order, so neither the thread count nor their timing shows.
  std::vector<MachineCounts> sums(static_cast<std::size_t>(threads));
  std::atomic<int> next{0};

  auto run = [&](int thread) {
    MachineCounts& sum = sums[static_cast<std::size_t>(thread)];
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
                const OutcomeCounts counts = bestChoice(odds, bet).countsOverCommonDraws();
                auto& row = sum.outcomes[static_cast<std::size_t>(bet - 1)];
                for (std::size_t o = 0; o < kOutcomeCount; ++o) row[o] += weight * counts[o];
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

  MachineCounts total;
  for (const MachineCounts& sum : sums) {
    for (std::size_t b = 0; b < kBetCount; ++b) {
      for (std::size_t o = 0; o < kOutcomeCount; ++o) total.outcomes[b][o] += sum.outcomes[b][o];
    }
  }
  return total;
}

MachineReturn figuresOf(const MachineCounts& counts) {
  MachineReturn figures;
  for (int bet = 1; bet <= kBetCount; ++bet) {
    const auto b = static_cast<std::size_t>(bet - 1);
    figures.returnPercent[b] = counts.returnPercent(bet).toDouble();
    for (std::size_t o = 0; o < kOutcomeCount; ++o) {
      figures.probability[b][o] = counts.probability(bet, static_cast<Outcome>(o)).toDouble();
    }
  }
  return figures;
}

MachineReturn computeMachineReturn(int threads) { return figuresOf(countMachineReturn(threads)); }

const MachineCounts& knownMachineCounts() {
  // Bets 1 to 4 pay in proportion, so their best play is the same; at bet 5
  // the royal flush's 5,000 changes the best play of some hands.
  static constexpr OutcomeCounts kBets1To4{
      123'649'756'044, 130'927'754'664, 97'466'877'720, 59'508'819'288, 34'342'018'944, 5'467'650'660,
      5'727'263'988, 5'321'236'356, 1'093'843'284, 49'293'288, 8'986'164};
  static constexpr OutcomeCounts kBet5{
      124'105'289'676, 131'463'752'292, 96'889'491'900, 59'468'420'700, 34'241'142'612, 5'600'590'980,
      5'327'693'076, 5'312'461'824, 1'089'870'096, 51'822'672, 12'964'572};
  static constexpr MachineCounts kCounts{{kBets1To4, kBets1To4, kBets1To4, kBets1To4, kBet5}};
  return kCounts;
}

const MachineReturn& builtInMachineReturn() {
  static const MachineReturn figures = figuresOf(knownMachineCounts());
  return figures;
}

}  // namespace naipera::core
