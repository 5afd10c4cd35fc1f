// Written by naipera-derive-strategy, which derives the strategy cards from
// the exact odds; run it again to get this file byte for byte.
#include "core/strategy_card.h"

namespace naipera::core {

const std::array<WrittenCard, 2>& writtenStrategyCards() {
  static const std::array<WrittenCard, 2> cards{{
      {1, 4,
       {"FH+", "4RF", "FL/ST", "3K", "4SF", "2P", "HP", "4FL", "3RF-noA", "4ST-O3", "3RF-A", "LP",
        "3RF", "4ST-O2", "4ST-O1", "3SF-4", "4ST-O", "3SF-1H2", "4ST-I4", "3SF-3", "KJs", "KQs",
        "QJs", "3FL-2H", "2Hs", "4ST-I3", "3SF-1H1", "KQJ", "3SF-2", "QJ", "Kx", "Ax", "J/Q/K",
        "A", "3FL", "4ST-I", "2SF-4", "HI"},
       455682501696, 455693174400},
      {5, 5,
       {"RF", "SF", "4RF", "FL/ST", "FH+", "4SF", "3K", "2P", "3RF-noA", "3RF-A", "HP", "3RF",
        "4FL", "4ST-O3", "LP", "4ST-O2", "3SF-2H2", "4ST-O", "3SF-1H2", "QJs", "4ST-I4", "3SF-4",
        "3SF-3", "2Hs", "4ST-I3", "3SF-2", "JTs", "KQJ", "QJ", "QTs", "Kx", "Ax", "Tx", "J/Q/K",
        "A", "3FL", "4ST-I", "2SF-4", "HI"},
       2317582293360, 2317664489640},
  }};
  return cards;
}

}  // namespace naipera::core
