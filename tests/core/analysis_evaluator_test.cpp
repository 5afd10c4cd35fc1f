/*
 * Checks the direct classifier of five cards against known hands, and then the checker that
 * compares it with the evaluation chain. One table of hands serves both: the first test passes the
 * cards as numbers, the second writes them as rank and suit text into a FieldStore, runs the chain
 * and lets AnalysisAgreement compare the result. The second test then spoils single fields by
 * hand, to show that the checker reports a difference.
 */
#include "core/analysis_evaluator.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/cards.h"
#include "core/field_store.h"
#include "core/hand_evaluation.h"
#include "core/number_text.h"
#include "core/analysis_agreement.h"
#include "tests/core/test_hands.h"

namespace naipera::core {
namespace {

using testing::card;

// pairValue is set only for hands with exactly one pair: the rank of the pair, with aces as 15. In
// all other cases it is 0, two pairs included.
struct HandCase {
  const char* name;
  std::array<int, 5> hand;
  Outcome outcome;
  int pairValue;
};

// The order matters to the agreement test, which takes the pair of jacks by its index 3 and relies
// on the royal flush being last. The wrap-around hands, jack to two, show that an ace does not
// join both ends: with mixed suits they are nothing, in one suit a plain flush.
const HandCase kHands[] = {
    {"nothing", {card(2, 't'), card(7, 'd'), card(9, 'c'), card(11, 'p'), card(4, 't')}, Outcome::Nothing, 0},
    {"wrap-around", {card(11, 't'), card(12, 'd'), card(13, 'c'), card(1, 'p'), card(2, 't')}, Outcome::Nothing, 0},
    {"pair of tens", {card(10, 't'), card(10, 'd'), card(9, 'c'), card(11, 'p'), card(4, 't')}, Outcome::LowPair, 10},
    {"pair of jacks", {card(2, 't'), card(11, 'd'), card(9, 'c'), card(11, 'p'), card(4, 't')}, Outcome::HighPair, 11},
    {"pair of aces", {card(2, 't'), card(7, 'd'), card(1, 'c'), card(13, 'p'), card(1, 't')}, Outcome::HighPair, 15},
    {"two pairs", {card(3, 't'), card(3, 'd'), card(6, 'c'), card(6, 'p'), card(7, 't')}, Outcome::TwoPairs, 0},
    {"trio", {card(1, 't'), card(11, 'd'), card(11, 'c'), card(11, 'p'), card(13, 't')}, Outcome::Trio, 0},
    {"ace-low straight", {card(5, 't'), card(3, 'd'), card(4, 'c'), card(2, 'p'), card(1, 't')}, Outcome::Straight, 0},
    {"ace-high straight", {card(13, 't'), card(1, 'd'), card(12, 'c'), card(11, 'p'), card(10, 't')}, Outcome::Straight, 0},
    {"flush", {card(2, 'c'), card(9, 'c'), card(4, 'c'), card(13, 'c'), card(7, 'c')}, Outcome::Flush, 0},
    {"one-suit wrap-around", {card(11, 'd'), card(12, 'd'), card(13, 'd'), card(1, 'd'), card(2, 'd')}, Outcome::Flush, 0},
    {"full", {card(9, 't'), card(4, 'd'), card(9, 'c'), card(4, 'p'), card(4, 't')}, Outcome::Full, 0},
    {"poker", {card(8, 't'), card(8, 'd'), card(8, 'c'), card(8, 'p'), card(1, 't')}, Outcome::Poker, 0},
    {"ace-low straight flush", {card(1, 't'), card(2, 't'), card(3, 't'), card(4, 't'), card(5, 't')}, Outcome::StraightFlush, 0},
    {"king-high straight flush", {card(9, 'c'), card(10, 'c'), card(11, 'c'), card(12, 'c'), card(13, 'c')}, Outcome::StraightFlush, 0},
    {"royal flush", {card(12, 'd'), card(1, 'd'), card(10, 'd'), card(13, 'd'), card(11, 'd')}, Outcome::RoyalFlush, 0},
};

TEST(AnalysisEvaluator, ClassifiesEveryKindOfHandInAnyOrder) {
  for (const HandCase& c : kHands) {
    EXPECT_EQ(classifyCards(c.hand), c.outcome) << c.name;
    const ChainValue value = chainValueOf(c.hand);
    EXPECT_EQ(value.category, categoryOf(c.outcome)) << c.name;
    EXPECT_EQ(value.pairValue, c.pairValue) << c.name;
    // The cards are already out of order in most rows; turning them round gives a second order for
    // each hand.
    std::array<int, 5> reversed{c.hand[4], c.hand[3], c.hand[2], c.hand[1], c.hand[0]};
    EXPECT_EQ(classifyCards(reversed), c.outcome) << c.name << " reversed";
  }
}

TEST(AnalysisEvaluator, AmountsComeFromThePayTable) {
  EXPECT_EQ(outcomeAmount(Outcome::Nothing, 5), 0);
  EXPECT_EQ(outcomeAmount(Outcome::LowPair, 5), 0);
  EXPECT_EQ(outcomeAmount(Outcome::HighPair, 1), 1);
  EXPECT_EQ(outcomeAmount(Outcome::Flush, 3), 18);
  EXPECT_EQ(outcomeAmount(Outcome::RoyalFlush, 4), 1000);
  // The royal flush breaks the proportion: four credits bring 1000, or 250 each, while the fifth
  // raises the prize to 5000.
  EXPECT_EQ(outcomeAmount(Outcome::RoyalFlush, 5), 5000);
}

// The check that the census runs on every hand: it agrees with the chain on
// real hands and notices an outcome that the chain did not write.
TEST(AnalysisAgreement, AgreesWithTheChainAndNoticesAWrongOutcome) {
  FieldStore fields;
  AnalysisAgreement agreement;
  for (const HandCase& c : kHands) {
    for (int p = 1; p <= 5; ++p) {
      // Positions count from 1 in the fields and from 0 in the array.
      const int k = c.hand[static_cast<std::size_t>(p - 1)];
      fields.setText(rankField(p), textFromNumber(cardRank(k)));
      fields.setText(suitField(p), textFromNumber(cardSuit(k)));
    }
    // The chain must run before the check, which reads its results from the same fields. The store
    // is not cleared between hands, so results left by one hand must not affect the next.
    RunEvaluationChain(fields);
    agreement.check(fields);
  }
  EXPECT_EQ(agreement.hands(), static_cast<std::int64_t>(std::size(kHands)));
  EXPECT_EQ(agreement.disagreements(), 0) << agreement.firstDisagreement();

  // The last case, a royal flush, as if the chain had stopped at the straight flush.
  fields.setText(Field::PlayTotal, "9");
  agreement.check(fields);
  // The one wrong field shows up both as a category and as an amount, yet the hand counts as one
  // disagreement.
  EXPECT_EQ(agreement.disagreements(), 1);
  EXPECT_NE(agreement.firstDisagreement().find("category"), std::string::npos) << agreement.firstDisagreement();
  EXPECT_NE(agreement.firstDisagreement().find("amount at bet 5"), std::string::npos);

  // A pair of jacks whose pair value was left at a low pair's.
  AnalysisAgreement pairs;
  fields.setText(Field::PlayTotal, "2");
  // The cards written below have a pair value of 11, so 10 contradicts them. A new checker is used
  // because the first one still holds the earlier disagreement.
  fields.setText(Field::PlayTotal2, "10");
  const std::array<int, 5> jacks = kHands[3].hand;
  for (int p = 1; p <= 5; ++p) {
    fields.setText(rankField(p), textFromNumber(cardRank(jacks[static_cast<std::size_t>(p - 1)])));
    fields.setText(suitField(p), textFromNumber(cardSuit(jacks[static_cast<std::size_t>(p - 1)])));
  }
  pairs.check(fields);
  EXPECT_EQ(pairs.disagreements(), 1);
  EXPECT_NE(pairs.firstDisagreement().find("pair value"), std::string::npos) << pairs.firstDisagreement();
}

}  // namespace
}  // namespace naipera::core
