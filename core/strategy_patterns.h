#pragma once
// The words of a strategy card: patterns that a player checks at a glance on
// a dealt hand (a made hand, four to a flush, a jack and a queen...), each of
// which names the cards to keep. docs/strategy.md defines every one.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/analysis_evaluator.h"

namespace naipera::core {

// Hand positions to keep, one bit each: bit 0 is position 1. A pattern keeps
// one card at least, since the machine changes four at most.
using KeepMask = unsigned;

struct StrategyPattern {
  // How the kept cards are recognised.
  enum class Kind : std::uint8_t {
    Made,      // the whole hand is `outcome` up to `upTo`: keep all five
    SameRank,  // `size` cards of one rank within `ranks`
    TwoPairs,  // two pairs
    Suited,    // `size` cards of one suit, different ranks within `ranks`
    Straight,  // `size` cards of different ranks, any suits
    Ranks,     // exactly the ranks `ranks`, any suits (`suited`: one suit)
    Highest,   // the card of the highest rank (ace high)
    Lowest,    // the card of the lowest rank (ace high)
  };
  std::string_view code;  // short ASCII code, "4RF"
  std::string_view text;  // what the card says, in Spanish
  Kind kind = Kind::Made;
  int size = 1;                        // cards kept
  Outcome outcome = Outcome::Nothing;  // Made
  Outcome upTo = Outcome::Nothing;
  unsigned ranks = 0;     // rank bits (bit r - 1 for rank r, the ace bit 0)
  unsigned required = 0;  // rank bits the kept cards must include
  bool suited = false;    // Ranks, Straight: all of one suit
  int windows = -1;  // Suited, Straight: straights that hold the kept ranks (-1 any, -2 one at least, -3 four at least)
  int highs = -1;    // Suited, Straight: jacks, queens, kings and aces kept (-1 any)
  int points = -1;   // Suited: highs plus straights that hold the kept ranks (-1 any)
};

// The whole vocabulary in a fixed order; a pattern's id is its index.
std::span<const StrategyPattern> strategyPatterns();
// The id of a code, or nothing.
std::optional<int> patternIdOf(std::string_view code);

// One dealt hand read once, so that every pattern is matched against it
// quickly. Cards are CardIndex 1..52, all different.
class HandReading {
 public:
  explicit HandReading(const std::array<int, 5>& hand);

  // The cards that the pattern keeps in this hand, or nothing when it does
  // not fit. Where several sets of cards fit, the higher ranks win (compared
  // from the highest card down, ace high), then the earlier positions.
  std::optional<KeepMask> match(const StrategyPattern& pattern) const;

 private:
  struct Facts {
    unsigned rankBits = 0;  // bit r - 1 for each rank present
    int size = 0;
    bool distinct = false;  // no two cards of one rank
    bool oneSuit = false;
    bool oneRank = false;
    int mostOfOneRank = 0;  // cards of the rank that has most
    int windows = 0;        // five-rank straights (ace low or high) holding every rank
    int highs = 0;          // cards of jack and up, aces too
  };
  bool fits(const StrategyPattern& pattern, KeepMask mask) const;

  std::array<int, 5> hand_;
  Outcome outcome_;
  std::array<Facts, 32> facts_{};
  // The sets of each size, in the order that settles which one a pattern keeps.
  std::array<std::array<KeepMask, 10>, 6> bySize_{};
  std::array<int, 6> countBySize_{};
};

}  // namespace naipera::core
