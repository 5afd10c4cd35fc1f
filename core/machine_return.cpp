/*
 * Counts how the best play ends for every dealt hand, and turns those whole-number counts into
 * return percentages and probabilities. The threads fill separate sums that are merged afterwards,
 * and only figuresOf leaves exact arithmetic for doubles. The same conversion serves both a fresh
 * count and the stored one, so the two give comparable figures.
 */
#include "core/machine_return.h"

#include <algorithm>
#include <vector>

#include "core/dealt_families.h"
#include "core/subset_tally.h"

namespace naipera::core {

ExactFraction MachineCounts::probability(int bet, Outcome outcome) const {
  return {outcomes[static_cast<std::size_t>(bet - 1)][static_cast<std::size_t>(outcome)], kAllDraws};
}

ExactFraction MachineCounts::returnPercent(int bet) const {
  const auto& amounts = outcomeAmounts()[static_cast<std::size_t>(bet - 1)];
  const auto& counts = outcomes[static_cast<std::size_t>(bet - 1)];
  std::int64_t credits = 0;
  // Each count is multiplied by what that outcome pays at this bet, so both arrays must keep the
  // same outcome order.
  for (std::size_t o = 0; o < kOutcomeCount; ++o) credits += counts[o] * amounts[o];
  return returnPercentOfUnits(credits, bet);
}

MachineCounts countMachineReturn(int threads) {
  // At least one slot must exist in sums, so zero or a negative count becomes one thread.
  threads = std::max(1, threads);
  const SubsetTally tally(threads);
  // Each thread adds into its own counts; whole numbers add up the same in
  // any order, so neither the thread count nor their timing shows.
  std::vector<MachineCounts> sums(static_cast<std::size_t>(threads));
  // The thread number picks the slot, so no two threads write to the same counts and no lock is
  // needed.
  forEachDealtFamily(tally, threads, [&sums](int thread, const std::array<int, 5>&, int weight, const HandOdds& odds) {
    MachineCounts& sum = sums[static_cast<std::size_t>(thread)];
    for (int bet = 1; bet <= kBetCount; ++bet) {
      const OutcomeCounts counts = bestChoice(odds, bet).countsOverCommonDraws();
      auto& row = sum.outcomes[static_cast<std::size_t>(bet - 1)];
      // One hand stands for its whole family: with weight 4, its counts are added four times over.
      for (std::size_t o = 0; o < kOutcomeCount; ++o) row[o] += weight * counts[o];
    }
  });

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

// Both rows add up to 463,563,500,400, which is 178,365 draws for each of the 2,598,960 dealt
// hands. A changed number that breaks this sum makes the probabilities of that bet no longer add
// up to 1.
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
  // Converted on the first call only; the language makes this initialization happen once even when
  // threads call together.
  static const MachineReturn figures = figuresOf(knownMachineCounts());
  return figures;
}

}  // namespace naipera::core
