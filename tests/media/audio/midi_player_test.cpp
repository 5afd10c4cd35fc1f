/*
 * Drives a MidiPlayer by rendering its AudioEngine by hand, so a test decides how much time
 * passes: the position advances as frames are pulled and no test has to wait for a clock. The
 * fixture loads a steady tune of 16 quarters, and a test then calls play(), renders some
 * milliseconds and compares the position with the ticks that time is worth. Positions are compared
 * exactly where no time has passed or the stretch has ended, and within a tolerance while the
 * music runs.
 */
#include "media/audio/midi_player.h"

#include <gtest/gtest.h>

#include "media/audio/audio_engine.h"
#include "render_helpers.h"
#include "test_midi.h"

namespace naipera::media {
namespace {

using testing::peak;
using testing::renderMs;

// 120 bpm at 480 ticks a quarter: 960 ticks a second. Rendering runs in
// 512-frame blocks and FluidSynth counts whole milliseconds, so positions
// are checked to within a few blocks.
constexpr int kTicksPerSecond = 960;
// In ticks: at normal speed 40 ticks last about 42 ms, since 40 / 960 is 0.0417 s.
constexpr int kTolerance = 40;

class MidiPlayerTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp() keeps the test body from running, so the tests can rely on a
  // soundfont and a loaded tune.
  void SetUp() override {
    ASSERT_TRUE(engine.hasSoundfont()) << "the General MIDI soundfont is not installed";
    ASSERT_TRUE(player.load(folder.write("steady.mid", testing::steadyMidi(16))));
  }

  testing::TempFolder folder;
  // The engine is declared before the player built on it, so it is created first and destroyed
  // last.
  AudioEngine engine;
  MidiPlayer player{engine};
};

// 16 quarters of 480 ticks make 7680 ticks, which at 960 a second last 8000 ms; 1500 ms are 1.5 *
// 960 = 1440 ticks. All of this must hold before any play().
TEST_F(MidiPlayerTest, KnowsTheLengthRightAfterLoading) {
  EXPECT_TRUE(player.loaded());
  EXPECT_EQ(player.lengthTicks(), 16 * 480);
  EXPECT_EQ(player.ticksToMs(player.lengthTicks()), 8000);
  EXPECT_EQ(player.msToTicks(1500), 1440);
  EXPECT_EQ(player.positionTicks(), 0);
  EXPECT_FALSE(player.playing());
}

TEST_F(MidiPlayerTest, PositionGrowsWithRenderedTimeAndTheMusicSounds) {
  player.play(0, player.lengthTicks());
  EXPECT_TRUE(player.playing());
  const auto firstSecond = renderMs(engine, 1000);
  EXPECT_NEAR(player.positionTicks(), kTicksPerSecond, kTolerance);
  EXPECT_GT(peak(firstSecond), 0.01f);
  renderMs(engine, 1000);
  EXPECT_NEAR(player.positionTicks(), 2 * kTicksPerSecond, kTolerance);
  EXPECT_TRUE(player.playing());
}

// The player's first block is rendered when play() starts it, and handed to
// the output's next blocks: the music is the same sample for sample whatever
// the size of those blocks, also where a second play() comes while notes
// still ring.
TEST_F(MidiPlayerTest, TheMusicIsTheSameWhateverTheSizeOfTheOutputsBlocks) {
  auto playAndRender = [&](AudioEngine& target, MidiPlayer& music, int block) {
    std::vector<float> out(static_cast<std::size_t>(AudioEngine::kSampleRate) * AudioEngine::kChannels);
    const std::size_t frames = out.size() / AudioEngine::kChannels;
    // The odd 13 frames put the second play() off the regular block boundaries.
    const std::size_t secondPlayAt = frames / 2 + 13;
    music.play(0, music.lengthTicks());
    for (std::size_t done = 0; done < frames;) {
      if (done == secondPlayAt) music.play(480, music.lengthTicks());
      // Blocks are cut short at the second play(), so that done lands exactly on secondPlayAt.
      // Without the cut a block of 1000 frames could step over that frame, the equality above
      // would not hold and the second play() would be skipped.
      const std::size_t upTo = done < secondPlayAt ? secondPlayAt : frames;
      const int count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(block), upTo - done));
      target.render(out.data() + done * AudioEngine::kChannels, count);
      done += static_cast<std::size_t>(count);
    }
    return out;
  };
  const auto reference = playAndRender(engine, player, AudioEngine::kOutputBufferFrames);
  ASSERT_GT(peak(reference), 0.01f);
  // 63, 64 and 65 lie around the 64 frames FluidSynth renders at a time. Each size gets a new
  // engine and player, because notes left ringing from an earlier run would change the samples.
  for (int block : {1, 7, 63, 64, 65, 1000}) {
    AudioEngine other;
    MidiPlayer otherPlayer(other);
    ASSERT_TRUE(otherPlayer.load(folder.file("steady.mid")));
    EXPECT_EQ(testing::maxDifference(playAndRender(other, otherPlayer, block), reference), 0.0f) << block;
  }
}

