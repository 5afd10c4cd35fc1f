// hand-census: classifies every five-card hand with the evaluation chain and
// prints how many fall in each category.

#include <chrono>
#include <cstdio>

#include "core/field_store.h"
#include "core/hand_census.h"
#include "core/hand_evaluation.h"

int main() {
  using namespace naipera::core;
  FieldStore fields;
  const auto start = std::chrono::steady_clock::now();
  const CensusCounts counts = runCensus(fields, [&fields] { RunEvaluationChain(fields); });
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  for (std::size_t code = 1; code < counts.byCategory.size(); ++code) {
    std::printf("%zu %lld\n", code, static_cast<long long>(counts.byCategory[code]));
  }
  if (counts.byCategory[0] != 0) std::printf("unclassified %lld\n", static_cast<long long>(counts.byCategory[0]));
  std::printf("pairs-paid %lld\n", static_cast<long long>(counts.pairsPaid));
  std::printf("seconds %.2f\n", elapsed.count());
  return 0;
}
