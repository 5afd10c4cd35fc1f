#include "core/rank_arrangement.h"

namespace naipera::core {

HandRanks::HandRanks(const TableFields& fields) {
  for (int position = 1; position <= 5; ++position) ranks_[position - 1] = fields.text(rankField(position));
}

bool HandRanks::follow(Arrangement arrangement) const {
  for (std::size_t i = 0; i < 5; ++i) {
    for (std::size_t j = i + 1; j < 5; ++j) {
      const bool sameGroup = arrangement[i] == arrangement[j];
      if (sameGroup != (ranks_[i] == ranks_[j])) return false;
    }
  }
  return true;
}

int firstPositionOf(Arrangement arrangement, char letter) {
  return static_cast<int>(arrangement.find(letter)) + 1;
}

}  // namespace naipera::core
