/*
 * Holds the fixed payouts and finds the row for a classified hand, from which the caller picks the
 * cell for its bet.
 */
#include "core/pay_table.h"

namespace naipera::core {

namespace {
constexpr WinSize S = WinSize::Small;
constexpr WinSize B = WinSize::Big;

// The pair's row must stay first, because payRowFor takes it with front().
constexpr std::array<PayRow, 9> kPayTable{{
    {2, {{{1, S}, {2, S}, {3, S}, {4, S}, {5, S}}}},
    {3, {{{2, S}, {4, S}, {6, S}, {8, S}, {10, S}}}},
    {4, {{{3, S}, {6, S}, {9, S}, {12, S}, {15, S}}}},
    {5, {{{4, S}, {8, S}, {12, S}, {16, S}, {20, S}}}},
    {6, {{{6, S}, {12, S}, {18, B}, {24, S}, {30, B}}}},
    {7, {{{9, S}, {18, S}, {27, B}, {36, B}, {45, B}}}},
    {8, {{{25, S}, {50, B}, {75, B}, {100, B}, {125, B}}}},
    {9, {{{50, B}, {100, B}, {150, B}, {200, B}, {250, B}}}},
    {10, {{{250, B}, {500, B}, {750, B}, {1000, B}, {5000, B}}}},
}};
}  // namespace

const std::array<PayRow, 9>& payTable() { return kPayTable; }

const PayRow* payRowFor(std::int64_t playTotal, std::int64_t playTotal2) {
  // A pair is settled here by its rank: 10 gives nullptr, 11 gives the first row.
  if (playTotal == 2) return playTotal2 >= kPaidPairFrom ? &kPayTable.front() : nullptr;
  for (const PayRow& row : kPayTable) {
    if (row.category == playTotal) return &row;
  }
  return nullptr;
}

}  // namespace naipera::core
