/*
 * Reduces a hand's five rank texts to a bit pattern of equal pairs, which the arrangements are
 * compared with.
 */
#include "core/rank_arrangement.h"

#include <array>

namespace naipera::core {

EqualRanks equalRanksOf(const TableFields& fields) {
  std::array<const std::string*, 5> ranks{};
  for (int position = 1; position <= 5; ++position) ranks[static_cast<std::size_t>(position - 1)] = &rankAt(fields, position);
  EqualRanks equal = 0;
  for (std::size_t i = 0, bit = 0; i < 5; ++i) {
    // Bits must be numbered in the same order as in Arrangement's constructor. Ranks 7 7 2 7 9 set
    // bits 0, 2 and 5, giving 37.
    for (std::size_t j = i + 1; j < 5; ++j, ++bit) {
      if (*ranks[i] == *ranks[j]) equal |= 1u << bit;
    }
  }
  return equal;
}

}  // namespace naipera::core
