#pragma once
// Writing hands into the rank and suit fields for the evaluation tests.

#include <array>
#include <string>

#include "core/cards.h"
#include "core/field_store.h"
#include "core/number_text.h"

namespace naipera::core::testing {

// A card by its rank and suit letter, as naipera-odds writes them: t clubs
// (tréboles), d diamonds, c hearts (corazones), p spades (picas).
constexpr int card(int rank, char suit) {
  return cardIndexOf(rank, suit == 't' ? 1 : suit == 'd' ? 2 : suit == 'c' ? 3 : 4);
}

using Ranks = std::array<int, 5>;
using Suits = std::array<int, 5>;

// Each rank's first card in clubs, its second in diamonds and so on, so that
// any hand of repeated ranks is a real one and never a flush.
inline Suits suitsByRepeat(const Ranks& ranks) {
  Suits suits{};
  for (std::size_t i = 0; i < 5; ++i) {
    int seen = 0;
    for (std::size_t j = 0; j < i; ++j) seen += ranks[j] == ranks[i] ? 1 : 0;
    suits[i] = seen + 1;
  }
  if (suits == Suits{1, 1, 1, 1, 1}) suits[4] = 2;
  return suits;
}

inline void writeHand(TableFields& fields, const Ranks& ranks, const Suits& suits) {
  for (int position = 1; position <= 5; ++position) {
    fields.setText(rankField(position), textFromNumber(ranks[static_cast<std::size_t>(position - 1)]));
    fields.setText(suitField(position), textFromNumber(suits[static_cast<std::size_t>(position - 1)]));
  }
}

inline void writeHand(TableFields& fields, const Ranks& ranks) { writeHand(fields, ranks, suitsByRepeat(ranks)); }

inline std::string describeHand(const Ranks& ranks) {
  std::string text;
  for (int rank : ranks) text += std::to_string(rank) + ' ';
  return text;
}

}  // namespace naipera::core::testing
