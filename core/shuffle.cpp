/*
 * Shuffles the deck by drawing random cards and rejecting repeats, then hands the cards out one by
 * one through dealIndex. The generator is seeded again from the clock before each draw, repeats
 * included.
 */
#include "core/shuffle.h"

#include <chrono>
#include <utility>

namespace naipera::core {

std::uint64_t systemClockMicros() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

ClockSeededRandom::ClockSeededRandom(ClockReading clock) : clock_(std::move(clock)) {}

void ClockSeededRandom::reseed() {
  std::uint64_t mix = state_ ^ clock_();
  state_ = splitmix64(mix);
}

double ClockSeededRandom::next() {
  const std::uint64_t bits = splitmix64(state_);
  // Keeping the top 53 bits fits a double exactly, so the result stays below 1.
  return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

void shuffleDeck(Deck& deck, ClockSeededRandom& random) {
  deck.used.fill(0);
  deck.order.fill(Deck::kEmpty);
  for (int position = 1; position <= 52; ++position) {
    for (;;) {
      random.reseed();
      // Scales to 0..51 and shifts to 1..52; a draw of 0.5 gives card 27.
      const int card = static_cast<int>(random.next() * 52.0) + 1;
      if (deck.used[static_cast<std::size_t>(card)] != 0) continue;
      deck.used[static_cast<std::size_t>(card)] = 1;
      deck.order[static_cast<std::size_t>(position)] = card;
      break;
    }
  }
  deck.dealIndex = 1;
}

int takeNextCard(Deck& deck) {
  if (deck.dealIndex < 1 || deck.dealIndex > 52) deck.dealIndex = 1;
  const int card = deck.order[static_cast<std::size_t>(deck.dealIndex)];
  ++deck.dealIndex;
  return card;
}

std::optional<std::array<int, 5>> dealtHand(const Deck& deck) {
  // The index is 6 once five cards are out and 53 after the last one. A further take wraps and
  // leaves it at 2, so the hand is then reported as none.
  if (deck.dealIndex <= 5 || deck.dealIndex > 53) return std::nullopt;
  std::array<int, 5> hand{};
  for (std::size_t i = 0; i < hand.size(); ++i) hand[i] = deck.order[i + 1];
  return hand;
}

}  // namespace naipera::core
