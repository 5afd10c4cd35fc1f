/*
 * Runs the hand evaluators in a fixed order over the shared text fields. An evaluator here that
 * matches overwrites PlayerHand and PlayTotal; one that doesn't leaves them untouched, so a later
 * match replaces an earlier one.
 */
#include "core/hand_evaluation.h"
#include "core/rank_arrangement.h"

namespace naipera::core {

namespace {
constexpr Arrangement kFiveDifferentRanks{"abcde"};

bool allOneSuit(const TableFields& fields) {
  for (int position = 1; position < 5; ++position) {
    if (fields.text(suitField(position)) != fields.text(suitField(position + 1))) return false;
  }
  return true;
}
}  // namespace

void EvalNothing(TableFields& fields) {
  if (!kFiveDifferentRanks.followedBy(equalRanksOf(fields))) return;
  fields.setText(Field::PlayerHand, "No tienes nada");
  fields.setText(Field::PlayTotal, "1");
}

void EvalFlush(TableFields& fields) {
  if (!kFiveDifferentRanks.followedBy(equalRanksOf(fields)) || !allOneSuit(fields)) return;
  fields.setText(Field::PlayerHand, "Tienes  Color");
  fields.setText(Field::PlayTotal, "6");
}

void RunEvaluationChain(TableFields& fields) {
  // Must come before EvalFlush, as it accepts five different ranks whatever their suits: a flush
  // gets "1" here, then "6".
  EvalNothing(fields);
  EvalStraight(fields);
  EvalTrio(fields);
  EvalTwoPairs(fields);
  EvalFlush(fields);
  EvalPoker(fields);
  EvalStraightFlush(fields);
  EvalRoyalFlush(fields);
  EvalFull(fields);
  EvalPair(fields);
}

}  // namespace naipera::core
