// The odds: the 31 choices of one dealt hand counted over every draw, the
// subset tally over all hands, and the machine's exact return at all bets.

#include <benchmark/benchmark.h>

#include <array>

#include "core/draw_odds.h"
#include "core/machine_return.h"
#include "core/subset_tally.h"

namespace {

// Four to a royal flush, a low pair with four to a flush, a high pair, nothing.
constexpr std::array<std::array<int, 5>, 4> kHands{{
    {40, 52, 51, 50, 28},
    {29, 3, 33, 36, 38},
    {11, 24, 30, 47, 2},
    {2, 20, 35, 50, 4},
}};

void BM_HandOdds(benchmark::State& state) {
  const auto& hand = kHands[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    const naipera::core::HandOdds odds = naipera::core::oddsOfHand(hand);
    auto change = naipera::core::bestChoice(odds, 5).change;
    benchmark::DoNotOptimize(change);
  }
}
BENCHMARK(BM_HandOdds)->DenseRange(0, static_cast<int>(kHands.size()) - 1)->Unit(benchmark::kMillisecond);

void BM_SubsetTally(benchmark::State& state) {
  for (auto _ : state) {
    const naipera::core::SubsetTally tally(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(tally.oddsOf(kHands[0])[0].draws);
  }
}
BENCHMARK(BM_SubsetTally)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_MachineReturn(benchmark::State& state) {
  for (auto _ : state) {
    auto result = naipera::core::computeMachineReturn(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(result.returnPercent[4]);
  }
}
BENCHMARK(BM_MachineReturn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