// The block rendered inside play() must not count as time passed: the position stays at 0 until
// the output takes frames.
TEST_F(MidiPlayerTest, NothingMovesWithoutRendering) {
  player.play(0, player.lengthTicks());
  EXPECT_EQ(player.positionTicks(), 0);
  EXPECT_TRUE(player.playing());
}

TEST_F(MidiPlayerTest, PlayStopsByItselfAtTheEndOfTheStretch) {
  // The stretch is 960 ticks, one second. After 900 ms the player is near tick 1344 and still
  // playing; at 1300 ms the end has passed, and the position must be exactly 1440, not some ticks
  // beyond it.
  player.play(480, 1440);
  EXPECT_EQ(player.positionTicks(), 480);
  renderMs(engine, 900);
  EXPECT_TRUE(player.playing());
  renderMs(engine, 400);
  EXPECT_FALSE(player.playing());
  EXPECT_EQ(player.positionTicks(), 1440);
  renderMs(engine, 1000);
  EXPECT_EQ(player.positionTicks(), 1440);
}

TEST_F(MidiPlayerTest, StopKeepsThePositionAndPlayGoesOnFromTheTickGiven) {
  player.play(0, player.lengthTicks());
  renderMs(engine, 500);
  player.stop();
  EXPECT_FALSE(player.playing());
  const int stoppedAt = player.positionTicks();
  EXPECT_NEAR(stoppedAt, kTicksPerSecond / 2, kTolerance);
  renderMs(engine, 1000);
  // Compared exactly: after stop() the engine still renders, but the position may not creep on.
  EXPECT_EQ(player.positionTicks(), stoppedAt);

  player.play(stoppedAt, player.lengthTicks());
  renderMs(engine, 250);
  EXPECT_NEAR(player.positionTicks(), stoppedAt + kTicksPerSecond / 4, kTolerance);

  // A play() while the music runs replaces the stretch and reports the new start at once, before
  // anything is rendered.
  player.play(4800, player.lengthTicks());
  EXPECT_EQ(player.positionTicks(), 4800);
  renderMs(engine, 500);
  EXPECT_NEAR(player.positionTicks(), 4800 + kTicksPerSecond / 2, kTolerance);
}

TEST_F(MidiPlayerTest, PlaysAgainFromTheStartAfterReachingTheEnd) {
  player.play(6720, player.lengthTicks());  // the last second
  renderMs(engine, 1500);
  EXPECT_FALSE(player.playing());
  EXPECT_EQ(player.positionTicks(), player.lengthTicks());

  player.play(0, player.lengthTicks());
  renderMs(engine, 300);  // let the release of the last notes pass
  // With the 300 ms before it this makes one second since play(), hence the position near 960. The
  // peak is taken from this part alone, so the old notes' release can't pass for new music.
  const auto sound = renderMs(engine, 700);
  EXPECT_TRUE(player.playing());
  EXPECT_NEAR(player.positionTicks(), kTicksPerSecond, kTolerance);
  EXPECT_GT(peak(sound), 0.01f);
}

TEST_F(MidiPlayerTest, SeekWhilePlayingGoesOnFromTheNewPlace) {
  player.play(0, player.lengthTicks());
  renderMs(engine, 200);
  player.seek(3840);
  // The new place shows before the next block is rendered.
  EXPECT_EQ(player.positionTicks(), 3840);
  renderMs(engine, 500);
  EXPECT_NEAR(player.positionTicks(), 3840 + kTicksPerSecond / 2, kTolerance);
  EXPECT_TRUE(player.playing());
}

TEST_F(MidiPlayerTest, SpeedZeroHoldsTheMusicStillAndOtherSpeedsScaleTime) {
  player.play(0, player.lengthTicks());
  renderMs(engine, 500);
  player.setSpeedPermille(0);
  // Read after the speed is set, so it is the tick the music must hold. A held player still counts
  // as playing.
  const int heldAt = player.positionTicks();
  renderMs(engine, 1500);  // the notes that were sounding die away
  const auto held = renderMs(engine, 500);
  EXPECT_EQ(player.positionTicks(), heldAt);
  EXPECT_TRUE(player.playing());
  EXPECT_LT(peak(held), testing::kSilence);

  player.setSpeedPermille(2000);
  EXPECT_EQ(player.speedPermille(), 2000);
  // At 2000 permille half a second is worth 960 ticks; at 500 permille, below, a whole second is
  // worth 480.
  renderMs(engine, 500);
  EXPECT_NEAR(player.positionTicks(), heldAt + kTicksPerSecond, kTolerance);

  player.setSpeedPermille(500);
  const int slowFrom = player.positionTicks();
  renderMs(engine, 1000);
  EXPECT_NEAR(player.positionTicks(), slowFrom + kTicksPerSecond / 2, kTolerance);
}

