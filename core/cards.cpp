/*
 * Builds a card's Spanish name from its rank and suit, giving an empty string for an index outside
 * the deck.
 */
#include "core/cards.h"

#include <array>

namespace naipera::core {

std::string spanishCardName(int cardIndex) {
  if (cardIndex < 1 || cardIndex > kDeckSize) return {};
  static constexpr std::array<const char*, 4> suits{"tréboles", "diamantes", "corazones", "picas"};
  const int rank = cardRank(cardIndex);
  std::string name;
  switch (rank) {
    case 1: name = "As"; break;
    case 11: name = "Jota"; break;
    case 12: name = "Reina"; break;
    case 13: name = "Rey"; break;
    default: name = std::to_string(rank); break;
  }
  // Suits count from 1, the array from 0: card 25 is rank 12, suit 2, "Reina de diamantes".
  return name + " de " + suits[static_cast<std::size_t>(cardSuit(cardIndex) - 1)];
}

}  // namespace naipera::core
