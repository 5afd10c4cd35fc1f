/*
 * Checks the five evaluators of repeated ranks one at a time, outside the chain, and AceScore with
 * them. Nearly all the tests go through evaluate, which marks the three outcome fields, writes a
 * hand, runs one evaluator and returns the fields as an Outcome; a mark that survives shows a
 * field that was not written. The tables move equal cards across the five positions, because the
 * wording of a text, or the order of the ranks in it, can depend on where the cards lie.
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
using testing::writeHand;

struct Outcome {
  std::string hand;
  std::string total;
  std::string total2;
};

Outcome outcomeOf(const FieldStore& fields) {
  return {fields.text(Field::PlayerHand), fields.text(Field::PlayTotal), fields.text(Field::PlayTotal2)};
}

// Runs one evaluator on a hand, starting from a table with marked outcome fields.
Outcome evaluate(void (*evaluator)(TableFields&), const Ranks& ranks) {
  FieldStore fields;
  // The marker is none of the texts expected below, so it tells an unwritten field from one
  // written with any result.
  fields.setText(Field::PlayerHand, "untouched");
  fields.setText(Field::PlayTotal, "untouched");
  fields.setText(Field::PlayTotal2, "untouched");
  writeHand(fields, ranks);
  evaluator(fields);
  return outcomeOf(fields);
}

TEST(EvalPair, EachPairOfPositionsHasItsOwnText) {
  struct Case {
    Ranks ranks;
    const char* text;
  };
  // Two equal cards can lie on five positions in ten ways, and each has its row. Positions 1 and 2
  // give the rank without 's, and positions 2 and 3 open with "Tiene"; since whole texts are
  // compared, one shared wording for all ten would fail.
  const Case cases[] = {
      {{12, 12, 3, 7, 9}, "Tienes un par de:  12"},   {{12, 3, 12, 7, 9}, "Tienes un par de:  12's"},
      {{12, 3, 7, 12, 9}, "Tienes un par de:  12's"}, {{12, 3, 7, 9, 12}, "Tienes un par de:  12's"},
      {{3, 12, 12, 7, 9}, "Tiene un par de:  12's"},  {{3, 12, 7, 12, 9}, "Tienes un par de:  12's"},
      {{3, 12, 7, 9, 12}, "Tienes un par de:  12's"}, {{3, 7, 12, 12, 9}, "Tienes un par de:  12's"},
      {{3, 7, 12, 9, 12}, "Tienes un par de:  12's"}, {{3, 7, 9, 12, 12}, "Tienes un par de:  12's"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = evaluate(EvalPair, c.ranks);
    EXPECT_EQ(outcome.hand, c.text) << describeHand(c.ranks);
    EXPECT_EQ(outcome.total, "2") << describeHand(c.ranks);
    EXPECT_EQ(outcome.total2, "12") << describeHand(c.ranks);
  }
}

TEST(EvalPair, RecordsTheRankValueWithAcesAsFifteen) {
  struct Case {
    Ranks ranks;
    const char* text;
    const char* value;
  };
  // The text shows an ace as 1 while PlayTotal2 holds 15, above the 13 of a king, so a payout that
  // asks for at least 11 accepts aces. Other ranks are recorded unchanged.
  const Case cases[] = {
      {{1, 1, 3, 7, 9}, "Tienes un par de:  1", "15"},  {{3, 1, 1, 7, 9}, "Tiene un par de:  1's", "15"},
      {{3, 7, 9, 1, 1}, "Tienes un par de:  1's", "15"}, {{1, 3, 7, 9, 1}, "Tienes un par de:  1's", "15"},
      {{10, 4, 10, 2, 13}, "Tienes un par de:  10's", "10"}, {{4, 11, 2, 13, 11}, "Tienes un par de:  11's", "11"},
      {{2, 5, 2, 9, 1}, "Tienes un par de:  2's", "2"},  {{13, 1, 5, 6, 13}, "Tienes un par de:  13's", "13"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = evaluate(EvalPair, c.ranks);
    EXPECT_EQ(outcome.hand, c.text) << describeHand(c.ranks);
    EXPECT_EQ(outcome.total2, c.value) << describeHand(c.ranks);
  }
}

TEST(AceScore, RaisesOnlyAnAceByThirteenOverPlayTotal) {
  FieldStore fields;
  writeHand(fields, {1, 1, 4, 5, 6});
  fields.setText(Field::PlayTotal, "2");
  fields.setText(Field::PlayTotal2, "1");
  // The second argument is a card position. Position 3 holds a 4, so nothing changes; position 2
  // holds an ace, and the total of 2 plus 13 gives 15.
  AceScore(fields, 3);
  EXPECT_EQ(fields.text(Field::PlayTotal2), "1");
  AceScore(fields, 2);
  EXPECT_EQ(fields.text(Field::PlayTotal2), "15");
  // Now 7 + 13 gives 20, so a pair of aces gets its 15 only if the total of 2 is written before
  // AceScore runs.
  fields.setText(Field::PlayTotal, "7");  // it reads PlayTotal back, whatever it holds
  AceScore(fields, 1);
  EXPECT_EQ(fields.text(Field::PlayTotal2), "20");
}

TEST(EvalTwoPairs, NamesThePairsInTheOrderOfTheirFirstCards) {
  struct Case {
    Ranks ranks;
    const char* text;
  };
  // For each kicker position the other four cards pair up in three ways, so 5 * 3 = 15 hands cover
  // every arrangement. The pair whose first card comes earlier is named first, whatever its rank:
  // 9, 5, 13, 5, 13 gives 5's y 13's.
  const Case cases[] = {
      // kicker on position 1
      {{9, 13, 13, 5, 5}, "Tienes dos pares de:  13's y 5's"},
      {{9, 5, 13, 5, 13}, "Tienes dos pares de:  5's y 13's"},
      {{9, 13, 5, 5, 13}, "Tienes dos pares de:  13's y 5's"},
      // kicker on position 2
      {{5, 9, 5, 13, 13}, "Tienes dos pares de:  5's y 13's"},
      {{13, 9, 5, 13, 5}, "Tienes dos pares de:  13's y 5's"},
      {{5, 9, 13, 13, 5}, "Tienes dos pares de:  5's y 13's"},
      // kicker on position 3
      {{13, 13, 9, 5, 5}, "Tienes dos pares de:  13's y 5's"},
      {{5, 13, 9, 5, 13}, "Tienes dos pares de:  5's y 13's"},
      {{13, 5, 9, 5, 13}, "Tienes dos pares de:  13's y 5's"},
      // kicker on position 4
      {{5, 5, 13, 9, 13}, "Tienes dos pares de:  5's y 13's"},
      {{13, 5, 13, 9, 5}, "Tienes dos pares de:  13's y 5's"},
      {{5, 13, 13, 9, 5}, "Tienes dos pares de:  5's y 13's"},
      // kicker on position 5
      {{13, 13, 5, 5, 9}, "Tienes dos pares de:  13's y 5's"},
      {{5, 13, 5, 13, 9}, "Tienes dos pares de:  5's y 13's"},
      {{13, 5, 5, 13, 9}, "Tienes dos pares de:  13's y 5's"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = evaluate(EvalTwoPairs, c.ranks);
    EXPECT_EQ(outcome.hand, c.text) << describeHand(c.ranks);
    EXPECT_EQ(outcome.total, "3") << describeHand(c.ranks);
    EXPECT_EQ(outcome.total2, "untouched") << describeHand(c.ranks);
  }
}

// Every placement of a group of `size` equal ranks on the five positions, the
// other positions filled from `others` in order.
template <typename Visit>
void forEachPlacement(int size, int groupRank, const Ranks& others, Visit visit) {
  // Each mask is one choice of positions, with bit 0 for position 1; those without exactly `size`
  // bits set are skipped.
  for (int mask = 0; mask < 32; ++mask) {
    if (__builtin_popcount(static_cast<unsigned>(mask)) != size) continue;
    Ranks ranks{};
    std::size_t next = 0;
    // A clear bit takes the next rank from `others`, which must supply 5 - size of them. With size
    // 3, mask 11 (binary 01011), group rank 7 and others 2 and 11, the hand is 7, 7, 2, 7, 11.
    for (std::size_t p = 0; p < 5; ++p) ranks[p] = (mask >> p & 1) ? groupRank : others[next++];
    visit(ranks);
  }
}

TEST(RankGroupEvaluators, TrioFullAndPokerInEveryArrangement) {
  struct Case {
    const char* name;
    void (*evaluator)(TableFields&);
    int size;
    Ranks others;
    const char* text;
    const char* total;
    int arrangements;
  };
  const Case cases[] = {
      {"trio", EvalTrio, 3, {2, 11}, "Tienes un trio de:  7's", "4", 10},
      {"full", EvalFull, 3, {11, 11}, "Tienes Full de:  7", "7", 10},
      {"poker", EvalPoker, 4, {2}, "Tienes un poker de:  7", "8", 5},
  };
  for (const auto& c : cases) {
    int seen = 0;
    forEachPlacement(c.size, 7, c.others, [&](const Ranks& ranks) {
      ++seen;
      const Outcome outcome = evaluate(c.evaluator, ranks);
      EXPECT_EQ(outcome.hand, c.text) << c.name << ": " << describeHand(ranks);
      EXPECT_EQ(outcome.total, c.total) << c.name << ": " << describeHand(ranks);
      EXPECT_EQ(outcome.total2, "untouched") << c.name << ": " << describeHand(ranks);
    });
    // Three of five positions can be chosen in 10 ways, four in 5. Without this count a loop that
    // visited no placement would pass, since the other checks run inside the callback.
    EXPECT_EQ(seen, c.arrangements) << c.name;
  }
}

// Four aces read as 1, not as the 15 used for a pair's value. In the full the kings are the three
// equal cards, so 13 is named and the aces are not.
TEST(RankGroupEvaluators, FourAcesShowTheAceAsOne) {
  EXPECT_EQ(evaluate(EvalPoker, {1, 1, 13, 1, 1}).hand, "Tienes un poker de:  1");
  EXPECT_EQ(evaluate(EvalFull, {13, 1, 13, 1, 13}).hand, "Tienes Full de:  13");
}

// Of the five evaluators of repeated ranks exactly the one of the hand's
// shape writes; the others leave every outcome field as it was.
TEST(RankGroupEvaluators, ExactlyOneRecognisesEachShape) {
  struct Evaluator {
    const char* name;
    void (*run)(TableFields&);
  };
  const Evaluator evaluators[] = {
      {"pair", EvalPair}, {"two pairs", EvalTwoPairs}, {"trio", EvalTrio}, {"full", EvalFull}, {"poker", EvalPoker},
  };
  struct Case {
    Ranks ranks;
    const char* expected;  // the name of the evaluator that fires, or "" for none
  };
  const Case cases[] = {
      {{2, 4, 6, 8, 10}, ""},         {{1, 10, 11, 12, 13}, ""},    {{4, 9, 4, 2, 13}, "pair"},
      {{4, 9, 4, 9, 13}, "two pairs"}, {{3, 3, 6, 6, 7}, "two pairs"}, {{4, 9, 4, 4, 13}, "trio"},
      {{1, 11, 11, 11, 13}, "trio"},   {{4, 9, 4, 4, 9}, "full"},     {{9, 9, 9, 4, 4}, "full"},
      {{4, 4, 4, 13, 4}, "poker"},
  };
  for (const auto& c : cases) {
    for (const auto& e : evaluators) {
      const Outcome outcome = evaluate(e.run, c.ranks);
      // PlayTotal alone shows whether an evaluator fired, since each of the five writes its
      // category there.
      const bool fired = outcome.total != "untouched";
      // An expected "" equals no evaluator's name, so for those hands none of the five may fire.
      EXPECT_EQ(fired, std::string(c.expected) == e.name) << e.name << ": " << describeHand(c.ranks);
      if (!fired) {
        EXPECT_EQ(outcome.hand, "untouched") << e.name << ": " << describeHand(c.ranks);
        EXPECT_EQ(outcome.total2, "untouched") << e.name << ": " << describeHand(c.ranks);
      }
    }
  }
}

}  // namespace
}  // namespace naipera::core
