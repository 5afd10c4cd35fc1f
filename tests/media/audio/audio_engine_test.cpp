#include "media/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "media/audio/midi_player.h"
#include "media/effects/wave_sound.h"
#include "render_helpers.h"
#include "test_midi.h"
#include "test_wave.h"

namespace naipera::media {
namespace {

using testing::fileBytes;
using testing::peak;
using testing::renderMs;

const std::string kProgramDir = NAIPERA_PROGRAM_DIR;
const std::string kBigWin = kProgramDir + "/cointosspoker.wav";
const std::string kSmallWin = kProgramDir + "/cointosspoker2.wav";

// The sound slot through the game's wave call, with no music playing.
class SoundSlotTest : public ::testing::Test {
 protected:
  AudioEngine engine;
  EngineWaveSound wave{engine};
};

TEST_F(SoundSlotTest, PlaysTheWholeSoundOnceAndThenFallsSilent) {
  EXPECT_FALSE(engine.soundPlaying());
  EXPECT_LT(peak(renderMs(engine, 100)), testing::kSilence);
  ASSERT_TRUE(wave.playSoundAsync(kSmallWin));
  EXPECT_TRUE(engine.soundPlaying());
  const auto sound = renderMs(engine, 1500);
  EXPECT_GT(peak(sound), 0.1f);
  EXPECT_FALSE(engine.soundPlaying());
  EXPECT_LT(peak(renderMs(engine, 100)), testing::kSilence);
}

TEST_F(SoundSlotTest, ANewCallStartsTheSoundAgainFromItsBeginning) {
  ASSERT_TRUE(wave.playSoundAsync(kBigWin));
  const auto firstStart = renderMs(engine, 20);
  renderMs(engine, 300);
  EXPECT_GT(engine.soundFramesMixed(), 0);

  ASSERT_TRUE(wave.playSoundAsync(kBigWin));
  EXPECT_EQ(engine.soundFramesMixed(), 0);
  EXPECT_LT(testing::maxDifference(renderMs(engine, 20), firstStart), testing::kSilence);
}

TEST_F(SoundSlotTest, ANewSoundReplacesTheOneStillPlaying) {
  ASSERT_TRUE(wave.playSoundAsync(kSmallWin));
  const auto smallStart = renderMs(engine, 20);
  ASSERT_TRUE(wave.playSoundAsync(kBigWin));
  const auto bigStart = renderMs(engine, 20);
  engine.stopSound();

  ASSERT_TRUE(wave.playSoundAsync(kSmallWin));
  renderMs(engine, 200);
  ASSERT_TRUE(wave.playSoundAsync(kBigWin));
  EXPECT_LT(testing::maxDifference(renderMs(engine, 20), bigStart), testing::kSilence);
  EXPECT_GT(testing::maxDifference(bigStart, smallStart), 0.01f);
}

struct BadWaveCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

// A missing or unreadable file plays nothing, not even a default sound, and
// the sound that was playing stops, as with the platform's call.
TEST_F(SoundSlotTest, AnUnreadableFileGivesSilence) {
  testing::TempFolder folder;
  const auto good = fileBytes(kSmallWin);
  ASSERT_GT(good.size(), 1000u);
  const std::vector<BadWaveCase> cases{
      {"empty", {}},
      {"not a wave", {'M', 'T', 'h', 'd', 0, 0, 0, 6}},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 44)},
      {"cut in the middle", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"format chunk cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    AudioEngine fresh;
    EngineWaveSound freshWave(fresh);
    ASSERT_TRUE(freshWave.playSoundAsync(kBigWin));
    EXPECT_FALSE(freshWave.playSoundAsync(folder.write("bad" + std::to_string(i) + ".wav", c.bytes))) << c.name;
    EXPECT_FALSE(fresh.soundPlaying()) << c.name;
    EXPECT_LT(peak(renderMs(fresh, 100)), testing::kSilence) << c.name;
  }
  EXPECT_FALSE(wave.playSoundAsync(folder.file("missing.wav")));
  EXPECT_FALSE(wave.playSoundAsync(""));
  EXPECT_FALSE(wave.playSoundAsync(kProgramDir));  // a folder
  EXPECT_LT(peak(renderMs(engine, 100)), testing::kSilence);
}

TEST_F(SoundSlotTest, AWrongSizeInTheOuterHeaderAloneStillPlays) {
  testing::TempFolder folder;
  auto bytes = fileBytes(kSmallWin);
  ASSERT_GT(bytes.size(), 8u);
  std::fill(bytes.begin() + 4, bytes.begin() + 8, std::uint8_t{0x10});
  EXPECT_TRUE(wave.playSoundAsync(folder.write("odd.wav", bytes)));
  EXPECT_GT(peak(renderMs(engine, 100)), 0.1f);
}

// A coin sound is decoded once, before it is needed: the sound timer's
// ticks only hand it over. A file changed later keeps its first reading, and
// a file that could not be read is not read again on every tick.
TEST_F(SoundSlotTest, AFileIsDecodedOnceGoodOrBad) {
  testing::TempFolder folder;
  const std::string good = folder.write("coin.wav", fileBytes(kSmallWin));
  ASSERT_TRUE(engine.prepareSound(good));
  folder.write("coin.wav", {});
  EXPECT_TRUE(wave.playSoundAsync(good));

  const std::string bad = folder.write("bad.wav", {'R', 'I', 'F', 'F'});
  EXPECT_FALSE(engine.prepareSound(bad));
  folder.write("bad.wav", fileBytes(kSmallWin));
  EXPECT_FALSE(wave.playSoundAsync(bad));
}

// Files past the limits are refused before they are converted, so none can
// stall the table or fill the memory.
TEST_F(SoundSlotTest, AWavePastTheLimitsIsRefused) {
  testing::TempFolder folder;
  struct LimitCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool plays;
  };
  const std::vector<LimitCase> cases{
      {"10 KB at 2 Hz", testing::squareWave(2, 1, 5000), false},
      {"11 s long", testing::squareWave(8000, 1, 88000), false},
      {"at 400 kHz", testing::squareWave(400000, 1, 4000), false},
      {"larger than 4 MB", testing::squareWave(44100, 2, 1100000), false},
      {"9 s at 22050 Hz in stereo", testing::squareWave(22050, 2, 9 * 22050), true},
  };
  for (const auto& c : cases) {
    AudioEngine fresh;
    EXPECT_EQ(fresh.playSound(folder.write(c.name + std::string(".wav"), c.bytes)), c.plays) << c.name;
  }
}

