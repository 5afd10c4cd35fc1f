#include "media/audio/midi_file.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(info->tempo.ticksToMs(info->lengthTicks), 4000);
  EXPECT_EQ(info->noteCount, 8);
  EXPECT_EQ(info->channelsWithNotes, std::set<int>{0});
  EXPECT_EQ(info->programs, std::set<int>{0});
}

struct TempoCase {
  std::int64_t ticks;
  std::int64_t ms;
};

void PrintTo(const TempoCase& c, std::ostream* os) { *os << c.ticks << " ticks, " << c.ms << " ms"; }

class TempoMapTest : public ::testing::TestWithParam<TempoCase> {};

// 120 bpm up to tick 1920 (2000 ms), then 60 bpm: 480 ticks a second.
TEST_P(TempoMapTest, ConvertsBothWaysAcrossATempoChange) {
  const auto info = parseMidiFile(slowingMidi());
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->tempo.ticksToMs(GetParam().ticks), GetParam().ms);
  EXPECT_EQ(info->tempo.msToTicks(GetParam().ms), GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(Positions, TempoMapTest,
                         ::testing::Values(TempoCase{0, 0}, TempoCase{480, 500}, TempoCase{1920, 2000},
                                           TempoCase{2400, 3000}, TempoCase{3840, 6000}, TempoCase{4320, 7000}),
                         [](const ::testing::TestParamInfo<TempoCase>& param) {
                           return "tick" + std::to_string(param.param.ticks);
                         });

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

TEST(MidiFileTest, MissingFileReadsAsNothing) {
  EXPECT_FALSE(readMidiFile("/nonexistent/naipera/music.mid").has_value());
  EXPECT_FALSE(readMidiFile("/").has_value());
}

}  // namespace
}  // namespace naipera::media
