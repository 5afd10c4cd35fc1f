/*
 * Checks the odds of each choice of cards to change by drawing all possible replacements and
 * counting. One count goes through the table's chain and payout and compares credits, another
 * classifies each final hand and compares the number of hands per outcome. Further tests cover the
 * ranking of choices, and the last one compares oddsOfHand with the tally built over the whole
 * deck. A choice is a ChangeMask in which bit 0 stands for position 1, so a set bit means that the
 * card is replaced.
 */
#include "core/draw_odds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <vector>

#include "core/cards.h"
#include "core/field_store.h"
#include "core/hand_evaluation.h"
#include "core/number_text.h"
#include "core/payout.h"
#include "core/subset_tally.h"
#include "tests/core/test_hands.h"

namespace naipera::core {
namespace {

using testing::card;

// PayByBetText needs an effects object; this one does nothing, so counting thousands of wins
// starts no effects.
struct NoEffects final : WinEffects {
  void startSmallWin() override {}
  void startBigWin() override {}
};

// The slow way: every draw of the changed positions from the unseen cards,
// each final hand through the table's own chain and payout.
std::int64_t bruteForceTotal(const std::array<int, 5>& dealt, ChangeMask change, int bet) {
  // The 47 cards that can still come. Discarded cards are not among them, since a changed card
  // does not return to the deck.
  std::vector<int> unseen;
  for (int k = 1; k <= 52; ++k) {
    if (std::find(dealt.begin(), dealt.end(), k) == dealt.end()) unseen.push_back(k);
  }
  std::vector<int> positions;
  for (int p = 0; p < 5; ++p) {
    if (change & (1u << p)) positions.push_back(p);
  }
  FieldStore fields;
  NoEffects effects;
  std::array<int, 5> hand = dealt;
  std::int64_t total = 0;
  // Fills the changed positions one after another: next is the position to fill, from the first
  // unseen card still allowed. It is a std::function because the lambda has to call itself.
  std::function<void(std::size_t, std::size_t)> place = [&](std::size_t next, std::size_t from) {
    if (next == positions.size()) {
      for (int p = 1; p <= 5; ++p) {
        fields.setText(rankField(p), textFromNumber(cardRank(hand[static_cast<std::size_t>(p - 1)])));
        fields.setText(suitField(p), textFromNumber(cardSuit(hand[static_cast<std::size_t>(p - 1)])));
      }
      RunEvaluationChain(fields);
      // The money goes back to 0 before each payout, so what is read afterwards is the prize of
      // this hand alone.
      fields.setText(Field::PlayerMoney, "0");
      fields.setText(Field::TextBet, textFromNumber(bet));
      PayByBetText(fields, effects);
      total += numberFromText(fields.text(Field::PlayerMoney));
      return;
    }
    for (std::size_t i = from; i < unseen.size(); ++i) {
      hand[static_cast<std::size_t>(positions[next])] = unseen[i];
      // Going on from i + 1 draws each set of cards once and not in every order: three changed
      // cards give 16215 draws instead of 97290.
      place(next + 1, i + 1);
    }
  };
  // With nothing to change the first call is already at the end, so the dealt hand is paid once.
  place(0, 0);
  return total;
}

// The result refers into odds, so the caller must keep odds alive while using it. A mask that is
// not in the list throws.
const ChoiceOdds& choiceOf(const HandOdds& odds, ChangeMask change) {
  for (const ChoiceOdds& c : odds) {
    if (c.change == change) return c;
  }
  throw std::logic_error("no such choice");
}

// Turns positions counted from 1 into bits: positions({3, 4, 5}) is 4 + 8 + 16 = 28.
constexpr ChangeMask positions(std::initializer_list<int> list) {
  ChangeMask mask = 0;
  for (int p : list) mask |= 1u << (p - 1);
  return mask;
}

struct TellingHand {
  const char* name;
  std::array<int, 5> hand;
  ChangeMask change;
  int bet;
};

// The royal flush draw is there at bets 1 and 5 because its prize is not proportional to the bet.
// One hand is there with two rival choices, keeping its low pair or its four to a flush.
const TellingHand kTelling[] = {
    {"four to a royal flush, bet 5", {card(1, 'p'), card(13, 'p'), card(12, 'p'), card(11, 'p'), card(2, 'c')}, positions({5}), 5},
    {"four to a royal flush, bet 1", {card(1, 'p'), card(13, 'p'), card(12, 'p'), card(11, 'p'), card(2, 'c')}, positions({5}), 1},
    {"low pair kept", {card(3, 'c'), card(3, 't'), card(7, 'c'), card(10, 'c'), card(12, 'c')}, positions({3, 4, 5}), 1},
    {"four to a flush kept", {card(3, 'c'), card(3, 't'), card(7, 'c'), card(10, 'c'), card(12, 'c')}, positions({2}), 1},
    {"high pair kept", {card(11, 't'), card(11, 'd'), card(4, 'c'), card(8, 'p'), card(2, 't')}, positions({3, 4, 5}), 3},
    {"nothing, jack and four kept", {card(2, 't'), card(7, 'd'), card(9, 'c'), card(11, 'p'), card(4, 't')}, positions({1, 2, 3}), 2},
    {"nothing, all kept", {card(2, 't'), card(7, 'd'), card(9, 'c'), card(11, 'p'), card(4, 't')}, 0, 2},
};

TEST(DrawOdds, TellingHandsMatchACountThroughTheChain) {
  for (const TellingHand& t : kTelling) {
    const HandOdds odds = oddsOfHand(t.hand);
    const ChoiceOdds& choice = choiceOf(odds, t.change);
    // The number of ways to pick the changed cards from 47: 47 for one card, 1 when all are kept.
    EXPECT_EQ(choice.draws, binomial(47, std::popcount(t.change))) << t.name;
    EXPECT_EQ(choice.totalReturn(t.bet), bruteForceTotal(t.hand, t.change, t.bet)) << t.name;
  }
}

// Every draw of every choice, each final hand classified on its own: the
// counts that inclusion and exclusion give must be these.
TEST(DrawOdds, EveryChoiceMatchesDrawingEveryCard) {
  // A low pair that is also four to a flush, and a full house of kings and twos.
  const std::array<int, 5> hands[] = {
      {card(12, 'c'), card(3, 't'), card(7, 'c'), card(3, 'c'), card(10, 'c')},
      {card(13, 't'), card(2, 'd'), card(13, 'd'), card(2, 'c'), card(13, 'p')},
  };
  for (const auto& dealt : hands) {
    std::vector<int> unseen;
    for (int k = 1; k <= 52; ++k) {
      if (std::find(dealt.begin(), dealt.end(), k) == dealt.end()) unseen.push_back(k);
    }
    const HandOdds odds = oddsOfHand(dealt);
    for (const ChoiceOdds& choice : odds) {
      std::vector<std::size_t> changed;
      for (std::size_t p = 0; p < 5; ++p) {
        if (choice.change & (1u << p)) changed.push_back(p);
      }
      // Starts from zero for each choice and is indexed by the numeric value of the Outcome, the
      // same layout that choice.counts must have.
      OutcomeCounts counts{};
      std::array<int, 5> hand = dealt;
      std::function<void(std::size_t, std::size_t)> place = [&](std::size_t next, std::size_t from) {
        if (next == changed.size()) {
          ++counts[static_cast<std::size_t>(classifyCards(hand))];
          return;
        }
        for (std::size_t i = from; i < unseen.size(); ++i) {
          hand[changed[next]] = unseen[i];
          place(next + 1, i + 1);
        }
      };
      place(0, 0);
      EXPECT_EQ(choice.counts, counts) << "change " << positionsText(choice.change);
    }
  }
}

TEST(DrawOdds, FourToARoyalFlushIsWorthItsFiftyThreeHundredSixtyCredits) {
  // Drawing to ace-king-queen-jack of spades at bet 5: the ten of spades (5000),
  // eight other spades (30 each), three other tens (20), and twelve aces,
  // kings, queens or jacks (5): 5360 credits over 47 draws.
  const HandOdds odds = oddsOfHand({card(1, 'p'), card(13, 'p'), card(12, 'p'), card(11, 'p'), card(2, 'c')});
  const ChoiceOdds& best = bestChoice(odds, 5);
  EXPECT_EQ(best.change, positions({5}));
  // The other 23 draws pay nothing but still count among the 47 that divide the total.
  EXPECT_EQ(best.totalReturn(5), 5360);
  EXPECT_DOUBLE_EQ(best.expectedReturn(5), 5360.0 / 47.0);
}

TEST(DrawOdds, FourToAFlushBeatsALowPair) {
  const HandOdds odds = oddsOfHand({card(3, 'c'), card(3, 't'), card(7, 'c'), card(10, 'c'), card(12, 'c')});
  // Nine cards complete the flush at 6 credits and three queens make a high pair at 1, so this
  // choice returns 57 credits over 47 draws.
  EXPECT_TRUE(paysMore(choiceOf(odds, positions({2})), choiceOf(odds, positions({3, 4, 5})), 1));
  EXPECT_EQ(bestChoice(odds, 1).change, positions({2}));
}

TEST(DrawOdds, RankedChoicesAreBestFirstAndTiesKeepTheFixedOrder) {
  const HandOdds odds = oddsOfHand({card(2, 't'), card(7, 'd'), card(9, 'c'), card(11, 'p'), card(4, 't')});
  const auto ranked = rankedChoices(odds, 1);
  ASSERT_EQ(ranked.size(), 31u);
  EXPECT_EQ(ranked.front().change, bestChoice(odds, 1).change);
  const auto& order = choiceOrder();
  // Gives the place of a mask in choiceOrder, which decides between choices that return the same.
  auto rankInOrder = [&](ChangeMask m) { return std::find(order.begin(), order.end(), m) - order.begin(); };
  for (std::size_t i = 1; i < ranked.size(); ++i) {
    // Comparing neighbours is enough to show that the return never rises along the list.
    EXPECT_FALSE(paysMore(ranked[i], ranked[i - 1], 1)) << i;
    // Neither of the two pays more, so they are tied and must stand in the fixed order.
    if (!paysMore(ranked[i - 1], ranked[i], 1)) {
      EXPECT_LT(rankInOrder(ranked[i - 1].change), rankInOrder(ranked[i].change));
    }
  }
}

TEST(DrawOdds, ChoiceOrderKeepsMoreCardsFirst) {
  const auto& order = choiceOrder();
  // One way to change nothing, then 5, 10, 10 and 5 ways to change one to four cards. Changing all
  // five is not a choice.
  ASSERT_EQ(order.size(), 31u);
  EXPECT_EQ(order[0], 0u);
  EXPECT_EQ(positionsText(order[1]), "1");
  EXPECT_EQ(positionsText(order[5]), "5");
  EXPECT_EQ(positionsText(order[6]), "12");
  EXPECT_EQ(positionsText(order[30]), "2345");
}

TEST(DrawOdds, RejectsRepeatedOrUnknownCards) {
  // The three hands have a repeated card, an index above 52 and an index below 1.
  EXPECT_THROW(oddsOfHand({1, 2, 3, 4, 4}), std::invalid_argument);
  EXPECT_THROW(oddsOfHand({1, 2, 3, 4, 53}), std::invalid_argument);
  EXPECT_THROW(oddsOfHand({0, 2, 3, 4, 5}), std::invalid_argument);
}

// The tally classifies every hand of the deck; it is built once, by the
// first test that needs it.
const SubsetTally& sharedTally() {
  static const SubsetTally tally(2);
  return tally;
}

TEST(MachineOdds, TallyGivesTheSameCountsAsDrawingEveryCard) {
  // The last hand, aces full of kings, is written as plain indices, out of order and with both the
  // first and the last card of the deck.
  const std::array<int, 5> hands[] = {
      {card(1, 'p'), card(13, 'p'), card(12, 'p'), card(11, 'p'), card(2, 'c')},
      {card(12, 'c'), card(3, 't'), card(7, 'c'), card(3, 'c'), card(10, 'c')},
      {card(13, 't'), card(2, 'd'), card(13, 'd'), card(2, 'c'), card(13, 'p')},
      {52, 1, 26, 14, 40},
  };
  for (const auto& hand : hands) {
    const HandOdds direct = oddsOfHand(hand);
    const HandOdds fromTally = sharedTally().oddsOf(hand);
    for (std::size_t i = 0; i < direct.size(); ++i) {
      // The lists are compared place by place, so both sources must give their choices in the same
      // order.
      EXPECT_EQ(fromTally[i].change, direct[i].change);
      EXPECT_EQ(fromTally[i].counts, direct[i].counts) << "choice " << positionsText(direct[i].change);
      EXPECT_EQ(fromTally[i].draws, direct[i].draws);
    }
  }
}

}  // namespace
}  // namespace naipera::core
