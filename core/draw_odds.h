#pragma once
// The exact odds of every legal choice for a dealt hand: which of the five
// cards to change (none up to four of them, 31 choices), and for each choice
// how many of the possible draws from the 47 unseen cards end in each
// outcome. Every draw is equally likely, so the expected return of a choice
// at a bet is the pay table's amounts weighted by these counts.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/analysis_evaluator.h"

namespace naipera::core {

// Hand positions to change, one bit each: bit 0 is position 1.
using ChangeMask = unsigned;
inline constexpr int kChoiceCount = 31;

// The 31 choices in their fixed order: fewer changed cards first, then by
// the changed positions read as a word ("1" before "12" before "2"). Ties of
// expected return are settled by this order.
const std::array<ChangeMask, kChoiceCount>& choiceOrder();

using OutcomeCounts = std::array<std::int64_t, kOutcomeCount>;

// C(47, 4): the draws of a choice that changes four cards. The draws of every
// choice (C(47, k), k 0..4) divide it, so counts of draws of different
// choices, each scaled to it, add up exactly in whole numbers.
inline constexpr std::int64_t kCommonDraws = 178365;

struct ChoiceOdds {
  ChangeMask change = 0;
  OutcomeCounts counts{};  // draws ending in each outcome
  std::int64_t draws = 0;  // all draws of this choice: C(47, cards changed)

  // Credits expected back at bet 1..5, stake not taken off.
  double expectedReturn(int bet) const;
  // Credits over all draws at a bet: the numerator of the expected return.
  std::int64_t totalReturn(int bet) const;
  // The counts as shares of kCommonDraws draws: the same odds in whole
  // numbers that add up with any other choice's.
  OutcomeCounts countsOverCommonDraws() const;
};

using HandOdds = std::array<ChoiceOdds, kChoiceCount>;

// Counts every draw for each choice, in choiceOrder(). The five cards are
// CardIndex 1..52, all different.
HandOdds oddsOfHand(const std::array<int, 5>& dealt);

// For each set S of dealt positions (bit p for position p + 1), how many
// five-card hands of the deck contain the cards of S, by outcome.
using ContainingCounts = std::array<OutcomeCounts, 32>;
// The odds of the choices from those counts. The hands that keep H and draw
// the rest from the 47 unseen cards are the hands containing H, less those
// that also contain a discarded card, and so on: the sum over T within the
// discards of (-1)^|T| containing[H + T].
HandOdds oddsFromContaining(ContainingCounts containing);

// True when a pays strictly more than b at the bet (exact, no rounding).
bool paysMore(const ChoiceOdds& a, const ChoiceOdds& b, int bet);

// The choices best first at the bet; equal ones keep choiceOrder().
std::vector<ChoiceOdds> rankedChoices(const HandOdds& odds, int bet);
// The best choice at the bet: the first of choiceOrder() of the highest return.
const ChoiceOdds& bestChoice(const HandOdds& odds, int bet);

// Positions as digits in increasing order, "134"; empty for none.
std::string positionsText(ChangeMask positions);

// C(n, k) for the small numbers of a deck.
std::int64_t binomial(int n, int k);

}  // namespace naipera::core
