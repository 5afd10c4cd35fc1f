// hand-census: puts every five-card hand into the rank and suit fields of the
// real table window (headless) and runs the table's evaluation chain on them,
// then prints how many fall in each category. The fast evaluator of the odds
// is held against the chain and the payout on every one of those hands.

#include <chrono>
#include <cstdio>

#include "core/analysis_agreement.h"
#include "core/hand_census.h"
#include "core/hand_evaluation.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/os/standard_output.h"
#include "ui/table_form.h"

int main() {
  using namespace naipera;
  using namespace naipera::core;
  platform::headless::HeadlessBackend backend;
  platform::Application app(backend);
  backend.attach(app);
  platform::FormSlot<ui::TableForm> table(app, [&app] { return std::make_unique<ui::TableForm>(app, ui::TableServices{}); });
  core::TableFields& fields = table.get();
  const auto start = std::chrono::steady_clock::now();
  AnalysisAgreement agreement;
  const CensusCounts counts = runCensus(fields, [&fields, &agreement] {
    RunEvaluationChain(fields);
    agreement.check(fields);
  });
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  for (std::size_t code = 1; code < counts.byCategory.size(); ++code) {
    std::printf("%zu %lld\n", code, static_cast<long long>(counts.byCategory[code]));
  }
  if (counts.byCategory[0] != 0) std::printf("unclassified %lld\n", static_cast<long long>(counts.byCategory[0]));
  std::printf("pairs-paid %lld\n", static_cast<long long>(counts.pairsPaid));
  std::printf("analysis-hands %lld\n", static_cast<long long>(agreement.hands()));
  std::printf("analysis-disagreements %lld\n", static_cast<long long>(agreement.disagreements()));
  if (agreement.disagreements() != 0) std::printf("first-disagreement %s\n", agreement.firstDisagreement().c_str());
  std::printf("seconds %.2f\n", elapsed.count());
  return platform::os::finishStandardOutput("hand-census", agreement.disagreements() == 0 ? 0 : 1);
}
