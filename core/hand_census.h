#pragma once
// Classifies every five-card hand of the deck: each hand is written into the
// rank and suit fields, the chain runs, and its PlayTotal is counted. The
// fields may live anywhere (in memory or in a table window).

#include <array>
#include <cstdint>
#include <functional>

#include "core/table_fields.h"

namespace naipera::core {

struct CensusCounts {
  std::array<std::int64_t, 11> byCategory{};  // by PlayTotal code 1..10; [0] any other text
  std::int64_t pairsPaid = 0;                 // one-pair hands with a rank value from 11 up
  std::int64_t hands = 0;
};

// Enumerates the 2,598,960 hands, cards in increasing CardIndex order from
// position 1 to 5, and calls `runChain` once for each.
CensusCounts runCensus(TableFields& fields, const std::function<void()>& runChain);

}  // namespace naipera::core
