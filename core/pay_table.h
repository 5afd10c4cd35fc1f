#pragma once
// What each paid hand returns, by bet, and which win effect it starts. The
// pay-table window shows the same amounts.

#include <array>
#include <cstdint>

namespace naipera::core {

enum class WinSize { Small, Big };

struct PayCell {
  int amount;
  WinSize effect;
};

struct PayRow {
  int category;                 // HandCategory code, 2..10
  std::array<PayCell, 5> bets;  // bets 1..5
};

// A pair is paid only from this rank value up: jacks, queens, kings and aces ("15").
inline constexpr std::int64_t kPaidPairFrom = 11;

// The nine paid categories, pair first, royal flush last.
const std::array<PayRow, 9>& payTable();

// The row that pays a hand of category `playTotal` (pair rank value
// `playTotal2`), or nullptr when the hand is not paid.
const PayRow* payRowFor(std::int64_t playTotal, std::int64_t playTotal2);

}  // namespace naipera::core
