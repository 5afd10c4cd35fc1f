// How soon "Análisis" answers: a deal (every choice of a new hand counted and
// listed) and a mark (the highlight moved), on the whole program, headless and
// with the real Qt widgets on the offscreen platform, the window's layout and
// painting included. The first hand of a process also counts the engine's
// tables once (docs/odds.md), which the window does as it opens: the
// first-deal case measures a first deal with the window open.

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/cards.h"
#include "platform/application.h"
#include "platform/headless/headless_backend.h"
#include "platform/qt/qt_backend.h"
#include "ui/program.h"

namespace {

using namespace naipera;

// The program with the table and "Análisis" open, on either backend.
template <class Backend>
struct Open {
  Backend backend;
  platform::Application app{backend};
  std::unique_ptr<ui::Program> program;
  int hand = 0;

  template <class... Args>
  explicit Open(Args&&... args) : backend(std::forward<Args>(args)...) {
    backend.attach(app);
    program = std::make_unique<ui::Program>(app, ui::TableServices{});
    program->Form1.show();
    program->showWindow(ui::TableWindow::frmAnalysis);
  }
  ui::TableForm& table() { return program->Form1.get(); }

  void settle() {
    if constexpr (std::is_same_v<Backend, platform::qt::QtBackend>) QApplication::processEvents();
  }
  // Bets and stacks the next of a run of different hands; the deal is left to the caller.
  void betAndStack() {
    table().controlsForTests().Bet(5).click();
    ++hand;
    for (std::size_t p = 0; p < 10; ++p) {
      table().deck().order[p + 1] = static_cast<int>((p * 5 + static_cast<std::size_t>(hand) * 7) % 52) + 1;
    }
  }
  void finishHand() {
    table().controlsForTests().cmd3.click();
    table().controlsForTests().cmd1.click();
    table().controlsForTests().PlayerMoney.setText("100");
    settle();
  }
};

QPixmap whitePicture(const platform::Picture& p) {
  QPixmap pixmap(p.width, p.height);
  pixmap.fill(Qt::white);
  return pixmap;
}

// The first deal of a process, the engine's tables counted with it: one run,
// registered first so that it runs before any other case counted a hand.
void BM_AnalysisFirstDeal(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Open<platform::headless::HeadlessBackend> open;
    open.betAndStack();
    state.ResumeTiming();
    open.table().controlsForTests().cmd2.click();
  }
}
BENCHMARK(BM_AnalysisFirstDeal)->Unit(benchmark::kMillisecond)->Iterations(1);

template <class Backend, class... Args>
void dealBench(benchmark::State& state, Args... args) {
  Open<Backend> open(args...);
  for (auto _ : state) {
    state.PauseTiming();
    open.betAndStack();
    open.settle();
    state.ResumeTiming();
    open.table().controlsForTests().cmd2.click();
    open.settle();
    state.PauseTiming();
    open.finishHand();
    state.ResumeTiming();
  }
}

template <class Backend, class... Args>
void markBench(benchmark::State& state, Args... args) {
  Open<Backend> open(args...);
  open.betAndStack();
  open.table().controlsForTests().cmd2.click();
  open.settle();
  int position = 1;
  for (auto _ : state) {
    // One mark, then its undoing on the next round: each is one answer.
    auto& t = open.table();
    if (t.controlsForTests().Player(position).borderStyle() == 1) {
      t.controlsForTests().NewChange(position).click();
    } else {
      t.controlsForTests().Change(position).click();
    }
    open.settle();
    position = position % 4 + 1;
  }
}

void BM_AnalysisDealHeadless(benchmark::State& state) { dealBench<platform::headless::HeadlessBackend>(state); }
BENCHMARK(BM_AnalysisDealHeadless)->Unit(benchmark::kMillisecond);

void BM_AnalysisMarkHeadless(benchmark::State& state) { markBench<platform::headless::HeadlessBackend>(state); }
BENCHMARK(BM_AnalysisMarkHeadless)->Unit(benchmark::kMillisecond);

void BM_AnalysisDealQt(benchmark::State& state) { dealBench<platform::qt::QtBackend>(state, whitePicture); }
BENCHMARK(BM_AnalysisDealQt)->Unit(benchmark::kMillisecond);

void BM_AnalysisMarkQt(benchmark::State& state) { markBench<platform::qt::QtBackend>(state, whitePicture); }
BENCHMARK(BM_AnalysisMarkQt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
