#pragma once
// What the program needs to know of a Standard MIDI File before playing it:
// its length in ticks and its tempo map, to convert ticks to milliseconds and
// back. FluidSynth reads the file only once it renders, so the player cannot
// ask it for the length after loading; this reader gives it at once.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace naipera::media {

// The longest piece the program plays. A file that claims more (a delta time
// of days, millions of ticks per event) is refused: its length makes no sense
// for music, and refusing it keeps every tick and millisecond within 32 bits.
constexpr std::int64_t kMaxLengthTicks = 0x7FFFFFFF;
constexpr std::int64_t kMaxLengthMs = 24LL * 60 * 60 * 1000;

struct TempoChange {
  std::int64_t tick = 0;
  std::int64_t microsPerQuarter = 500000;
};

class TempoMap {
 public:
  TempoMap() = default;
  // `changes` in any order; a missing change at tick 0 means 120 bpm.
  // Changes past kMaxLengthTicks are dropped, tempos outside 1..0xFFFFFF
  // microseconds a quarter (what a file can hold) are clamped.
  TempoMap(int ticksPerQuarter, std::vector<TempoChange> changes);

  // Both rounded to nearest. Arguments outside 0..kMaxLengthTicks ticks or
  // 0..kMaxLengthMs * 1000 ms are clamped first, so nothing overflows.
  std::int64_t ticksToMs(std::int64_t ticks) const;
  std::int64_t msToTicks(std::int64_t ms) const;
  int ticksPerQuarter() const { return ticksPerQuarter_; }

 private:
  int ticksPerQuarter_ = 480;
  std::vector<TempoChange> changes_;  // always starts at tick 0
};

struct MidiFileInfo {
  int format = 0;  // 0, 1 or 2
  int trackCount = 0;
  std::int64_t lengthTicks = 0;  // the latest end of any track
  TempoMap tempo;
  std::set<int> channelsWithNotes;  // 0-based: the drums are channel 9
  std::set<int> programs;           // every program change, 0-based
  int noteCount = 0;
};

// Reads a Standard MIDI File (metrical time division only). Nothing when the
// file is missing, cut short, not a MIDI file, or longer than kMaxLengthTicks
// or kMaxLengthMs.
std::optional<MidiFileInfo> readMidiFile(const std::string& path);
std::optional<MidiFileInfo> parseMidiFile(const std::vector<std::uint8_t>& bytes);

// The whole file; empty when it is missing, not a regular file, unreadable
// or larger than any music the program plays.
constexpr std::uintmax_t kMaxMidiFileBytes = 16u << 20;
std::vector<std::uint8_t> readFileBytes(const std::string& path);

}  // namespace naipera::media
