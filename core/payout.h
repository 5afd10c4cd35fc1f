#pragma once
// Pays the classified hand: adds the pay table's amount for the bet to the
// credit and starts the small-win or big-win effect.

#include "core/table_fields.h"

namespace naipera::core {

// The payout for bet 1..5: reads PlayTotal and, for a pair, PlayTotal2 as
// numbers. A hand the pay table does not list (and a bet outside 1..5)
// changes nothing.
void PayoutForBet(int bet, TableFields& fields, WinEffects& effects);

// Picks the payout by the text of TextBet, "1" to "5"; any other text pays nothing.
void PayByBetText(TableFields& fields, WinEffects& effects);

}  // namespace naipera::core
