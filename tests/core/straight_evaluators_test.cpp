/*
 * Checks the straight, straight flush and royal flush evaluators by writing ranks and suits into a
 * FieldStore and reading back the outcome fields. The straight evaluator also accepts some
 * two-pair and trio hands, so its main test compares it with a list of shapes built here, then
 * runs the whole chain to see that the final category is right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "core/field_store.h"
#include "core/hand_evaluation.h"
#include "tests/core/test_hands.h"

namespace naipera::core {
namespace {

using testing::describeHand;
using testing::Ranks;
using testing::Suits;
using testing::writeHand;

// Runs one evaluator on a fresh store and tells whether it wrote an outcome, by seeing if the
// marker text is still there. Both fields must change or neither. When nothing fires, total
// receives the marker.
bool fires(void (*evaluator)(TableFields&), const Ranks& ranks, const Suits& suits, std::string* total = nullptr) {
  FieldStore fields;
  fields.setText(Field::PlayerHand, "untouched");
  fields.setText(Field::PlayTotal, "untouched");
  writeHand(fields, ranks, suits);
  evaluator(fields);
  if (total != nullptr) *total = fields.text(Field::PlayTotal);
  const bool wroteHand = fields.text(Field::PlayerHand) != "untouched";
  EXPECT_EQ(wroteHand, fields.text(Field::PlayTotal) != "untouched") << "wrote only part of its outcome";
  return wroteHand;
}

// The rank multisets that membership plus sum admit, besides the straights.
std::set<Ranks> shapesThatPass() {
  // Offsets from a lowest rank s. Each row stays within 0 to 4 and sums to 10, so the ranks lie in
  // s to s+4 and sum to 5s+10, as a straight's do: for s = 3, {0, 0, 3, 3, 4} becomes 3, 3, 6, 6,
  // 7 with sum 25. One pair alone cannot pass, since swapping one rank of a straight for another
  // changes the sum.
  const std::array<Ranks, 11> offsets{{
      {0, 1, 2, 3, 4},                                                            // straight
      {0, 0, 2, 4, 4}, {0, 0, 3, 3, 4}, {0, 1, 1, 4, 4}, {0, 2, 2, 3, 3}, {1, 1, 2, 2, 4}, {1, 1, 2, 3, 3},  // two pairs
      {0, 1, 3, 3, 3}, {0, 2, 2, 2, 4}, {1, 1, 1, 3, 4}, {1, 2, 2, 2, 3},                                   // trio
  }};
  std::set<Ranks> shapes;
  for (int s = 1; s <= 9; ++s) {
    for (Ranks shape : offsets) {
      for (int& rank : shape) rank += s;
      shapes.insert(shape);
    }
  }
  // The ace counts as 1 here, so these five are listed apart; each sums to 47.
  for (const Ranks& aceHigh : {Ranks{1, 10, 11, 12, 13}, Ranks{1, 10, 10, 13, 13}, Ranks{1, 11, 11, 12, 12},
                               Ranks{1, 10, 12, 12, 12}, Ranks{1, 11, 11, 11, 13}}) {
    shapes.insert(aceHigh);
  }
  return shapes;
}

// Holds only for hands from shapesThatPass: whatever is neither a trio nor two pairs is taken for
// a straight.
const char* trueCategory(const Ranks& ranks) {
  std::array<int, 14> count{};
  for (int rank : ranks) ++count[static_cast<std::size_t>(rank)];
  const int largest = *std::max_element(count.begin(), count.end());
  const auto pairs = std::count(count.begin(), count.end(), 2);
  if (largest == 3) return "4";
  if (pairs == 2) return "3";
  return "5";
}

// Over every multiset of five ranks a deck can deal, EvalStraight fires
// exactly for the straights and the listed two-pairs and trio shapes, in
// every order of the cards; the chain then gives those their true category.
TEST(EvalStraight, LetsThroughExactlyTheStraightsAndTheirLookAlikes) {
  const std::set<Ranks> expected = shapesThatPass();
  ASSERT_EQ(expected.size(), 9u * 11u + 5u);
  int passed = 0;
  Ranks r{};
  // Each rank starts at the one before it, so every multiset comes up once and already sorted. The
  // sorted start also lets next_permutation reach every order: 120 for a straight, 30 for two
  // pairs, 20 for a trio.
  for (r[0] = 1; r[0] <= 13; ++r[0])
    for (r[1] = r[0]; r[1] <= 13; ++r[1])
      for (r[2] = r[1]; r[2] <= 13; ++r[2])
        for (r[3] = r[2]; r[3] <= 13; ++r[3])
          for (r[4] = r[3]; r[4] <= 13; ++r[4]) {
            if (r[0] == r[4]) continue;  // five of a kind: not in one deck
            const bool shouldPass = expected.count(r) != 0;
            Ranks order = r;
            do {
              // Worked out anew for each order, so that no card appears twice and no flush changes
              // the category.
              const Suits suits = testing::suitsByRepeat(order);
              std::string total;
              ASSERT_EQ(fires(EvalStraight, order, suits, &total), shouldPass) << describeHand(order);
              if (!shouldPass) break;  // one order suffices to show a rejection
              // Alone, the evaluator calls even the two pairs and trios a straight; the chain run
              // below must put them right.
              EXPECT_EQ(total, "5") << describeHand(order);
              FieldStore fields;
              writeHand(fields, order, suits);
              RunEvaluationChain(fields);
              EXPECT_EQ(fields.text(Field::PlayTotal), trueCategory(order)) << describeHand(order);
            } while (std::next_permutation(order.begin(), order.end()));
            passed += shouldPass ? 1 : 0;
          }
  // Catches a listed shape that the loops never reach.
  EXPECT_EQ(passed, static_cast<int>(expected.size()));
}

TEST(EvalStraight, DescribesTheStraight) {
  FieldStore fields;
  writeHand(fields, {5, 3, 4, 2, 1}, {1, 2, 3, 4, 1});
  EvalStraight(fields);
  EXPECT_EQ(fields.text(Field::PlayerHand), "Tienes escalera sucia");
  EXPECT_EQ(fields.text(Field::PlayTotal), "5");
}

// A royal flush must fire both evaluators, 9 from the one and 10 from the other, so its rows have
// both flags set.
TEST(StraightFlushes, FireOnlyForStraightsOfOneSuit) {
  struct Case {
    Ranks ranks;
    Suits suits;
    bool straightFlush;
    bool royalFlush;
  };
  const Case cases[] = {
      {{5, 3, 1, 4, 2}, {1, 1, 1, 1, 1}, true, false},         // ace-low, clubs, any order
      {{6, 7, 8, 9, 10}, {4, 4, 4, 4, 4}, true, false},        // spades
      {{7, 8, 9, 10, 11}, {1, 1, 1, 1, 1}, true, false},
      {{13, 9, 12, 10, 11}, {3, 3, 3, 3, 3}, true, false},     // 9 to king, hearts
      {{13, 1, 12, 11, 10}, {2, 2, 2, 2, 2}, true, true},      // royal, diamonds
      {{10, 11, 12, 13, 1}, {4, 4, 4, 4, 4}, true, true},
      {{4, 5, 6, 7, 8}, {3, 3, 3, 3, 4}, false, false},        // one spade among hearts
      {{10, 11, 12, 13, 1}, {1, 1, 1, 1, 2}, false, false},
      {{11, 12, 13, 1, 2}, {2, 2, 2, 2, 2}, false, false},     // wrap-around flush
      {{2, 4, 6, 8, 10}, {1, 1, 1, 1, 1}, false, false},
      {{3, 3, 6, 6, 7}, {1, 2, 1, 2, 1}, false, false},
  };
  for (const auto& c : cases) {
    std::string total;
    EXPECT_EQ(fires(EvalStraightFlush, c.ranks, c.suits, &total), c.straightFlush) << describeHand(c.ranks);
    // Without a firing, total holds only the marker, so the number is compared just where one is
    // expected.
    if (c.straightFlush) {
      EXPECT_EQ(total, "9");
    }
    EXPECT_EQ(fires(EvalRoyalFlush, c.ranks, c.suits, &total), c.royalFlush) << describeHand(c.ranks);
    if (c.royalFlush) {
      EXPECT_EQ(total, "10");
    }
  }
}

}  // namespace
}  // namespace naipera::core
