#pragma once
// Small MIDI files written by the tests, with a known length and tempo.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/platform/os/temp_folder.h"

namespace naipera::media::testing {

constexpr int kTestTicksPerQuarter = 480;

// One track, 120 bpm (960 ticks a second): a piano note on every quarter
// for `quarters` quarters; the length is quarters * 480 ticks.
std::vector<std::uint8_t> steadyMidi(int quarters);

// As steadyMidi(8), with the tempo halved to 60 bpm at tick 1920.
std::vector<std::uint8_t> slowingMidi();

// One track at `ticksPerQuarter` and the slowest tempo a file can hold, with
// a note after each of `deltas`.
std::vector<std::uint8_t> midiWithDeltas(int ticksPerQuarter, const std::vector<std::uint32_t>& deltas);

// The tests' temporary folder (tests/platform/os/temp_folder.h).
using naipera::testing::TempFolder;

}  // namespace naipera::media::testing
