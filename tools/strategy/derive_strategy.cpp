// naipera-derive-strategy <file.cpp>: derives the strategy cards of the
// machine (bets 1 to 4, and bet 5) from the exact odds and writes them as the
// source core/strategy_card_data.cpp, with the exact return of each card and
// of the best play. The result depends on nothing but the pay table and the
// patterns: run it again to check the committed file.
// With --losses it also prints, for each line, the percentage points that the
// hands it decides lose against their best play.

#include <cstdio>
#include <string>

#include "core/dealt_families.h"
#include "tools/strategy/card_derivation.h"

int main(int argc, char** argv) {
  const bool losses = argc == 3 && std::string(argv[2]) == "--losses";
  if (argc != 2 && !losses) {
    std::fprintf(stderr, "uso: naipera-derive-strategy <fichero.cpp> [--losses]\n");
    return 2;
  }
  using namespace naipera;
  constexpr int kMaxLines = 40;
  const tools::PatternValues values({1, 5}, 2);
  const std::array<core::StrategyCard, 2> cards{tools::deriveCard(values, 0, 1, 4, kMaxLines),
                                                tools::deriveCard(values, 1, 5, 5, kMaxLines)};
  for (const core::StrategyCard& card : cards) {
    std::fprintf(stderr, "bets %d-%d: %zu lines, return %.6f, perfect %.6f, loss %.6f\n", card.firstBet, card.lastBet,
                 card.lines.size(), card.returnPercent(), card.perfectPercent(), card.lossPoints());
  }
  // --losses: what the hands of each line lose against the best play.
  if (losses) {
    for (std::size_t which = 0; which < 2; ++which) {
      const auto loss = tools::lossByLine(values, which, cards[which]);
      for (std::size_t i = 0; i < loss.size(); ++i) {
        std::fprintf(
            stderr, "%zu %zu %-10s %.6f\n", which, i,
            std::string(core::strategyPatterns()[static_cast<std::size_t>(cards[which].lines[i])].code).c_str(),
            core::returnPercentOfUnits(loss[i], cards[which].firstBet).toDouble());
      }
    }
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  const std::string text = tools::cardSource(cards);
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fclose(out) == 0 && written ? 0 : 1;
}
