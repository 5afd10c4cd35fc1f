/*
 * Recognizes straights, straight flushes and royal flushes by fitting the hand's ranks to the rows
 * of StraightTable and, for the flushes, checking that all suits match. A hand of one suit that
 * fits the last row passes all three evaluators, so their order in the chain decides which
 * description stays.
 */
#include <array>
#include <string_view>

#include "core/hand_evaluation.h"
#include "core/straight_table.h"

namespace naipera::core {

namespace {
constexpr std::array<std::string_view, 4> kSuitTexts{"1", "2", "3", "4"};

bool allOfSuit(const TableFields& fields, std::string_view suit) {
  for (int position = 1; position <= 5; ++position) {
    if (fields.text(suitField(position)) != suit) return false;
  }
  return true;
}

// The straight-flush test of one row, suits tried in their order.
bool straightOfOneSuit(const TableFields& fields, const StraightRanks& hand, const StraightRow& row) {
  // Suits are looked at only once the ranks fit, whichever positions the cards lie on.
  if (!hand.fit(row)) return false;
  for (std::string_view suit : kSuitTexts) {
    if (allOfSuit(fields, suit)) return true;
  }
  return false;
}

// Writes description and category together, so a firing evaluator replaces both texts of an
// earlier one.
void describe(TableFields& fields, const char* description, const char* category) {
  fields.setText(Field::PlayerHand, description);
  fields.setText(Field::PlayTotal, category);
}
}  // namespace

void EvalStraight(TableFields& fields) {
  const StraightRanks hand(fields);
  for (const StraightRow& row : StraightTable) {
    if (hand.fit(row)) return describe(fields, "Tienes escalera sucia", "5");
  }
}

void EvalStraightFlush(TableFields& fields) {
  const StraightRanks hand(fields);
  for (const StraightRow& row : StraightTable) {
    if (straightOfOneSuit(fields, hand, row)) return describe(fields, "Tienes escalera de color", "9");
  }
}

void EvalRoyalFlush(TableFields& fields) {
  // Only the table's last row is tried, so the royal straight has to stay at the end.
  if (straightOfOneSuit(fields, StraightRanks(fields), StraightTable.back())) describe(fields, "Tienes escalera real", "10");
}

}  // namespace naipera::core
