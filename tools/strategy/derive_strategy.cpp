// naipera-derive-strategy <file.cpp>: derives the strategy cards of the
// machine (bets 1 to 4, and bet 5) from the exact odds and writes them as the
// source core/strategy_card_data.cpp, with the exact return of each card and
// of the best play. The result depends on nothing but the pay table and the
// patterns: run it again to check the committed file.

#include <cstdio>
#include <cstdlib>

#include "tools/strategy/card_derivation.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: naipera-derive-strategy <fichero.cpp>\n");
    return 2;
  }
  using namespace naipera;
  const int kMaxLines = std::getenv("LINES") ? std::atoi(std::getenv("LINES")) : 40;
  const tools::PatternValues values({1, 5}, 2);
  const std::array<core::StrategyCard, 2> cards{tools::deriveCard(values, 0, 1, 4, kMaxLines),
                                                tools::deriveCard(values, 1, 5, 5, kMaxLines)};
  for (const core::StrategyCard& card : cards) {
    std::fprintf(stderr, "bets %d-%d: %zu lines, return %.6f, perfect %.6f, loss %.6f\n", card.firstBet, card.lastBet,
                 card.lines.size(), card.returnPercent(), card.perfectPercent(), card.lossPoints());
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
