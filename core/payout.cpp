/*
 * Turns the classification left in the fields into credit and a win effect. PayByBetText maps the
 * bet text to a number, and PayoutForBet looks up the row, updates PlayerMoney and then starts the
 * effect. With bet "2", PlayTotal "4" and a credit of "95", the cell pays 6, the credit becomes
 * "101" and the small win starts.
 */
#include "core/payout.h"

#include <array>
#include <string_view>

#include "core/number_text.h"
#include "core/pay_table.h"

namespace naipera::core {

void PayoutForBet(int bet, TableFields& fields, WinEffects& effects) {
  if (bet < 1 || bet > 5) return;
  const PayRow* row =
      payRowFor(numberFromText(fields.text(Field::PlayTotal)), numberFromText(fields.text(Field::PlayTotal2)));
  if (row == nullptr) return;
  const PayCell& cell = row->bets[static_cast<std::size_t>(bet - 1)];
  // The credit is not limited; the cheat dialog can set it high, so the sum saturates.
  const auto credit = saturatingAdd(numberFromText(fields.text(Field::PlayerMoney)), cell.amount);
  fields.setText(Field::PlayerMoney, textFromNumber(credit));
  if (cell.effect == WinSize::Small) {
    effects.startSmallWin();
  } else {
    effects.startBigWin();
  }
}

void PayByBetText(TableFields& fields, WinEffects& effects) {
  constexpr std::array<std::string_view, 5> kBetTexts{"1", "2", "3", "4", "5"};
  const std::string& betText = fields.text(Field::TextBet);
  for (std::size_t i = 0; i < kBetTexts.size(); ++i) {
    // The match is on exact text, so "02" pays nothing.
    if (betText == kBetTexts[i]) return PayoutForBet(static_cast<int>(i) + 1, fields, effects);
  }
}

}  // namespace naipera::core
