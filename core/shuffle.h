#pragma once
// The shuffled deck of the table window and the shuffle that fills it.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace naipera::core {

// A reading of the system clock; the only source of variation of the shuffle.
using ClockReading = std::function<std::uint64_t()>;

// The system clock in microseconds.
std::uint64_t systemClockMicros();

// Numbers in [0, 1), re-seeded from the clock before every draw. A re-seed
// mixes the reading into the generator's running state, so that an unchanged
// reading never repeats the previous draw and the shuffle always ends.
class ClockSeededRandom {
 public:
  explicit ClockSeededRandom(ClockReading clock);
  void reseed();
  double next();

 private:
  ClockReading clock_;
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// The window variables of the deck, indexed 1..52 as the table uses them;
// element 0 is unused.
struct Deck {
  static constexpr int kEmpty = 0;
  std::array<std::int16_t, 53> used{};  // DeckUsed: 1 once the card is placed
  std::array<int, 53> order{};          // DeckOrder: card index at each deck position
  std::int16_t dealIndex = 0;           // DealIndex: next deck position to deal
};

// Puts the 52 cards in a new random order: position by position, a card is
// drawn until one not yet placed comes up. Leaves dealIndex at 1.
void shuffleDeck(Deck& deck, ClockSeededRandom& random);

// The card index at deck position dealIndex, advancing dealIndex; a dealIndex
// past the deck wraps to 1 first.
int takeNextCard(Deck& deck);

// The hand as dealt: the cards at deck positions 1 to 5, which a deal after
// the shuffle puts in the table's first five slots. None until the deal has
// passed position 5 (the shuffle leaves dealIndex at 1).
std::optional<std::array<int, 5>> dealtHand(const Deck& deck);

}  // namespace naipera::core
