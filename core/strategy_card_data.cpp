// Written by naipera-derive-strategy; placeholder until the first derivation.
#include "core/strategy_card.h"

namespace naipera::core {

const std::array<WrittenCard, 2>& writtenStrategyCards() {
  static const std::array<WrittenCard, 2> cards{{
      {1, 4, {"HI"}, 0, 0},
      {5, 5, {"HI"}, 0, 0},
  }};
  return cards;
}

}  // namespace naipera::core
