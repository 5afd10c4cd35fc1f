/*
 * Checks the MIDI parser and the tempo map that converts between ticks and milliseconds. Most
 * inputs are small files built in memory, and the refusal cases damage a good one in a single
 * place or give it absurd lengths. The parser reports a refusal as an empty optional, so tests
 * assert a value before looking inside. The tempo map is reached through parsed files and also
 * built directly, which allows tempo events and arguments far outside the normal range.
 */
#include "media/audio/midi_file.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "test_midi.h"

namespace naipera::media {
namespace {

using testing::slowingMidi;
using testing::steadyMidi;

TEST(MidiFileTest, ReadsLengthTempoAndInstrumentsOfAFile) {
  const auto info = parseMidiFile(steadyMidi(8));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->format, 0);
  EXPECT_EQ(info->lengthTicks, 8 * 480);
  // Eight beats of 480 ticks at 500 ms each.
  EXPECT_EQ(info->tempo.ticksToMs(info->lengthTicks), 4000);
  EXPECT_EQ(info->noteCount, 8);
  EXPECT_EQ(info->channelsWithNotes, std::set<int>{0});
  EXPECT_EQ(info->programs, std::set<int>{0});
}

// Each pair is checked in both directions, so choose values that convert without rounding.
struct TempoCase {
  std::int64_t ticks;
  std::int64_t ms;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TempoCase.
void PrintTo(const TempoCase& c, std::ostream* os) { *os << c.ticks << " ticks, " << c.ms << " ms"; }

class TempoMapTest : public ::testing::TestWithParam<TempoCase> {};

// 120 bpm up to tick 1920 (2000 ms), then 60 bpm: 480 ticks a second.
TEST_P(TempoMapTest, ConvertsBothWaysAcrossATempoChange) {
  const auto info = parseMidiFile(slowingMidi());
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->tempo.ticksToMs(GetParam().ticks), GetParam().ms);
  EXPECT_EQ(info->tempo.msToTicks(GetParam().ms), GetParam().ticks);
}

// The cases lie before, on and after the change at tick 1920. For 2400, the first 1920 ticks take
// 2000 ms and the other 480 take 1000 ms at 60 bpm, giving 3000.
INSTANTIATE_TEST_SUITE_P(Positions, TempoMapTest,
                         ::testing::Values(TempoCase{0, 0}, TempoCase{480, 500}, TempoCase{1920, 2000},
                                           TempoCase{2400, 3000}, TempoCase{3840, 6000}, TempoCase{4320, 7000}),
                         [](const ::testing::TestParamInfo<TempoCase>& param) {
                           // Names must be unique and may hold only letters, digits and
                           // underscores, so a repeated or negative tick value would not work
                           // here.
                           return "tick" + std::to_string(param.param.ticks);
                         });

// With 96 ticks to a beat of 500 ms, 1000 ms is two beats or 192 ticks. Negative positions count
// as 0.
TEST(TempoMapTest, WithoutTempoEventsCountsAt120Bpm) {
  const TempoMap map(96, {});
  EXPECT_EQ(map.ticksToMs(96), 500);
  EXPECT_EQ(map.msToTicks(1000), 192);
  EXPECT_EQ(map.ticksToMs(-5), 0);
}

struct CorruptCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

std::vector<std::uint8_t> patched(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

TEST(MidiFileTest, RefusesWhatIsNoPlayableMidiFile) {
  const auto good = steadyMidi(4);
  // The offsets follow the file layout: a 14 byte header with big-endian fields, then the track
  // tag and length, then events from byte 22. So 9 and 11 are the low bytes of format and track
  // count, and the top bit of byte 12 selects SMPTE time. 0x40 has its top bit clear, which makes
  // it a data byte. A change to the layout of steadyMidi can move that last offset.
  const std::vector<CorruptCase> cases{
      {"empty", {}},
      {"a wave file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"header only", cut(good, 14)},
      {"track cut short", cut(good, good.size() - 5)},
      {"no tracks", patched(good, 11, 0)},
      {"format 3", patched(good, 9, 3)},
      {"SMPTE time", patched(good, 12, 0xE7)},
      {"track tag broken", patched(good, 15, 'x')},
      {"data byte without a status", patched(good, 22 + 8, 0x40)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(parseMidiFile(c.bytes).has_value()) << c.name;
  }
}

// The largest delta time a file can hold is 0x0FFFFFFF ticks.
TEST(MidiFileTest, RefusesAFileWhoseLengthMakesNoSense) {
  // Eight of these add up to 2147483640, just under 2^31, so nine are needed to pass it.
  constexpr std::uint32_t kHugeDelta = 0x0FFFFFFF;
  // Nine huge deltas pass 2^31 ticks.
  EXPECT_FALSE(parseMidiFile(testing::midiWithDeltas(480, std::vector<std::uint32_t>(9, kHugeDelta))).has_value());
  // One huge delta at the slowest tempo lasts for years.
  EXPECT_FALSE(parseMidiFile(testing::midiWithDeltas(1, {kHugeDelta})).has_value());
  // A long but sane piece still reads: an hour at the slowest tempo.
  const auto hour = parseMidiFile(testing::midiWithDeltas(96, {20000}));
  ASSERT_TRUE(hour.has_value());
  EXPECT_EQ(hour->lengthTicks, 20000);
  // The slowest tempo is 0xFFFFFF microseconds a beat, or 16777.215 ms; 20000 / 96 is about 208.3
  // beats, some 58 minutes.
  EXPECT_NEAR(static_cast<double>(hour->tempo.ticksToMs(20000)), 20000.0 / 96 * 16777.215, 1.0);
}

// Extreme arguments and tempos clamp instead of overflowing (the sanitizer
// build turns an overflow into a failure).
TEST(TempoMapTest, ExtremeValuesStayInRange) {
  // One tick per beat makes time run as long as possible. The events are also out of order, one
  // lies beyond the length limit and one has a tempo too large for the three bytes a file gives
  // it.
  const TempoMap slowest(1, {{0, 0xFFFFFF}, {kMaxLengthTicks + 5, 1}, {100, 1LL << 40}});
  EXPECT_EQ(slowest.ticksToMs(std::numeric_limits<std::int64_t>::max()),
            slowest.ticksToMs(kMaxLengthTicks));
  EXPECT_GT(slowest.ticksToMs(kMaxLengthTicks), 0);
  const std::int64_t farTicks = slowest.msToTicks(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(farTicks, slowest.msToTicks(kMaxLengthMs * 1000));
  EXPECT_GT(farTicks, 0);
  EXPECT_LE(farTicks, kMaxLengthTicks);
  // The opposite extreme: 32767 ticks in a beat of one microsecond, so the tick limit is what
  // bounds the result.
  const TempoMap fastest(0x7FFF, {{0, 1}});
  EXPECT_EQ(fastest.msToTicks(std::numeric_limits<std::int64_t>::max()), kMaxLengthTicks);
  EXPECT_EQ(fastest.ticksToMs(std::numeric_limits<std::int64_t>::min()), 0);
}

TEST(MidiFileTest, MissingFileReadsAsNothing) {
  EXPECT_FALSE(readMidiFile("/nonexistent/naipera/music.mid").has_value());
  // A directory exists but has no bytes to read as a file; it must give an empty result just like
  // a missing path.
  EXPECT_FALSE(readMidiFile("/").has_value());
}

}  // namespace
}  // namespace naipera::media
