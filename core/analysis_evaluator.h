#pragma once
// A fast evaluator for analysing hands: it gives the outcome of any five cards
// with a few bit operations, so that the odds of every choice of cards to
// change can be counted over millions of draws. The census proves it equal to
// the table's evaluation chain and payout on every hand of the deck.

#include <array>
#include <cstdint>
#include <string_view>

namespace naipera::core {

// What a final hand is worth, from the lowest to the highest. A pair is split
// in two because only a pair of jacks or better is paid.
enum class Outcome : std::uint8_t {
  Nothing, LowPair, HighPair, TwoPairs, Trio, Straight, Flush, Full, Poker, StraightFlush, RoyalFlush,
};
inline constexpr int kOutcomeCount = 11;
inline constexpr int kBetCount = 5;

// A short fixed name of each outcome for tools and files: "nothing",
// "low-pair", "high-pair", ..., "royal-flush".
std::string_view outcomeKey(Outcome outcome);

// The HandCategory code (PlayTotal) the chain writes for the outcome.
int categoryOf(Outcome outcome);

// Credits that the pay table returns for the outcome at bet 1..5.
int outcomeAmount(Outcome outcome, int bet);
// The same for every outcome and bet: [bet - 1][outcome].
using AmountTable = std::array<std::array<std::int64_t, kOutcomeCount>, kBetCount>;
const AmountTable& outcomeAmounts();

// Cards are CardIndex 1..52. A hand in progress is kept as two words that
// adding a card only ORs or adds to: four bits per rank counting its cards,
// and one bit per suit present.
struct HandWords {
  std::uint64_t rankCounts = 0;
  unsigned suits = 0;
};

constexpr HandWords addCard(HandWords words, int cardIndex) {
  const int c = cardIndex - 1;
  return {words.rankCounts + (std::uint64_t{1} << (4 * (c % 13))), words.suits | (1u << (c / 13))};
}

// The outcome of a hand of exactly five different cards.
Outcome classify(HandWords hand);
Outcome classifyCards(const std::array<int, 5>& cardIndexes);

// The category code and, for a pair, its rank value as the chain writes them
// (aces 15); the pair value is 0 for other categories.
struct ChainValue {
  int category = 0;
  int pairValue = 0;
};
ChainValue chainValueOf(const std::array<int, 5>& cardIndexes);

}  // namespace naipera::core
