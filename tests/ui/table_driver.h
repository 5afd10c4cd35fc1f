#pragma once
// What a player does at the table, for the tests that drive it.

#include <vector>

#include "core/cards.h"
#include "ui/table_form.h"

namespace naipera::ui::test {

// Card index of a rank (1 ace .. 13 king) and a suit (1 clubs .. 4 spades).
inline int card(int rank, int suit) { return core::cardIndexOf(rank, suit); }

// Stacked deals, replacements included: three kings (the small win at bet 1),
// a royal flush (the big win) and a hand of nothing.
inline std::vector<int> trioOfKings() {
  return {card(13, 1), card(13, 2), card(13, 3), card(2, 4), card(3, 2),
          card(4, 1),  card(5, 1),  card(6, 1),  card(7, 1), card(8, 1)};
}
inline std::vector<int> royalFlush() {
  return {card(1, 3), card(10, 3), card(11, 3), card(12, 3), card(13, 3),
          card(4, 1), card(5, 1),  card(6, 1),  card(7, 1),  card(8, 1)};
}
inline std::vector<int> nothingHand() {
  return {card(2, 1), card(5, 2), card(9, 3), card(11, 4), card(13, 1),
          card(3, 3), card(4, 4), card(6, 1), card(7, 2),  card(8, 3)};
}

// Orders the deck so that the next deal gives these cards: hand positions
// 1..5 first, then their replacements 6..10.
inline void stackDeck(TableForm& table, const std::vector<int>& cards) {
  auto& deck = table.deck();
  for (std::size_t p = 0; p < cards.size(); ++p) deck.order[p + 1] = cards[p];
}

// Bets, deals a stacked hand and draws with no card changed.
inline void playHand(TableForm& table, int bet, const std::vector<int>& cards) {
  table.controlsForTests().Bet(bet).click();
  stackDeck(table, cards);
  table.controlsForTests().cmd2.click();
  table.controlsForTests().cmd3.click();
}

// The hidden dialog's gesture: Ctrl+S in the description, Ctrl+P in the counter.
inline void startGesture(TableForm& table) {
  table.controlsForTests().PlayerHand.setFocus();
  table.controlsForTests().PlayerHand.keyDown(83, 2);
}
inline void finishGesture(TableForm& table) { table.controlsForTests().Easter.keyDown(80, 2); }

}  // namespace naipera::ui::test
