// The strategy cards: what every pattern keeps in every dealt hand, counted
// exactly, and ordering the patterns into the two cards from those values.

#include <benchmark/benchmark.h>

#include "tools/strategy/card_derivation.h"

namespace {

void BM_PatternValues(benchmark::State& state) {
  for (auto _ : state) {
    const naipera::tools::PatternValues values({1, 5}, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(values.families().size());
  }
}
BENCHMARK(BM_PatternValues)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_DeriveCards(benchmark::State& state) {
  const naipera::tools::PatternValues values({1, 5}, 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(naipera::tools::deriveCard(values, 0, 1, 4, 40).returnUnits);
    benchmark::DoNotOptimize(naipera::tools::deriveCard(values, 1, 5, 5, 40).returnUnits);
  }
}
BENCHMARK(BM_DeriveCards)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
