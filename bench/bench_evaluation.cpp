// The evaluation chain and payout of one hand, and the census rate over all
// 2,598,960 hands.

#include <benchmark/benchmark.h>

#include <array>

#include "core/field_store.h"
#include "core/hand_census.h"
#include "core/hand_evaluation.h"
#include "core/number_text.h"
#include "core/payout.h"

namespace {

using naipera::core::Field;
using naipera::core::FieldStore;

struct NoEffects final : naipera::core::WinEffects {
  void startSmallWin() override {}
  void startBigWin() override {}
};

struct BenchHand {
  std::array<int, 5> ranks;
  std::array<int, 5> suits;
};

// Nothing, a pair of jacks, two pairs, a straight, a flush, a full, a royal flush.
constexpr std::array<BenchHand, 7> kHands{{
    {{2, 5, 9, 12, 7}, {1, 2, 3, 4, 1}},
    {{11, 3, 8, 11, 5}, {1, 1, 2, 2, 3}},
    {{3, 3, 6, 6, 7}, {1, 2, 1, 2, 1}},
    {{13, 1, 12, 11, 10}, {1, 2, 3, 4, 1}},
    {{2, 9, 4, 13, 7}, {3, 3, 3, 3, 3}},
    {{9, 4, 9, 4, 4}, {1, 1, 2, 2, 3}},
    {{12, 1, 10, 13, 11}, {2, 2, 2, 2, 2}},
}};

void writeHand(FieldStore& fields, const BenchHand& hand) {
  for (int p = 1; p <= 5; ++p) {
    fields.setText(naipera::core::rankField(p), naipera::core::textFromNumber(hand.ranks[static_cast<std::size_t>(p - 1)]));
    fields.setText(naipera::core::suitField(p), naipera::core::textFromNumber(hand.suits[static_cast<std::size_t>(p - 1)]));
  }
}

void BM_ChainAndPayout(benchmark::State& state) {
  FieldStore fields;
  NoEffects effects;
  writeHand(fields, kHands[static_cast<std::size_t>(state.range(0))]);
  fields.setText(Field::TextBet, "5");
  for (auto _ : state) {
    naipera::core::RunEvaluationChain(fields);
    naipera::core::PayByBetText(fields, effects);
    benchmark::DoNotOptimize(fields.text(Field::PlayerMoney).data());
  }
  state.SetLabel(fields.text(Field::PlayerHand));
}
BENCHMARK(BM_ChainAndPayout)->DenseRange(0, static_cast<int>(kHands.size()) - 1);

void BM_Census(benchmark::State& state) {
  for (auto _ : state) {
    FieldStore fields;
    // Not const: Google Benchmark only takes a value it may treat as changed.
    auto counts =
        naipera::core::runCensus(fields, [&fields] { naipera::core::RunEvaluationChain(fields); });
    benchmark::DoNotOptimize(counts.hands);
    state.SetItemsProcessed(state.items_processed() + counts.hands);
  }
  state.counters["hands_per_second"] =
      benchmark::Counter(static_cast<double>(state.items_processed()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Census)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
