#pragma once
// The evaluation chain: ten evaluators classify the five cards of the hand
// from the rank and suit fields. An evaluator whose test holds writes all of
// its outcome fields (PlayerHand, PlayTotal and, for EvalPair, PlayTotal2);
// one whose test fails writes nothing. Nothing is reset between hands, and
// the last evaluator of the chain that fires decides the outcome.

#include "core/table_fields.h"

namespace naipera::core {

void EvalNothing(TableFields& fields);        // category 1: no rank repeated
void EvalStraight(TableFields& fields);       // category 5
void EvalTrio(TableFields& fields);           // category 4
void EvalTwoPairs(TableFields& fields);       // category 3
void EvalFlush(TableFields& fields);          // category 6
void EvalPoker(TableFields& fields);          // category 8
void EvalStraightFlush(TableFields& fields);  // category 9
void EvalRoyalFlush(TableFields& fields);     // category 10
void EvalFull(TableFields& fields);           // category 7
void EvalPair(TableFields& fields);           // category 2, and the pair's rank value

// Raises PlayTotal2 to PlayTotal + 13 when the card at hand position 1..4 is
// an ace; EvalPair calls it right after writing "2", so aces end as "15".
void AceScore(TableFields& fields, int position);

// Runs the ten evaluators in their fixed order.
void RunEvaluationChain(TableFields& fields);

}  // namespace naipera::core
