#pragma once
// The exact return of the machine when every hand is played the best way:
// for each bet, the share of the stake that comes back in the long run and
// how often each final outcome comes.

#include <array>
#include <cstdint>

#include "core/analysis_evaluator.h"
#include "core/dealt_families.h"
#include "core/draw_odds.h"
#include "core/exact_fraction.h"

namespace naipera::core {

// Every dealt hand played with its best choice at each bet, counted in whole
// numbers: each draw of a hand's best choice counts as its share of
// kCommonDraws (countsOverCommonDraws), so the counts of all 2,598,960 dealt
// hands are shares of kAllDraws, whatever the order they were added in.
struct MachineCounts {
  static constexpr std::int64_t kDealtHands = kAllDealtHands;
  static constexpr std::int64_t kAllDraws = kAllDealtDraws;

  // [bet - 1][outcome], out of kAllDraws.
  std::array<OutcomeCounts, kBetCount> outcomes{};

  // How often the outcome ends a hand at bet 1..5.
  ExactFraction probability(int bet, Outcome outcome) const;
  // Percent of the stake returned at bet 1..5.
  ExactFraction returnPercent(int bet) const;

  friend bool operator==(const MachineCounts&, const MachineCounts&) = default;
};

// The figures as the game shows them, each divided once from its fraction.
struct MachineReturn {
  // Percent of the stake returned, by bet 1..5.
  std::array<double, kBetCount> returnPercent{};
  // Probability of each final outcome under the best play, [bet - 1][outcome].
  std::array<std::array<double, kOutcomeCount>, kBetCount> probability{};
};

// Plays every dealt hand with its best choice at each bet (bestChoice), its
// odds from a SubsetTally, and counts the outcomes of its draws. Hands that
// differ only by a renaming of the suits have the same odds, so only one of
// each such family is counted, with the family's size as its weight. The
// result is the same for any number of threads.
MachineCounts countMachineReturn(int threads = 2);

MachineReturn figuresOf(const MachineCounts& counts);

// figuresOf(countMachineReturn(threads)).
MachineReturn computeMachineReturn(int threads = 2);

// The counts of countMachineReturn, written down once so that the game has
// them at once; core_tests count them again, with this tally and with the
// draw-odds engine, and hold them to these.
const MachineCounts& knownMachineCounts();
// figuresOf(knownMachineCounts()).
const MachineReturn& builtInMachineReturn();

}  // namespace naipera::core