// The speed outlives play(): set to 0 beforehand, it holds the music at its first tick until it is
// raised.
TEST_F(MidiPlayerTest, SpeedZeroBeforePlayingStartsHeld) {
  player.setSpeedPermille(0);
  player.play(960, player.lengthTicks());
  renderMs(engine, 500);
  EXPECT_EQ(player.positionTicks(), 960);
  player.setSpeedPermille(1000);
  renderMs(engine, 500);
  EXPECT_NEAR(player.positionTicks(), 960 + kTicksPerSecond / 2, kTolerance);
}

TEST_F(MidiPlayerTest, VolumeScalesEachChannel) {
  player.setVolumePermille(1000, 0);
  EXPECT_EQ(player.volumePermille(0), 1000);
  EXPECT_EQ(player.volumePermille(1), 0);
  player.play(0, player.lengthTicks());
  const auto leftOnly = renderMs(engine, 1000);
  EXPECT_GT(peak(leftOnly, 0), 0.01f);
  // Exactly zero, where the synthesizer's own floor near 1e-7 would fail.
  EXPECT_EQ(peak(leftOnly, 1), 0.0f);

  player.setVolumePermille(0, 0);
  EXPECT_LT(peak(renderMs(engine, 500)), testing::kSilence);

  // Values outside 0 to 1000 are clamped, not refused: 5000 becomes 1000 and -3 becomes 0.
  player.setVolumePermille(5000, -3);
  EXPECT_EQ(player.volumePermille(0), 1000);
  EXPECT_EQ(player.volumePermille(1), 0);
}

TEST_F(MidiPlayerTest, NothingPlaysForAnEmptyStretch) {
  player.play(960, 960);
  EXPECT_FALSE(player.playing());
  EXPECT_EQ(player.positionTicks(), 960);
  // Both ends lie past the tune and are brought back to its length, 7680, which leaves an empty
  // stretch.
  player.play(100000, 200000);
  EXPECT_EQ(player.positionTicks(), player.lengthTicks());
  EXPECT_FALSE(player.playing());
}

struct BadMusicCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  bool writeFile;  // false: the file does not exist
};

// SetUp() has already loaded a good tune, so the first bad load must also drop that one: its
// length and position may not survive. The 30 bytes of the cut file end 8 bytes into the track,
// after the tempo event. Nine deltas of 268435455 add up to 2415919095 ticks, more than a 32-bit
// signed int holds, while eight would still fit.
TEST_F(MidiPlayerTest, AMissingOrCorruptFileIsSilentAndLeavesThePlayerEmpty) {
  const auto good = testing::steadyMidi(4);
  const std::vector<BadMusicCase> cases{
      {"missing", {}, false},
      {"empty", {}, true},
      {"not midi", {'h', 'e', 'l', 'l', 'o'}, true},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), true},
      {"huge delta times", testing::midiWithDeltas(480, std::vector<std::uint32_t>(9, 0x0FFFFFFF)), true},
  };
  for (const auto& c : cases) {
    const std::string path = c.writeFile ? folder.write("bad.mid", c.bytes) : folder.file("none.mid");
    EXPECT_FALSE(player.load(path)) << c.name;
    EXPECT_FALSE(player.loaded()) << c.name;
    EXPECT_EQ(player.lengthTicks(), 0) << c.name;
    player.play(0, 1000);
    EXPECT_FALSE(player.playing()) << c.name;
    EXPECT_LT(peak(renderMs(engine, 200)), testing::kSilence) << c.name;
    EXPECT_EQ(player.positionTicks(), 0) << c.name;
  }
}

// Stands outside the fixture, whose SetUp() demands a soundfont. Four quarters last 2 seconds, so
// the 2.5 seconds rendered in all run past the end.
TEST(MidiPlayerWithoutSoundfontTest, TimeRunsButNothingSounds) {
  testing::TempFolder folder;
  AudioEngine engine("/nonexistent/naipera.sf2");
  EXPECT_FALSE(engine.hasSoundfont());
  MidiPlayer player(engine);
  ASSERT_TRUE(player.load(folder.write("steady.mid", testing::steadyMidi(4))));
  player.play(0, player.lengthTicks());
  const auto out = renderMs(engine, 1000);
  EXPECT_LT(peak(out), testing::kSilence);
  EXPECT_NEAR(player.positionTicks(), kTicksPerSecond, kTolerance);
  renderMs(engine, 1500);
  EXPECT_FALSE(player.playing());
  EXPECT_EQ(player.positionTicks(), player.lengthTicks());
}

}  // namespace
}  // namespace naipera::media
