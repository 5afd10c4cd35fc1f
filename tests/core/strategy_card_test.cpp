#include "core/strategy_card.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/dealt_families.h"
#include "core/draw_odds.h"
#include "core/machine_return.h"
#include "core/subset_tally.h"
#include "test_hands.h"

namespace naipera::core {
namespace {

using testing::card;

std::array<int, 5> hand(std::array<std::pair<int, char>, 5> cards) {
  std::array<int, 5> h{};
  for (std::size_t i = 0; i < 5; ++i) h[i] = card(cards[i].first, cards[i].second);
  return h;
}

std::string code(const StrategyCard& c, int line) {
  return std::string(strategyPatterns()[static_cast<std::size_t>(c.lines[static_cast<std::size_t>(line)])].code);
}

const StrategyPattern& pattern(std::string_view code) {
  return strategyPatterns()[static_cast<std::size_t>(*patternIdOf(code))];
}

TEST(StrategyPatterns, CodesAreShortDistinctAsciiAndEveryPatternKeepsACard) {
  std::set<std::string_view> codes;
  for (const StrategyPattern& p : strategyPatterns()) {
    EXPECT_TRUE(codes.insert(p.code).second) << p.code;
    EXPECT_LE(p.code.size(), 8u) << p.code;
    for (char c : p.code) EXPECT_TRUE(c > ' ' && c < 127) << p.code;
    EXPECT_FALSE(p.text.empty()) << p.code;
    EXPECT_GE(p.size, 1) << p.code;
  }
}

// What one pattern keeps, where the shape of the hand decides it: open and
// inside straights at the ends of the ranks, ties between several sets.
TEST(StrategyPatterns, KeepTheCardsTheirDefinitionNames) {
  const struct {
    std::array<std::pair<int, char>, 5> cards;
    const char* code;
    const char* keeps;  // positions, or "none"
  } kCases[] = {
      {{{{2, 'p'}, {3, 'c'}, {4, 'd'}, {5, 't'}, {9, 'c'}}}, "4ST-O", "1234"},
      {{{{1, 'p'}, {2, 'c'}, {3, 'd'}, {4, 't'}, {9, 'c'}}}, "4ST-O", "none"},  // ace low: one straight
      {{{{1, 'p'}, {2, 'c'}, {3, 'd'}, {4, 't'}, {9, 'c'}}}, "4ST-I", "1234"},
      {{{{11, 'p'}, {12, 'c'}, {13, 'd'}, {1, 't'}, {4, 'c'}}}, "4ST-O", "none"},  // ace high: one straight
      {{{{11, 'p'}, {12, 'c'}, {13, 'd'}, {1, 't'}, {4, 'c'}}}, "4ST-I4", "1234"},
      {{{{10, 'p'}, {11, 'c'}, {12, 'd'}, {13, 't'}, {4, 'c'}}}, "4ST-O3", "1234"},
      {{{{5, 'p'}, {6, 'p'}, {8, 'p'}, {9, 'p'}, {2, 'c'}}}, "4SF-I", "1234"},
      {{{{5, 'p'}, {6, 'p'}, {8, 'p'}, {9, 'p'}, {2, 'c'}}}, "4SF-O", "none"},
      {{{{5, 'p'}, {6, 'p'}, {7, 'p'}, {12, 'c'}, {2, 'd'}}}, "3SF-3", "123"},   // three straights, no high card
      {{{{1, 'p'}, {2, 'p'}, {3, 'p'}, {12, 'c'}, {8, 'd'}}}, "3SF-2", "123"},   // one straight and the ace
      {{{{9, 'p'}, {11, 'p'}, {12, 'p'}, {2, 'c'}, {5, 'd'}}}, "3SF-4", "123"},  // 8-Q and 9-K, two high cards
      // Ace, king and queen of three suits: the higher pair of ranks.
      {{{{1, 'p'}, {13, 'c'}, {12, 'd'}, {5, 't'}, {3, 'c'}}}, "Ax", "12"},
      {{{{1, 'p'}, {13, 'c'}, {12, 'd'}, {5, 't'}, {3, 'c'}}}, "Kx", "23"},
      {{{{12, 'c'}, {1, 'p'}, {11, 'c'}, {13, 'p'}, {3, 'c'}}}, "2Hs", "24"},
      // Three of a kind hold pairs: the earliest positions win.
      {{{{7, 'p'}, {2, 'c'}, {7, 'd'}, {7, 't'}, {3, 'c'}}}, "LP", "13"},
      {{{{7, 'p'}, {7, 'c'}, {9, 'd'}, {9, 't'}, {7, 'd'}}}, "2P", "1234"},
      {{{{7, 'p'}, {7, 'c'}, {7, 'd'}, {9, 't'}, {7, 't'}}}, "2P", "none"},
      {{{{1, 'p'}, {13, 'p'}, {12, 'p'}, {11, 'p'}, {10, 'p'}}}, "FH+", "12345"},
      {{{{2, 'p'}, {13, 'p'}, {12, 'p'}, {11, 'p'}, {10, 'p'}}}, "FH+", "none"},
      {{{{2, 'p'}, {13, 'p'}, {12, 'p'}, {11, 'p'}, {10, 'p'}}}, "FL/ST", "12345"},
      {{{{9, 'p'}, {1, 'c'}, {4, 'd'}, {13, 't'}, {3, 'c'}}}, "HI", "2"},
      {{{{9, 'p'}, {1, 'c'}, {4, 'd'}, {13, 't'}, {3, 'c'}}}, "LO", "5"},
  };
  for (const auto& c : kCases) {
    const std::optional<KeepMask> keep = HandReading(hand(c.cards)).match(pattern(c.code));
    EXPECT_EQ(keep ? positionsText(*keep) : "none", c.keeps) << c.code << " on " << positionsText(0x1f);
  }
}

// Telling hands: the line each must follow at bets 1 to 4 and at bet 5, where
// the royal flush's higher pay changes the play of some.
TEST(StrategyCard, TellingHandsFollowTheirLine) {
  const struct {
    std::array<std::pair<int, char>, 5> cards;
    const char* lowBets;  // code at bets 1 to 4
    const char* betFive;
    const char* keeps;  // the same at both, unless keepsAtFive says
    const char* keepsAtFive = nullptr;
  } kCases[] = {
      {{{{1, 'p'}, {13, 'p'}, {12, 'p'}, {11, 'p'}, {10, 'p'}}}, "FH+", "RF", "12345"},
      {{{{9, 'p'}, {13, 'p'}, {12, 'p'}, {11, 'p'}, {10, 'p'}}}, "FH+", "SF", "12345"},
      {{{{9, 'p'}, {9, 'c'}, {9, 'd'}, {9, 't'}, {2, 'c'}}}, "FH+", "FH+", "12345"},
      // A flush or a straight holding four to a royal flush is broken up.
      {{{{1, 'p'}, {13, 'p'}, {12, 'p'}, {11, 'p'}, {3, 'p'}}}, "4RF", "4RF", "1234"},
      {{{{1, 'p'}, {13, 'p'}, {12, 'p'}, {11, 'p'}, {10, 'c'}}}, "4RF", "4RF", "1234"},
      {{{{7, 'p'}, {7, 'c'}, {7, 'd'}, {1, 't'}, {13, 'c'}}}, "3K", "3K", "123"},
      {{{{9, 'p'}, {9, 'c'}, {5, 'd'}, {5, 't'}, {13, 'c'}}}, "2P", "2P", "1234"},
      {{{{5, 'p'}, {6, 'p'}, {7, 'p'}, {8, 'p'}, {8, 'c'}}}, "4SF", "4SF", "1234"},
      // A paid pair beside three to a royal flush: at bet 5 the royal is worth the pair.
      {{{{13, 'p'}, {12, 'p'}, {11, 'p'}, {11, 'c'}, {2, 'd'}}}, "HP", "3RF-noA", "34", "123"},
      {{{{5, 'p'}, {5, 'c'}, {8, 'p'}, {2, 'p'}, {13, 'p'}}}, "4FL", "4FL", "1345"},
      {{{{10, 'p'}, {11, 'c'}, {12, 'd'}, {13, 't'}, {10, 'c'}}}, "4ST-O3", "4ST-O3", "1234"},
      {{{{4, 'p'}, {4, 'c'}, {9, 'd'}, {12, 't'}, {2, 'c'}}}, "LP", "LP", "12"},
      {{{{2, 'p'}, {3, 'c'}, {4, 'd'}, {5, 't'}, {9, 'c'}}}, "4ST-O", "4ST-O", "1234"},
      {{{{5, 'p'}, {6, 'p'}, {7, 'p'}, {12, 'c'}, {2, 'd'}}}, "3SF-3", "3SF-3", "123"},
      {{{{13, 'p'}, {12, 'c'}, {11, 'd'}, {5, 't'}, {3, 'c'}}}, "KQJ", "KQJ", "123"},
      // Ace, king and queen of three suits: the king and the queen.
      {{{{1, 'p'}, {13, 'c'}, {12, 'd'}, {5, 't'}, {3, 'c'}}}, "Kx", "Kx", "23"},
      // An ace beside an inside straight of low cards is kept alone.
      {{{{1, 'p'}, {2, 'c'}, {3, 'd'}, {4, 't'}, {9, 'c'}}}, "A", "A", "1"},
      // Ace and queen with a low card of their suit: three to a flush while the
      // royal pays 250 a credit, the two high cards at bet 5.
      {{{{1, 'p'}, {12, 'p'}, {7, 'p'}, {3, 'c'}, {9, 'd'}}}, "3FL-2H", "2Hs", "123", "12"},
      // Nothing but a nine and a ten of one suit: they beat any single card.
      {{{{9, 'p'}, {10, 'p'}, {2, 'c'}, {5, 'd'}, {7, 't'}}}, "2SF-4", "2SF-4", "12"},
      {{{{2, 'p'}, {5, 'c'}, {7, 'd'}, {9, 't'}, {10, 'p'}}}, "HI", "HI", "5"},
  };
  for (const auto& c : kCases) {
    const std::array<int, 5> h = hand(c.cards);
    for (int bet : {1, 4, 5}) {
      const StrategyCard& sc = strategyCardForBet(bet);
      const std::optional<CardDecision> d = followCard(sc, h);
      ASSERT_TRUE(d) << c.lowBets;
      const char* expected = bet == 5 ? c.betFive : c.lowBets;
      const char* keeps = bet == 5 && c.keepsAtFive ? c.keepsAtFive : c.keeps;
      EXPECT_EQ(code(sc, d->line), expected) << "bet " << bet << ", case " << c.lowBets;
      EXPECT_EQ(positionsText(d->keep), keeps) << "bet " << bet << ", case " << c.lowBets;
    }
  }
}

TEST(StrategyCard, BetsOneToFourShareACardAndBetFiveHasItsOwn) {
  EXPECT_EQ(&strategyCardForBet(1), &strategyCardForBet(4));
  EXPECT_NE(&strategyCardForBet(4), &strategyCardForBet(5));
  EXPECT_THROW(strategyCardForBet(0), std::out_of_range);
  EXPECT_THROW(strategyCardForBet(6), std::out_of_range);
  EXPECT_THROW(cardFromWriting({1, 4, {"FH+", "no-such"}, 0, 0}), std::invalid_argument);
}

// The cards' figures, counted again here by playing each card over every
// dealt hand through the matcher alone, beside the best play of each hand:
// the committed return and perfect return are exact, and the loss is small.
TEST(StrategyCard, ExactReturnOfFollowingTheCardOverEveryDealtHand) {
  const SubsetTally tally(2);
  struct Sums {
    std::array<std::int64_t, kBetCount> card{}, best{};
  };
  std::array<Sums, 2> sums{};
  std::array<bool, 2> unmatched{};
  forEachDealtFamily(tally, 2, [&](int thread, const std::array<int, 5>& h, int weight, const HandOdds& odds) {
    Sums& s = sums[static_cast<std::size_t>(thread)];
    // Each card followed once; bets 1 to 4 share theirs.
    const std::array<std::optional<CardDecision>, 2> decisions{followCard(strategyCards()[0], h),
                                                               followCard(strategyCards()[1], h)};
    for (int bet = 1; bet <= kBetCount; ++bet) {
      const std::optional<CardDecision>& d = decisions[strategyCards()[0].covers(bet) ? 0 : 1];
      if (!d) {
        unmatched[static_cast<std::size_t>(thread)] = true;
        continue;
      }
      for (const ChoiceOdds& choice : odds) {
        if (choice.change == (0x1f & ~d->keep))
          s.card[static_cast<std::size_t>(bet - 1)] += weight * expectedUnits(choice, bet);
      }
      s.best[static_cast<std::size_t>(bet - 1)] += weight * expectedUnits(bestChoice(odds, bet), bet);
    }
  });
  EXPECT_FALSE(unmatched[0] || unmatched[1]) << "a hand that no line matches";
  for (int bet = 1; bet <= kBetCount; ++bet) {
    const auto b = static_cast<std::size_t>(bet - 1);
    const StrategyCard& c = strategyCardForBet(bet);
    // Bets 1 to 4 pay in proportion: the figures at firstBet scale.
    const std::int64_t scale = bet / c.firstBet;
    EXPECT_EQ(sums[0].card[b] + sums[1].card[b], scale * c.returnUnits) << "bet " << bet;
    EXPECT_EQ(sums[0].best[b] + sums[1].best[b], scale * c.perfectUnits) << "bet " << bet;
    // The best play is the machine's return, to the last credit.
    EXPECT_EQ(returnPercentOfUnits(scale * c.perfectUnits, bet), knownMachineCounts().returnPercent(bet))
        << "bet " << bet;
    EXPECT_LE(c.lines.size(), 40u);
    EXPECT_GT(c.lossPoints(), 0.0);
    EXPECT_LE(c.lossPoints(), 0.05) << "bet " << bet;
  }
}

}  // namespace
}  // namespace naipera::core
