#pragma once
// What the table window needs from the rest of the program: the clock of the
// shuffle, the background music, the coin sounds, the program folder and the
// other windows. Each has a harmless default, so that a test wires only what
// it looks at.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/game_statistics.h"
#include "core/shuffle.h"

namespace naipera::ui {

// The other windows that the table opens, by their forms' names.
enum class TableWindow { GameRules, Form3, frmThanx, Form2, EasterForm, frmStats, frmStrategy, frmAnalysis };

// Where the hand on the table stands, for the strategy card and the
// analysis: the bet placed (0 before one is), the last bet of an earlier hand
// (0 at the start), the dealt hand while it waits for its draw, and the cards
// the player has marked to change in it (bit 0 is position 1).
struct TableSituation {
  int bet = 0;
  int lastBet = 0;
  std::optional<std::array<int, 5>> waitingHand;
  unsigned marks = 0;
  bool operator==(const TableSituation&) const = default;
};

struct TableServices {
  core::ClockReading clock = core::systemClockMicros;
  // Opens the background music if needed and plays it from its beginning.
  std::function<void()> startMusic = [] {};
  // Stops the background music, keeping it open.
  std::function<void()> stopMusic = [] {};
  // Plays a wave file at once, replacing a sound still playing; a missing file is silent.
  std::function<void(const std::string& path)> playSound = [](const std::string&) {};
  // The folder of the program's data files, without a trailing separator.
  std::string programFolder;
  // Opens another window of the program.
  std::function<void(TableWindow window)> showWindow = [](TableWindow) {};
  // Told of every hand that a draw ended, for the statistics.
  std::function<void(const core::PlayedHand& hand)> handPlayed = [](const core::PlayedHand&) {};
  // Told where the hand stands after each step of the game.
  std::function<void(const TableSituation& situation)> situationChanged = [](const TableSituation&) {};
};

}  // namespace naipera::ui
