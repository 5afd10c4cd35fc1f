#pragma once
// Arrangements of rank groups on the five hand positions, written as five
// letters: positions with the same letter hold equal ranks, positions with
// different letters different ranks. "ppabc" is a pair on positions 1 and 2
// with three other ranks on 3 to 5, all different.

#include <string_view>

#include "core/table_fields.h"

namespace naipera::core {

// Which of the ten position pairs (1,2), (1,3) ... (4,5) hold equal ranks,
// one bit each. A hand follows an arrangement when both have the same bits.
using EqualRanks = unsigned;

class Arrangement {
 public:
  constexpr Arrangement(const char* letters) : letters_(letters) {  // implicit: the tables are written as letters
    for (std::size_t i = 0, bit = 0; i < 5; ++i) {
      for (std::size_t j = i + 1; j < 5; ++j, ++bit) {
        if (letters_[i] == letters_[j]) equal_ |= 1u << bit;
      }
    }
  }

  bool followedBy(EqualRanks hand) const { return hand == equal_; }

  // Hand position 1..5 where the group `letter` first appears.
  int firstPositionOf(char letter) const { return static_cast<int>(letters_.find(letter)) + 1; }

 private:
  std::string_view letters_;
  EqualRanks equal_ = 0;
};

// Compares the rank texts of the ten position pairs, as text.
EqualRanks equalRanksOf(const TableFields& fields);

// The rank text at hand position 1..5.
inline const std::string& rankAt(const TableFields& fields, int position) { return fields.text(rankField(position)); }

}  // namespace naipera::core
