#pragma once
// The card model: a card is known by its index 1..52 into the deck of faces.
// Rank 1 is the ace, 11..13 jack, queen and king; suits 1..4 are clubs,
// diamonds, hearts and spades.

#include <string>

namespace naipera::core {

constexpr int kDeckSize = 52;

constexpr int cardRank(int cardIndex) { return (cardIndex - 1) % 13 + 1; }
constexpr int cardSuit(int cardIndex) { return (cardIndex - 1) / 13 + 1; }
constexpr int cardIndexOf(int rank, int suit) { return (suit - 1) * 13 + rank; }

// The card's name in Spanish, as a screen reader says it: "As de tréboles",
// "10 de diamantes", "Reina de corazones", "Rey de picas".
std::string spanishCardName(int cardIndex);

}  // namespace naipera::core
