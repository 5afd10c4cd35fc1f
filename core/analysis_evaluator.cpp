#include "core/analysis_evaluator.h"

#include <bit>

#include "core/pay_table.h"

namespace naipera::core {

namespace {

// One bit at the lowest position of each of the thirteen rank counts.
constexpr std::uint64_t kLowBits = 0x1111111111111ull;
// Ace, 10, jack, queen and king: the ace-high straight.
constexpr std::uint64_t kAceHigh = (1ull << 0) | (1ull << 36) | (1ull << 40) | (1ull << 44) | (1ull << 48);

// The rank value of the single pair: the rank, aces counted 15.
int pairValueOf(std::uint64_t counts) {
  const std::uint64_t pairBit = (counts >> 1) & ~counts & kLowBits;
  const int rank = std::countr_zero(pairBit) / 4 + 1;
  return rank == 1 ? 15 : rank;
}

constexpr std::array<int, kOutcomeCount> kCategory{1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10};

AmountTable buildAmounts() {
  AmountTable amounts{};
  for (int o = 0; o < kOutcomeCount; ++o) {
    const auto outcome = static_cast<Outcome>(o);
    // Any pair value on the right side of the threshold stands for its class.
    const std::int64_t pairValue = outcome == Outcome::HighPair  ? kPaidPairFrom
                                   : outcome == Outcome::LowPair ? kPaidPairFrom - 1
                                                                 : 0;
    const PayRow* row = payRowFor(categoryOf(outcome), pairValue);
    for (int bet = 1; bet <= kBetCount; ++bet) {
      amounts[static_cast<std::size_t>(bet - 1)][static_cast<std::size_t>(o)] =
          row ? row->bets[static_cast<std::size_t>(bet - 1)].amount : 0;
    }
  }
  return amounts;
}

}  // namespace

std::string_view outcomeKey(Outcome outcome) {
  static constexpr std::array<std::string_view, kOutcomeCount> kKeys{
      "nothing", "low-pair", "high-pair", "two-pairs", "trio",          "straight",
      "flush",   "full",     "poker",     "straight-flush", "royal-flush"};
  return kKeys[static_cast<std::size_t>(outcome)];
}

int categoryOf(Outcome outcome) { return kCategory[static_cast<std::size_t>(outcome)]; }

const AmountTable& outcomeAmounts() {
  static const AmountTable amounts = buildAmounts();
  return amounts;
}

int outcomeAmount(Outcome outcome, int bet) {
  return static_cast<int>(outcomeAmounts()[static_cast<std::size_t>(bet - 1)][static_cast<std::size_t>(outcome)]);
}

namespace {

// The facts that decide an outcome, one bit each, as a key into a table of
// outcomes: classifying then takes no branch, which matters when it runs for
// a million draws in a row whose outcomes follow no pattern.
enum Fact : unsigned {
  kFour = 1, kThree = 2, kPair = 4, kTwoGroups = 8, kHighPair = 16, kFlush = 32, kStraight = 64, kAceHighRanks = 128,
};

// Aces, jacks, queens and kings: the ranks of a paid pair.
constexpr std::uint64_t kPaidPairRanks = (1ull << 0) | (1ull << 40) | (1ull << 44) | (1ull << 48);

constexpr Outcome outcomeOfFacts(unsigned facts) {
  if (facts & kFour) return Outcome::Poker;
  if ((facts & kThree) && (facts & kTwoGroups)) return Outcome::Full;
  if (facts & kThree) return Outcome::Trio;
  if (facts & kTwoGroups) return Outcome::TwoPairs;
  if (facts & kPair) return (facts & kHighPair) ? Outcome::HighPair : Outcome::LowPair;
  if ((facts & kStraight) && (facts & kFlush)) {
    return (facts & kAceHighRanks) ? Outcome::RoyalFlush : Outcome::StraightFlush;
  }
  if (facts & kFlush) return Outcome::Flush;
  if (facts & kStraight) return Outcome::Straight;
  return Outcome::Nothing;
}

constexpr auto kOutcomeOfFacts = [] {
  std::array<Outcome, 256> table{};
  for (unsigned facts = 0; facts < table.size(); ++facts) table[facts] = outcomeOfFacts(facts);
  return table;
}();

}  // namespace

Outcome classify(HandWords hand) {
  const std::uint64_t counts = hand.rankCounts;
  const std::uint64_t twosOrMore = counts >> 1 & kLowBits;  // a count of 2 or 3 (4 is caught on its own)
  const std::uint64_t lowest = counts & (~counts + 1);
  const unsigned facts = ((counts >> 2 & kLowBits) != 0 ? kFour : 0u) |
                         ((counts & counts >> 1 & kLowBits) != 0 ? kThree : 0u) |
                         (twosOrMore != 0 ? kPair : 0u) |
                         ((twosOrMore & (twosOrMore - 1)) != 0 ? kTwoGroups : 0u) |
                         ((twosOrMore & kPaidPairRanks) != 0 ? kHighPair : 0u) |
                         ((hand.suits & (hand.suits - 1)) == 0 ? kFlush : 0u) |
                         (counts == lowest * 0x11111ull || counts == kAceHigh ? kStraight : 0u) |
                         (counts == kAceHigh ? kAceHighRanks : 0u);
  return kOutcomeOfFacts[facts];
}

Outcome classifyCards(const std::array<int, 5>& cardIndexes) {
  HandWords words;
  for (int card : cardIndexes) words = addCard(words, card);
  return classify(words);
}

ChainValue chainValueOf(const std::array<int, 5>& cardIndexes) {
  HandWords words;
  for (int card : cardIndexes) words = addCard(words, card);
  const Outcome outcome = classify(words);
  const bool pair = outcome == Outcome::LowPair || outcome == Outcome::HighPair;
  return {categoryOf(outcome), pair ? pairValueOf(words.rankCounts) : 0};
}

}  // namespace naipera::core
