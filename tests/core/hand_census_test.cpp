#include "core/hand_census.h"

#include <gtest/gtest.h>

#include <array>

#include "core/cards.h"
#include "core/field_store.h"
#include "core/number_text.h"

namespace naipera::core {
namespace {

// The census must hand the chain every hand once: hands come in strictly
// increasing order of their card indices, five different cards each.
TEST(HandCensus, VisitsEveryHandOnceAndCountsWhatTheChainWrites) {
  FieldStore fields;
  std::array<int, 5> previous{};
  long long visited = 0;
  long long outOfOrder = 0;
  const CensusCounts counts = runCensus(fields, [&] {
    std::array<int, 5> hand{};
    for (int p = 1; p <= 5; ++p) {
      const auto rank = static_cast<int>(numberFromText(fields.text(rankField(p))));
      const auto suit = static_cast<int>(numberFromText(fields.text(suitField(p))));
      hand[static_cast<std::size_t>(p - 1)] = cardIndexOf(rank, suit);
    }
    const bool increasing = hand[0] < hand[1] && hand[1] < hand[2] && hand[2] < hand[3] && hand[3] < hand[4];
    if (!increasing || (visited > 0 && !(previous < hand))) ++outOfOrder;
    previous = hand;
    ++visited;
    // Something the counting can be checked on: aces in position 1 as pairs of
    // value 15, kings as category 7, the rest as text the census cannot read.
    const int first = cardRank(hand[0]);
    fields.setText(Field::PlayTotal, first == 1 ? "2" : first == 13 ? "7" : "07");
    if (first == 1) fields.setText(Field::PlayTotal2, "15");
  });
  EXPECT_EQ(visited, 2598960);
  EXPECT_EQ(counts.hands, 2598960);
  EXPECT_EQ(outOfOrder, 0);
  EXPECT_EQ(counts.byCategory[2], counts.pairsPaid);
  EXPECT_GT(counts.byCategory[2], 0);
  EXPECT_GT(counts.byCategory[7], 0);
  EXPECT_EQ(counts.byCategory[0] + counts.byCategory[2] + counts.byCategory[7], 2598960);
}

}  // namespace
}  // namespace naipera::core