// With a few more files than the engine keeps, the extra ones are silent.
TEST_F(SoundSlotTest, KeepsABoundedNumberOfSounds) {
  testing::TempFolder folder;
  const auto bytes = fileBytes(kSmallWin);
  for (int i = 0; i < AudioEngine::kSoundSlots; ++i) {
    EXPECT_TRUE(wave.playSoundAsync(folder.write("coin" + std::to_string(i) + ".wav", bytes))) << i;
  }
  EXPECT_FALSE(wave.playSoundAsync(folder.write("one-more.wav", bytes)));
  EXPECT_TRUE(wave.playSoundAsync(folder.file("coin0.wav")));
}

TEST(AudioMixTest, TheCoinSoundIsMixedOverTheMusic) {
  testing::TempFolder folder;
  AudioEngine engine;
  MidiPlayer player(engine);
  ASSERT_TRUE(player.load(folder.write("steady.mid", testing::steadyMidi(8))));
  player.play(0, player.lengthTicks());
  const auto musicOnly = renderMs(engine, 300);

  AudioEngine soundEngine;
  ASSERT_TRUE(soundEngine.playSound(kBigWin));
  const auto soundOnly = renderMs(soundEngine, 300);

  AudioEngine both;
  MidiPlayer bothPlayer(both);
  ASSERT_TRUE(bothPlayer.load(folder.file("steady.mid")));
  bothPlayer.play(0, bothPlayer.lengthTicks());
  ASSERT_TRUE(both.playSound(kBigWin));
  const auto mixed = renderMs(both, 300);
  ASSERT_EQ(mixed.size(), musicOnly.size());
  double largestError = 0;
  for (std::size_t i = 0; i < mixed.size(); ++i) {
    const float expected = std::clamp(musicOnly[i] + soundOnly[i], -1.0f, 1.0f);
    largestError = std::max(largestError, double(std::abs(mixed[i] - expected)));
  }
  EXPECT_LT(largestError, 1e-5);
}

// A sound that cannot start for want of memory says so once, through the
// engine's report (the program prints it on stderr), and the game goes on
// without it. A fresh process (glibc keeps the stacks of ended threads for
// new ones) whose address-space limit leaves no room for one more thread's
// stack starts the output.
void startOutputWithNoRoomForAThread() {
  AudioEngine engine("/nonexistent.sf2");
  engine.setProblemReport([](const std::string& problem) { std::fprintf(stderr, "%s\n", problem.c_str()); });
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  const rlim_t used = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  rlimit limit{used + 64 * 1024, RLIM_INFINITY};
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::exit(2);
  engine.startOutput();
  // Room again for what follows (a sanitizer's allocator needs plenty).
  limit.rlim_cur = RLIM_INFINITY;
  setrlimit(RLIMIT_AS, &limit);
  const bool running = engine.outputRunning();
  engine.playSound(kSmallWin);  // the game's calls go on
  engine.stopOutput();
  std::exit(running ? 3 : 0);
}

TEST(AudioStartFailureTest, WantOfMemoryIsReportedOnceAndTheGameGoesOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(startOutputWithNoRoomForAThread(), ::testing::ExitedWithCode(0),
              "^cannot start the sound, the game plays on without it: [^\n]*\n$");
}

}  // namespace
}  // namespace naipera::media
