#pragma once
// For every set of 0 to 5 cards, how many five-card hands that contain it end
// in each outcome: with it the odds of any dealt hand follow from 32 look-ups
// (oddsFromContaining), which lets the machine's return go through every
// dealt hand in a second.

#include <array>
#include <cstdint>
#include <vector>

#include "core/analysis_evaluator.h"
#include "core/draw_odds.h"

namespace naipera::core {

class SubsetTally {
 public:
  // Classifies all 2,598,960 hands once, on `threads` threads.
  explicit SubsetTally(int threads = 2);

  // The odds of the hand's choices, as oddsOfHand gives them.
  HandOdds oddsOf(const std::array<int, 5>& dealt) const;

 private:
  using Counts32 = std::array<std::int32_t, kOutcomeCount>;
  // Cards 0..51 in increasing order; the index of the set among all sets of
  // its size (combinatorial number system).
  static std::size_t indexOf(const int* cards, int size);

  std::array<std::vector<Counts32>, 5> bySize_;  // sets of 0..4 cards
  std::vector<Outcome> hands_;                   // the five-card sets themselves
};

}  // namespace naipera::core
