/*
 * Deals every five-card combination into the rank and suit fields, lets the caller's chain
 * classify it, and tallies the text the chain leaves in PlayTotal. The recursion fixes one
 * position per level, and only the fifth level runs the chain and counts.
 */
#include "core/hand_census.h"

#include <string>

#include "core/cards.h"
#include "core/number_text.h"
#include "core/pay_table.h"

namespace naipera::core {

namespace {

class Census {
 public:
  Census(TableFields& fields, const std::function<void()>& runChain) : fields_(fields), runChain_(runChain) {
    for (int n = 0; n < static_cast<int>(texts_.size()); ++n) texts_[static_cast<std::size_t>(n)] = textFromNumber(n);
  }

  // Places every card that leaves room for the positions after it; a field is
  // written only when its position's card changes.
  void place(int position, int firstCard) {
    // Position 1 stops at card 48 of 52, which leaves four higher cards for positions 2 to 5.
    // Starting each level above the previous card keeps a hand from coming twice in another order.
    for (int card = firstCard; card <= kDeckSize - (5 - position); ++card) {
      fields_.setText(rankField(position), texts_[static_cast<std::size_t>(cardRank(card))]);
      fields_.setText(suitField(position), texts_[static_cast<std::size_t>(cardSuit(card))]);
      if (position < 5) {
        place(position + 1, card + 1);
      } else {
        runChain_();
        count();
      }
    }
  }

  CensusCounts counts;

 private:
  void count() {
    ++counts.hands;
    const std::string& total = fields_.text(Field::PlayTotal);
    std::size_t code = 0;
    for (std::size_t c = 1; c <= 10; ++c) {
      if (total == texts_[c]) code = c;
    }
    ++counts.byCategory[code];
    // PlayTotal2 may still hold the rank of an earlier pair, so it is read only when this hand is
    // a pair.
    if (code == 2 && numberFromText(fields_.text(Field::PlayTotal2)) >= kPaidPairFrom) ++counts.pairsPaid;
  }

  TableFields& fields_;
  const std::function<void()>& runChain_;
  std::array<std::string, 14> texts_;
};

}  // namespace

CensusCounts runCensus(TableFields& fields, const std::function<void()>& runChain) {
  Census census(fields, runChain);
  census.place(1, 1);
  return census.counts;
}

}  // namespace naipera::core
