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

struct TempoChange {
  std::int64_t tick = 0;
  std::int64_t microsPerQuarter = 500000;
};

class TempoMap {
 public:
  TempoMap() = default;
  // `changes` sorted by tick; a missing change at tick 0 means 120 bpm.
  TempoMap(int ticksPerQuarter, std::vector<TempoChange> changes);

  std::int64_t ticksToMs(std::int64_t ticks) const;  // rounded to nearest
  std::int64_t msToTicks(std::int64_t ms) const;     // rounded to nearest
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
// file is missing, cut short or not a MIDI file.
std::optional<MidiFileInfo> readMidiFile(const std::string& path);
std::optional<MidiFileInfo> parseMidiFile(const std::vector<std::uint8_t>& bytes);

// The whole file; empty when it is missing, not a regular file, unreadable
// or larger than any music the program plays.
constexpr std::uintmax_t kMaxMidiFileBytes = 16u << 20;
std::vector<std::uint8_t> readFileBytes(const std::string& path);

}  // namespace naipera::media
