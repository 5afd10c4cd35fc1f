#pragma once
// The table keeps the state of a hand as decimal text in fields of its window.
// The game logic reads and writes those fields through this interface, so that
// it runs the same on the real window, on the headless one and in tools.

#include <string>

namespace naipera::core {

enum class Field {
  Play1, Play2, Play3, Play4, Play5,                               // ranks "1".."13"
  Player1Suit, Player2Suit, Player3Suit, Player4Suit, Player5Suit, // suits "1".."4"
  PlayTotal,   // hand category "1".."10"
  PlayTotal2,  // rank value of a one-pair hand ("15" for aces)
  PlayerHand,  // the description the player reads
  PlayerMoney, // the credit
  TextBet,     // the bet of the hand, "0" while betting is open
};

// Rank field of hand position 1..5.
constexpr Field rankField(int position) { return static_cast<Field>(static_cast<int>(Field::Play1) + position - 1); }
// Suit field of hand position 1..5.
constexpr Field suitField(int position) {
  return static_cast<Field>(static_cast<int>(Field::Player1Suit) + position - 1);
}

class TableFields {
 public:
  virtual ~TableFields() = default;
  virtual const std::string& text(Field field) const = 0;
  virtual void setText(Field field, const std::string& value) = 0;
};

// What a payout starts besides the credit: the coin sound and animation.
class WinEffects {
 public:
  virtual ~WinEffects() = default;
  virtual void startSmallWin() = 0;
  virtual void startBigWin() = 0;
};

}  // namespace naipera::core
