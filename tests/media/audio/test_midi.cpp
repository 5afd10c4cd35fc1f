/*
 * Builds Standard MIDI Files byte by byte in memory, for the caller to write to disk. The track is
 * put together first, each event after its delta time, because the chunk header in front of it
 * must state its size. Two builders exist: one for regular quarter notes with an optional change
 * of tempo, one for arbitrary gaps between notes.
 */
#include "test_midi.h"

namespace naipera::media::testing {

namespace {

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
  for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Writes one or two bytes of 7 bits each, so delta must stay below 16384. The largest used here,
// 440, becomes 0x83 0x38, as 440 = 3 * 128 + 56.
void putDelta(std::vector<std::uint8_t>& out, std::uint32_t delta) {
  if (delta >= 128) out.push_back(static_cast<std::uint8_t>(0x80 | (delta >> 7)));
  out.push_back(static_cast<std::uint8_t>(delta & 0x7F));
}

// A negative slowDownAtTick means no change of tempo; any other value takes effect only if a
// quarter starts on that tick.
std::vector<std::uint8_t> oneTrackFile(int quarters, int slowDownAtTick) {
  std::vector<std::uint8_t> track;
  putDelta(track, 0);
  track.insert(track.end(), {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});  // 500000 us
  putDelta(track, 0);
  track.insert(track.end(), {0xC0, 0x00});
  // The tick of the last event written; each delta is the distance from it. A note ends 40 ticks
  // before the next starts.
  int tick = 0;
  for (int q = 0; q < quarters; ++q) {
    const int start = q * kTestTicksPerQuarter;
    if (slowDownAtTick >= 0 && start == slowDownAtTick) {
      putDelta(track, static_cast<std::uint32_t>(start - tick));
      track.insert(track.end(), {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40});  // 1000000 us
      tick = start;
    }
    putDelta(track, static_cast<std::uint32_t>(start - tick));
    track.insert(track.end(), {0x90, 60, 100});
    putDelta(track, kTestTicksPerQuarter - 40);
    track.insert(track.end(), {0x80, 60, 0});
    tick = start + kTestTicksPerQuarter - 40;
  }
  // Fills up the last 40 ticks, so that the track ends on the full quarter.
  putDelta(track, static_cast<std::uint32_t>(quarters * kTestTicksPerQuarter - tick));
  track.insert(track.end(), {0xFF, 0x2F, 0x00});

  std::vector<std::uint8_t> file{'M', 'T', 'h', 'd'};
  putBigEndian(file, 6, 4);
  putBigEndian(file, 0, 2);
  putBigEndian(file, 1, 2);
  putBigEndian(file, kTestTicksPerQuarter, 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  putBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

}  // namespace

std::vector<std::uint8_t> steadyMidi(int quarters) { return oneTrackFile(quarters, -1); }

// Four quarters of 0.5 s and four of 1 s: 6 seconds.
std::vector<std::uint8_t> slowingMidi() { return oneTrackFile(8, 1920); }

std::vector<std::uint8_t> midiWithDeltas(int ticksPerQuarter, const std::vector<std::uint32_t>& deltas) {
  std::vector<std::uint8_t> track{0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF};
  for (const std::uint32_t delta : deltas) {
    // Groups of 7 bits, highest first, leaving out leading empty ones: 480 becomes 0x83 0x60.
    // Deltas may have up to 28 bits.
    for (int shift = 21; shift > 0; shift -= 7) {
      if (delta >> shift) track.push_back(static_cast<std::uint8_t>(0x80 | ((delta >> shift) & 0x7F)));
    }
    track.push_back(static_cast<std::uint8_t>(delta & 0x7F));
    track.insert(track.end(), {0x90, 60, 100});
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<std::uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1,
                                 static_cast<std::uint8_t>(ticksPerQuarter >> 8),
                                 static_cast<std::uint8_t>(ticksPerQuarter & 0xFF), 'M', 'T', 'r', 'k', 0, 0};
  // The upper two size bytes are already written as zero, so the track must stay below 65536
  // bytes.
  file.push_back(static_cast<std::uint8_t>(track.size() >> 8));
  file.push_back(static_cast<std::uint8_t>(track.size() & 0xFF));
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

}  // namespace naipera::media::testing
