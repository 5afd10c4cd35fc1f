/*
 * Checks the card numbering from 1 to 52 in both directions, and the Spanish names built on it.
 */
#include "core/cards.h"

#include <gtest/gtest.h>

namespace naipera::core {
namespace {

TEST(Cards, IndexMapsToRankAndSuit) {
  struct Case {
    int index, rank, suit;
  };
  // Thirteen cards to a suit: 27 is 2 * 13 + 1, so rank 1 of suit 3. Most cases sit where a suit
  // begins or ends.
  const Case cases[] = {{1, 1, 1}, {13, 13, 1}, {14, 1, 2}, {26, 13, 2}, {27, 1, 3}, {40, 1, 4}, {52, 13, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(cardRank(c.index), c.rank) << c.index;
    EXPECT_EQ(cardSuit(c.index), c.suit) << c.index;
    EXPECT_EQ(cardIndexOf(c.rank, c.suit), c.index);
  }
}

TEST(Cards, SpanishNames) {
  EXPECT_EQ(spanishCardName(1), "As de tréboles");
  EXPECT_EQ(spanishCardName(23), "10 de diamantes");
  EXPECT_EQ(spanishCardName(38), "Reina de corazones");
  EXPECT_EQ(spanishCardName(52), "Rey de picas");
  EXPECT_EQ(spanishCardName(50), "Jota de picas");
  // Index 0 is no card and gives an empty name.
  EXPECT_EQ(spanishCardName(0), "");
}

}  // namespace
}  // namespace naipera::core
