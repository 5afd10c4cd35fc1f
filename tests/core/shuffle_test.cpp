/*
 * Checks shuffling and dealing on a Deck whose cards lie in slots 1 to 52 of order. The clock
 * handed to the generator can be real, frozen or counted, and dealing walks order through
 * dealIndex, so the deal tests shuffle first.
 */
#include "core/shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>

namespace naipera::core {
namespace {

// Sorts a copy of the slots from 1 on, so a repeated card fails as surely as a missing one.
void expectPermutation(const Deck& deck) {
  std::vector<int> cards(deck.order.begin() + 1, deck.order.end());
  std::sort(cards.begin(), cards.end());
  std::vector<int> expected(52);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(cards, expected);
}

TEST(Shuffle, GivesPermutationAndResetsDealIndex) {
  ClockSeededRandom random(systemClockMicros);
  Deck deck;
  // A start other than 1, so that the check below proves the shuffle sets it back.
  deck.dealIndex = 11;
  shuffleDeck(deck, random);
  expectPermutation(deck);
  EXPECT_EQ(deck.dealIndex, 1);
  for (int card = 1; card <= 52; ++card) EXPECT_EQ(deck.used[static_cast<std::size_t>(card)], 1);
}

TEST(Shuffle, FrozenClockStillEndsWithPermutationsThatDiffer) {
  ClockSeededRandom random([] { return std::uint64_t{42}; });
  Deck first;
  shuffleDeck(first, random);
  expectPermutation(first);
  Deck second;
  // With the clock stuck, only state the generator carries over from the first shuffle can change
  // the order.
  shuffleDeck(second, random);
  expectPermutation(second);
  EXPECT_NE(first.order, second.order);
}

TEST(Shuffle, SameClockSequenceGivesSameOrder) {
  // The clock is the only source of variation: two generators fed the same
  // readings shuffle alike.
  std::uint64_t t1 = 1000, t2 = 1000;
  ClockSeededRandom a([&] { return t1++; });
  ClockSeededRandom b([&] { return t2++; });
  Deck da, db;
  shuffleDeck(da, a);
  shuffleDeck(db, b);
  EXPECT_EQ(da.order, db.order);
}

TEST(Shuffle, EveryCardReachesEveryPositionOverManyShuffles) {
  ClockSeededRandom random([] { return std::uint64_t{7}; });
  std::set<int> seenAtFirst, seenAtLast;
  Deck deck;
  // With even odds a card would miss a given slot in all 3000 shuffles with chance (51/52)^3000,
  // under 1 in 10^24.
  for (int i = 0; i < 3000; ++i) {
    shuffleDeck(deck, random);
    seenAtFirst.insert(deck.order[1]);
    seenAtLast.insert(deck.order[52]);
  }
  EXPECT_EQ(seenAtFirst.size(), 52u);
  EXPECT_EQ(seenAtLast.size(), 52u);
}

TEST(Deal, TakesDeckPositionsInOrderAndWrapsAfterTheDeck) {
  ClockSeededRandom random(systemClockMicros);
  Deck deck;
  shuffleDeck(deck, random);
  for (int position = 1; position <= 10; ++position) {
    EXPECT_EQ(takeNextCard(deck), deck.order[static_cast<std::size_t>(position)]);
  }
  EXPECT_EQ(deck.dealIndex, 11);
  // 53 is one past the last slot, so the next take must read slot 1 and leave 2.
  deck.dealIndex = 53;
  EXPECT_EQ(takeNextCard(deck), deck.order[1]);
  EXPECT_EQ(deck.dealIndex, 2);
}

TEST(Deal, TheHandAsDealtIsKnownOnlyOnceFiveCardsAreOut) {
  ClockSeededRandom random(systemClockMicros);
  Deck deck;
  shuffleDeck(deck, random);
  std::array<int, 5> taken{};
  for (std::size_t i = 0; i < taken.size(); ++i) {
    // Asked before each take, so it covers 0 to 4 cards out.
    EXPECT_FALSE(dealtHand(deck).has_value()) << "after " << i << " cards";
    taken[i] = takeNextCard(deck);
  }
  EXPECT_EQ(dealtHand(deck), taken);
  // The replacements dealt after them change nothing.
  for (int n = 0; n < 5; ++n) takeNextCard(deck);
  EXPECT_EQ(dealtHand(deck), taken);
  shuffleDeck(deck, random);
  EXPECT_FALSE(dealtHand(deck).has_value()) << "a new shuffle";
}

}  // namespace
}  // namespace naipera::core
