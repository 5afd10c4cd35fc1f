/*
 * Each hand is worked out twice: the text fields filled by the evaluation chain are compared with
 * what chainValueOf and classifyCards give for the same five cards. Category and payouts are
 * compared for each hand, the pair value only where it applies. A hand counts as one disagreement
 * however many parts differ, and only the first is described in first_.
 */
#include "core/analysis_agreement.h"

#include <array>

#include "core/analysis_evaluator.h"
#include "core/cards.h"
#include "core/field_store.h"
#include "core/number_text.h"
#include "core/payout.h"

namespace naipera::core {

namespace {

struct NoEffects final : WinEffects {
  void startSmallWin() override {}
  void startBigWin() override {}
};

// What the real payout adds to a credit of 0 for the chain's outcome at a bet.
std::int64_t paidByTable(const TableFields& fields, int bet) {
  // A fresh store per call keeps one bet's payment out of the next and leaves the caller's fields
  // unchanged.
  FieldStore store;
  store.setText(Field::PlayTotal, fields.text(Field::PlayTotal));
  store.setText(Field::PlayTotal2, fields.text(Field::PlayTotal2));
  store.setText(Field::PlayerMoney, "0");
  NoEffects effects;
  PayoutForBet(bet, store, effects);
  return numberFromText(store.text(Field::PlayerMoney));
}

}  // namespace

void AnalysisAgreement::check(const TableFields& fields) {
  ++hands_;
  std::array<int, 5> hand{};
  for (int p = 1; p <= 5; ++p) {
    hand[static_cast<std::size_t>(p - 1)] = cardIndexOf(static_cast<int>(numberFromText(fields.text(rankField(p)))),
                                                        static_cast<int>(numberFromText(fields.text(suitField(p)))));
  }
  const ChainValue value = chainValueOf(hand);
  const Outcome outcome = classifyCards(hand);
  // Each part begins with a space, so a wrong category and first bet read ": category amount at
  // bet 1" after the colon.
  std::string differs;
  if (fields.text(Field::PlayTotal) != textFromNumber(value.category)) differs += " category";
  // PlayTotal2 is ignored outside category 2.
  if (value.category == 2 && fields.text(Field::PlayTotal2) != textFromNumber(value.pairValue)) differs += " pair value";
  for (int bet = 1; bet <= kBetCount; ++bet) {
    if (paidByTable(fields, bet) != outcomeAmount(outcome, bet)) differs += " amount at bet " + std::to_string(bet);
  }
  if (differs.empty()) return;
  if (++disagreements_ == 1) {
    for (int card : hand) first_ += spanishCardName(card) + ", ";
    first_ += "chain " + fields.text(Field::PlayTotal) + "/" + fields.text(Field::PlayTotal2) + ", evaluator " +
              std::string(outcomeKey(outcome)) + ":" + differs;
  }
}

}  // namespace naipera::core
