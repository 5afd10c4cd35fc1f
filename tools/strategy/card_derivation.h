#pragma once
// Derives the strategy cards: orders the patterns so that following the card
// returns as much as it can, counted exactly over every dealt hand.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/strategy_card.h"

namespace naipera::tools {

// What every pattern keeps in every dealt hand (one hand per family of suit
// renamings), worth at the bet in exact units, beside the best choice.
class PatternValues {
 public:
  PatternValues(const std::vector<int>& bets, int threads);

  struct Family {
    std::int64_t weight = 0;
    std::array<std::int64_t, 2> best{};  // per bet of the constructor, at most two
    std::uint32_t first = 0;             // its matches: matches_[first, first + count)
    std::uint16_t count = 0;
  };
  struct Match {
    std::uint16_t pattern = 0;
    std::array<std::int64_t, 2> value{};
  };
  const std::vector<Family>& families() const { return families_; }
  const std::vector<Match>& matches() const { return matches_; }

 private:
  std::vector<Family> families_;
  std::vector<Match> matches_;
};

// The card of the bet class whose index into the constructor's bets is
// `which`: a greedy start, then exact local improvement (moving one line to
// another place while that raises the return), then the lines that decide
// too little are taken off until there are at most `maxLines`.
core::StrategyCard deriveCard(const PatternValues& values, std::size_t which, int firstBet, int lastBet, int maxLines);

// What the hands that each line decides lose against their best play, in
// exact units: where a card can be bettered.
std::vector<std::int64_t> lossByLine(const PatternValues& values, std::size_t which, const core::StrategyCard& card);

// The source file of the built-in cards (core/strategy_card_data.cpp).
std::string cardSource(const std::array<core::StrategyCard, 2>& cards);

}  // namespace naipera::tools
