#pragma once
// Arrangements of rank groups on the five hand positions, written as five
// letters: positions with the same letter hold equal ranks, positions with
// different letters different ranks. "ppabc" is a pair on positions 1 and 2
// with three other ranks on 3 to 5, all different.

#include <array>
#include <string>
#include <string_view>

#include "core/table_fields.h"

namespace naipera::core {

using Arrangement = std::string_view;

// The five rank texts of a hand, read once for the tests of one evaluator.
class HandRanks {
 public:
  explicit HandRanks(const TableFields& fields);

  // The rank text at hand position 1..5.
  const std::string& at(int position) const { return ranks_[position - 1]; }

  // True when the ranks form exactly the groups of `arrangement`. Only text
  // equality is used, as everywhere in the evaluators.
  bool follow(Arrangement arrangement) const;

 private:
  std::array<std::string, 5> ranks_;
};

// Hand position 1..5 of the first occurrence of `letter` in `arrangement`.
int firstPositionOf(Arrangement arrangement, char letter);

}  // namespace naipera::core
