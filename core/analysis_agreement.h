#pragma once
// Holds the fast analysis evaluator against the table's own evaluation chain
// and payout: after the chain has run on a hand's fields, the evaluator must
// give the same category, the same pair value and, through the real payout,
// the same amount at every bet.

#include <cstdint>
#include <string>

#include "core/table_fields.h"

namespace naipera::core {

class AnalysisAgreement {
 public:
  // Reads the hand from the rank and suit fields and the chain's outcome from
  // PlayTotal and PlayTotal2; leaves the fields as they are.
  void check(const TableFields& fields);

  std::int64_t hands() const { return hands_; }
  std::int64_t disagreements() const { return disagreements_; }
  // The first hand on which they differ, told in words; empty while none does.
  const std::string& firstDisagreement() const { return first_; }

 private:
  std::int64_t hands_ = 0;
  std::int64_t disagreements_ = 0;
  std::string first_;
};

}  // namespace naipera::core
