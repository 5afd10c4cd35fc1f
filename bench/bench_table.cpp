// The table's own work: a shuffle (with the system clock and with a clock that
// stands still), and a whole hand from the bet to the paid draw on the real
// table window, headless.

#include <benchmark/benchmark.h>

#include "core/shuffle.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "ui/table_form.h"

namespace {

using namespace naipera;

void BM_ShuffleSystemClock(benchmark::State& state) {
  core::ClockSeededRandom random(core::systemClockMicros);
  core::Deck deck;
  for (auto _ : state) {
    core::shuffleDeck(deck, random);
    benchmark::DoNotOptimize(deck.order.data());
  }
}
BENCHMARK(BM_ShuffleSystemClock);

void BM_ShuffleFrozenClock(benchmark::State& state) {
  core::ClockSeededRandom random([] { return std::uint64_t{42}; });
  core::Deck deck;
  for (auto _ : state) {
    core::shuffleDeck(deck, random);
    benchmark::DoNotOptimize(deck.order.data());
  }
}
BENCHMARK(BM_ShuffleFrozenClock);

struct Table {
  platform::headless::HeadlessBackend backend;
  platform::Application app{backend};
  platform::FormSlot<ui::TableForm> slot{app, [this] { return std::make_unique<ui::TableForm>(app, ui::TableServices{}); }};
  Table() {
    backend.attach(app);
    slot.show();
  }
};

// Bet, deal, mark two cards, draw (identification, evaluation, payout), next hand.
void BM_WholeHand(benchmark::State& state) {
  Table t;
  ui::TableForm& table = *t.slot.peek();
  for (auto _ : state) {
    table.controlsForTests().PlayerMoney.setText("100");
    table.controlsForTests().Bet(1).click();
    table.controlsForTests().cmd2.click();
    table.controlsForTests().Change(2).click();
    table.controlsForTests().Change(4).click();
    table.controlsForTests().cmd3.click();
    table.controlsForTests().cmd1.click();
  }
}
BENCHMARK(BM_WholeHand);

// The draw alone: swap, identification, the evaluation chain and the payout.
void BM_DrawHandler(benchmark::State& state) {
  Table t;
  ui::TableForm& table = *t.slot.peek();
  for (auto _ : state) {
    state.PauseTiming();
    table.controlsForTests().PlayerMoney.setText("100");
    table.controlsForTests().cmd1.click();
    table.controlsForTests().Bet(1).click();
    table.controlsForTests().cmd2.click();
    table.controlsForTests().Change(3).click();
    state.ResumeTiming();
    table.controlsForTests().cmd3.click();
  }
}
BENCHMARK(BM_DrawHandler);

}  // namespace
