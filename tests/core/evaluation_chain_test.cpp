/*
 * Checks how five cards become a hand text, a category from 1 to 10 and, for a single pair, a pair
 * value, through the whole chain and evaluator by evaluator. Each test writes ranks and suits into
 * a FieldStore with writeHand, runs evaluators on it and reads the results back as text. The store
 * is the only state the steps share, so what one step or hand writes stays there until a later one
 * replaces it.
 */
#include <gtest/gtest.h>

#include <array>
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

// The first four cards have four different suits, so a hand with these suits cannot be a flush,
// whatever its ranks.
constexpr Suits kMixed{1, 2, 3, 4, 1};

TEST(EvaluationChain, ClassifiesEveryKindOfHand) {
  struct Case {
    Ranks ranks;
    Suits suits;
    const char* hand;
    const char* total;
  };
  // Texts are compared character by character, double spaces included. A full names the rank held
  // three times: 9, 4, 9, 4, 4 gives 4. Two pairs are named in the order dealt, not by size, so
  // 8's come before 2's in one case and 3's before 6's in the other.
  const Case cases[] = {
      {{2, 5, 9, 12, 7}, kMixed, "No tienes nada", "1"},
      {{11, 12, 13, 1, 2}, kMixed, "No tienes nada", "1"},  // no wrap-around straight
      {{8, 2, 8, 13, 4}, {1, 1, 2, 3, 4}, "Tienes un par de:  8's", "2"},
      {{8, 2, 8, 2, 4}, {1, 1, 2, 2, 4}, "Tienes dos pares de:  8's y 2's", "3"},
      {{3, 3, 6, 6, 7}, {1, 2, 1, 2, 1}, "Tienes dos pares de:  3's y 6's", "3"},  // passes the straight test first
      {{6, 2, 6, 6, 4}, {1, 1, 2, 3, 4}, "Tienes un trio de:  6's", "4"},
      {{13, 11, 1, 11, 11}, {1, 1, 1, 2, 3}, "Tienes un trio de:  11's", "4"},  // passes the straight test first
      {{5, 3, 4, 2, 1}, kMixed, "Tienes escalera sucia", "5"},
      {{13, 1, 12, 11, 10}, kMixed, "Tienes escalera sucia", "5"},
      {{9, 10, 11, 12, 13}, kMixed, "Tienes escalera sucia", "5"},
      {{4, 5, 6, 7, 8}, {3, 3, 3, 3, 4}, "Tienes escalera sucia", "5"},
      {{2, 9, 4, 13, 7}, {3, 3, 3, 3, 3}, "Tienes  Color", "6"},
      {{11, 12, 13, 1, 2}, {2, 2, 2, 2, 2}, "Tienes  Color", "6"},
      {{9, 4, 9, 4, 4}, {1, 1, 2, 2, 3}, "Tienes Full de:  4", "7"},
      {{12, 12, 5, 12, 12}, {1, 2, 1, 3, 4}, "Tienes un poker de:  12", "8"},
      {{8, 4, 6, 7, 5}, {4, 4, 4, 4, 4}, "Tienes escalera de color", "9"},
      {{1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}, "Tienes escalera de color", "9"},
      {{12, 1, 10, 13, 11}, {2, 2, 2, 2, 2}, "Tienes escalera real", "10"},
  };
  for (const auto& c : cases) {
    // A new store per hand keeps a hand the chain missed from passing on the outcome of the hand
    // before it.
    FieldStore fields;
    writeHand(fields, c.ranks, c.suits);
    RunEvaluationChain(fields);
    EXPECT_EQ(fields.text(Field::PlayerHand), c.hand) << describeHand(c.ranks);
    EXPECT_EQ(fields.text(Field::PlayTotal), c.total) << describeHand(c.ranks);
  }
}

// The later evaluators overwrite what the earlier ones of the chain wrote.
TEST(EvaluationChain, StepsFireInTurnForStraightsOfOneSuit) {
  struct Step {
    void (*evaluator)(TableFields&);
    const char* total;
  };
  const Step royal[] = {{EvalNothing, "1"}, {EvalStraight, "5"}, {EvalFlush, "6"}, {EvalStraightFlush, "9"},
                        {EvalRoyalFlush, "10"}};
  FieldStore fields;
  writeHand(fields, {10, 11, 12, 13, 1}, {3, 3, 3, 3, 3});
  // All steps act on one store without a reset, so their order is part of the test: the same hand
  // scores 1, 5, 6, 9 and finally 10, and the last step that writes decides.
  for (const auto& step : royal) {
    step.evaluator(fields);
    EXPECT_EQ(fields.text(Field::PlayTotal), step.total);
  }
  EXPECT_EQ(fields.text(Field::PlayerHand), "Tienes escalera real");
}

