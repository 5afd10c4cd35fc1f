#pragma once
// The ten rank ranges of the straight tests. A hand fits a range when every
// rank lies in it and the ranks add up to the range's sum; the ace counts 1,
// also as the top of the ace-high range.

#include <array>
#include <cstdint>

#include "core/table_fields.h"

namespace naipera::core {

struct StraightRow {
  std::array<int, 5> members;
  int targetSum;
};

inline constexpr std::array<StraightRow, 10> StraightTable{{
    {{1, 2, 3, 4, 5}, 15},
    {{2, 3, 4, 5, 6}, 20},
    {{3, 4, 5, 6, 7}, 25},
    {{4, 5, 6, 7, 8}, 30},
    {{5, 6, 7, 8, 9}, 35},
    {{6, 7, 8, 9, 10}, 40},
    {{7, 8, 9, 10, 11}, 45},
    {{8, 9, 10, 11, 12}, 50},
    {{9, 10, 11, 12, 13}, 55},
    {{10, 11, 12, 13, 1}, 47},
}};

// The five ranks of a hand as the straight tests read them: each rank text is
// tested for membership as text, the sum is taken of the numbers. Repeated
// ranks are not excluded, so some two-pairs and trio hands fit a row too; the
// chain's later evaluators reclassify them.
class StraightRanks {
 public:
  explicit StraightRanks(const TableFields& fields);
  bool fit(const StraightRow& row) const;

 private:
  std::array<int, 5> ranks_{};  // the rank whose text the field holds exactly, 0 for any other text
  std::int64_t sum_ = 0;
};

}  // namespace naipera::core
