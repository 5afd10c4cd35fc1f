/*
 * Reads the five rank fields once into numbers and a sum, so that a hand can be tested against
 * many straight rows without parsing again.
 */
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

StraightRanks::StraightRanks(const TableFields& fields) {
  for (int position = 1; position <= 5; ++position) {
    const std::string& text = fields.text(rankField(position));
    const std::int64_t value = numberFromText(text);
    // The range test comes first to keep the index inside kRankTexts. A text such as "07" is
    // stored as rank 0, yet still adds 7 to the sum.
    const bool rankText = value >= 1 && value <= 13 && text == kRankTexts[static_cast<std::size_t>(value)];
    ranks_[static_cast<std::size_t>(position - 1)] = rankText ? static_cast<int>(value) : 0;
    sum_ = saturatingAdd(sum_, value);
  }
}

// Comparing the numbers read from exact rank texts is comparing the texts.
bool StraightRanks::fit(const StraightRow& row) const {
  // Membership ignores how often a rank appears, and the sum ignores which ranks form it, so both
  // are tested.
  if (sum_ != row.targetSum) return false;
  for (int rank : ranks_) {
    if (std::find(row.members.begin(), row.members.end(), rank) == row.members.end()) return false;
  }
  return true;
}

}  // namespace naipera::core
