#include "core/straight_table.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/number_text.h"

namespace naipera::core {

namespace {
constexpr std::array<std::string_view, 14> kRankTexts{"0", "1", "2", "3",  "4",  "5",  "6",
                                                      "7", "8", "9", "10", "11", "12", "13"};
}  // namespace

bool ranksFitStraightRow(const TableFields& fields, const StraightRow& row) {
  std::int64_t sum = 0;
  for (int position = 1; position <= 5; ++position) {
    const std::string& rank = fields.text(rankField(position));
    const bool member = std::any_of(row.members.begin(), row.members.end(),
                                    [&](int m) { return rank == kRankTexts[static_cast<std::size_t>(m)]; });
    if (!member) return false;
    sum += numberFromText(rank);
  }
  return sum == row.targetSum;
}

}  // namespace naipera::core