TEST(EvaluationChain, KeepsTheLastPairValueAcrossHands) {
  FieldStore fields;
  writeHand(fields, {13, 2, 13, 5, 9});
  RunEvaluationChain(fields);
  EXPECT_EQ(fields.text(Field::PlayTotal2), "13");
  // Four 4s set the total to 8 but leave the pair value at 13 from the kings before; the pair of
  // aces that follows replaces it with 15. PlayTotal2 therefore describes the current hand only
  // while PlayTotal is 2.
  writeHand(fields, {4, 4, 4, 9, 4});
  RunEvaluationChain(fields);
  EXPECT_EQ(fields.text(Field::PlayTotal), "8");
  EXPECT_EQ(fields.text(Field::PlayTotal2), "13");
  writeHand(fields, {1, 6, 8, 1, 3});
  RunEvaluationChain(fields);
  EXPECT_EQ(fields.text(Field::PlayTotal2), "15");
}

// An evaluator whose test fails leaves every field as it was; one whose test
// holds writes its whole outcome and nothing else.
TEST(EvaluationChain, EvaluatorsWriteAllOfTheirOutcomeOrNothing) {
  struct Case {
    const char* name;
    void (*evaluator)(TableFields&);
    Ranks firesOn;
    Suits firesOnSuits;
    Ranks failsOn;
    Suits failsOnSuits;
    bool writesPairValue;
  };
  // The failing hands are near misses: EvalTrio gets a full, EvalPair two pairs, EvalRoyalFlush a
  // straight flush from 9 to 13, and EvalStraightFlush its own ranks in mixed suits.
  const Case cases[] = {
      {"EvalNothing", EvalNothing, {2, 4, 6, 8, 10}, kMixed, {2, 2, 6, 8, 10}, {1, 2, 1, 1, 1}, false},
      {"EvalStraight", EvalStraight, {2, 4, 6, 5, 3}, kMixed, {2, 4, 6, 8, 3}, kMixed, false},
      {"EvalTrio", EvalTrio, {9, 9, 1, 9, 5}, {1, 2, 1, 3, 1}, {9, 9, 1, 9, 1}, {1, 2, 1, 3, 2}, false},
      {"EvalTwoPairs", EvalTwoPairs, {9, 5, 1, 9, 5}, {1, 1, 1, 2, 2}, {9, 5, 1, 9, 9}, {1, 1, 1, 2, 3}, false},
      {"EvalFlush", EvalFlush, {2, 4, 6, 8, 10}, {4, 4, 4, 4, 4}, {2, 4, 6, 8, 10}, {4, 4, 4, 4, 3}, false},
      {"EvalPoker", EvalPoker, {7, 7, 7, 7, 3}, {1, 2, 3, 4, 1}, {7, 7, 7, 3, 3}, {1, 2, 3, 1, 2}, false},
      {"EvalStraightFlush", EvalStraightFlush, {2, 4, 6, 5, 3}, {2, 2, 2, 2, 2}, {2, 4, 6, 5, 3}, kMixed, false},
      {"EvalRoyalFlush", EvalRoyalFlush, {1, 13, 12, 11, 10}, {1, 1, 1, 1, 1}, {9, 13, 12, 11, 10}, {1, 1, 1, 1, 1}, false},
      {"EvalFull", EvalFull, {3, 12, 3, 12, 12}, {1, 1, 2, 2, 3}, {3, 12, 3, 12, 11}, {1, 1, 2, 2, 3}, false},
      {"EvalPair", EvalPair, {3, 12, 3, 11, 1}, {1, 1, 2, 2, 3}, {3, 12, 3, 12, 1}, {1, 1, 2, 2, 3}, true},
  };
  constexpr std::array<Field, 5> kOutcomeAndOthers{Field::PlayerHand, Field::PlayTotal, Field::PlayTotal2,
                                                   Field::PlayerMoney, Field::TextBet};
  for (const auto& c : cases) {
    FieldStore untouched;
    for (Field field : kOutcomeAndOthers) untouched.setText(field, "was");
    writeHand(untouched, c.failsOn, c.failsOnSuits);
    // Copied after the failing hand is written, so both stores hold the same cards and a
    // difference found below comes from the evaluator.
    FieldStore fields = untouched;
    c.evaluator(fields);
    // Goes through the fields by number, so one numbered after TextBet would not be compared.
    for (int f = 0; f <= static_cast<int>(Field::TextBet); ++f) {
      EXPECT_EQ(fields.text(static_cast<Field>(f)), untouched.text(static_cast<Field>(f))) << c.name << " field " << f;
    }

    writeHand(fields, c.firesOn, c.firesOnSuits);
    c.evaluator(fields);
    EXPECT_NE(fields.text(Field::PlayerHand), "was") << c.name;
    EXPECT_NE(fields.text(Field::PlayTotal), "was") << c.name;
    EXPECT_EQ(fields.text(Field::PlayTotal2) != "was", c.writesPairValue) << c.name;
    EXPECT_EQ(fields.text(Field::PlayerMoney), "was") << c.name;
    EXPECT_EQ(fields.text(Field::TextBet), "was") << c.name;
  }
}

}  // namespace
}  // namespace naipera::core
