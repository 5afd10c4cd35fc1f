#pragma once
// The exact return of the machine when every hand is played the best way:
// for each bet, the share of the stake that comes back in the long run and
// how often each final outcome comes.

#include <array>

#include "core/analysis_evaluator.h"

namespace naipera::core {

struct MachineReturn {
  // Percent of the stake returned, by bet 1..5.
  std::array<double, kBetCount> returnPercent{};
  // Probability of each final outcome under the best play, [bet - 1][outcome].
  std::array<std::array<double, kOutcomeCount>, kBetCount> probability{};
};

// Plays every dealt hand with its best choice at each bet (bestChoice) and
// weighs the outcomes of its draws. Hands that differ only by a renaming of
// the suits have the same odds, so only one of each such family is counted,
// with the family's size as its weight.
MachineReturn computeMachineReturn(int threads = 2);

// The figures of computeMachineReturn as they were computed when the program
// was built (naipera-make-return-table), so that the game has them at once.
const MachineReturn& builtInMachineReturn();

}  // namespace naipera::core
