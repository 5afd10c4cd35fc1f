#pragma once
// The strategy card of the machine: a short list of patterns read from the
// top, where the first line that a dealt hand matches says which cards to
// keep. Bets 1 to 4 pay in proportion and share one card; at bet 5 the royal
// flush pays four times more per credit, and the card changes. The cards are
// derived from the exact odds (naipera-derive-strategy) and kept as data.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/strategy_patterns.h"

namespace naipera::core {

struct StrategyCard {
  int firstBet = 1;
  int lastBet = 4;
  std::vector<int> lines;  // pattern ids, the top line first
  // Credits expected back over all dealt hands at firstBet (units of
  // dealt_families.h): the card followed, and the best choice of every hand.
  std::int64_t returnUnits = 0;
  std::int64_t perfectUnits = 0;

  bool covers(int bet) const { return bet >= firstBet && bet <= lastBet; }
  double returnPercent() const;
  double perfectPercent() const;
  // Percentage points lost by following the card instead of the best play.
  double lossPoints() const;
};

// The two cards, bets 1 to 4 first.
const std::array<StrategyCard, 2>& strategyCards();
// The card of the bet's class, bet 1..5.
const StrategyCard& strategyCardForBet(int bet);

// The line of the card that decides a dealt hand (0 is the top line) and the
// cards it keeps; nothing when no line matches (a card ends with a line that
// every hand matches).
struct CardDecision {
  int line = 0;
  KeepMask keep = 0;
};
std::optional<CardDecision> followCard(const StrategyCard& card, const std::array<int, 5>& hand);

// The card as written data: the codes of its lines and its figures. The
// built-in cards are made of these (core/strategy_card_data.cpp).
struct WrittenCard {
  int firstBet;
  int lastBet;
  std::vector<std::string_view> codes;
  std::int64_t returnUnits;
  std::int64_t perfectUnits;
};
StrategyCard cardFromWriting(const WrittenCard& written);
const std::array<WrittenCard, 2>& writtenStrategyCards();

}  // namespace naipera::core
