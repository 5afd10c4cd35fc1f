#include "media/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "media/audio/midi_player.h"
#include "media/effects/wave_sound.h"
#include "render_helpers.h"
#include "test_midi.h"

namespace naipera::media {
namespace {

using testing::peak;
using testing::renderMs;

const std::string kProgramDir = NAIPERA_PROGRAM_DIR;
const std::string kBigWin = kProgramDir + "/cointosspoker.wav";
const std::string kSmallWin = kProgramDir + "/cointosspoker2.wav";

std::vector<std::uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
  for (const auto& c : cases) {
    ASSERT_TRUE(wave.playSoundAsync(kBigWin));
    EXPECT_FALSE(wave.playSoundAsync(folder.write("bad.wav", c.bytes))) << c.name;
    EXPECT_FALSE(engine.soundPlaying()) << c.name;
    EXPECT_LT(peak(renderMs(engine, 100)), testing::kSilence) << c.name;
  }
  EXPECT_FALSE(wave.playSoundAsync(folder.path("missing.wav")));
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

TEST_F(SoundSlotTest, AFileChangedOnDiskIsReadAgain) {
  testing::TempFolder folder;
  const std::string path = folder.write("coin.wav", fileBytes(kSmallWin));
  ASSERT_TRUE(wave.playSoundAsync(path));
  folder.write("coin.wav", {});
  EXPECT_FALSE(wave.playSoundAsync(path));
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
  ASSERT_TRUE(bothPlayer.load(folder.path("steady.mid")));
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

// The real output device, on SDL's dummy driver as on a machine without a
// sound card: music time keeps running from the device's own callback.
class AudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver) savedDriver_ = driver;
  }
  void TearDown() override {
    if (savedDriver_) {
      setenv("SDL_AUDIODRIVER", savedDriver_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  // Waits (up to a generous limit) until the music has moved.
  static bool musicMoves(MidiPlayer& player) {
    const int start = player.positionTicks();
    for (int i = 0; i < 500; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (player.positionTicks() > start) return true;
    }
    return false;
  }

 private:
  std::optional<std::string> savedDriver_;
};

TEST_F(AudioOutputTest, TheDummyDriverRunsTheMusicSilently) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::TempFolder folder;
  AudioEngine engine;
  MidiPlayer player(engine);
  ASSERT_TRUE(player.load(folder.write("steady.mid", testing::steadyMidi(16))));
  ASSERT_TRUE(engine.startOutput());
  EXPECT_TRUE(engine.outputRunning());
  EXPECT_EQ(engine.outputDriver(), "dummy");
  player.play(0, player.lengthTicks());
  EXPECT_TRUE(musicMoves(player));
  EXPECT_TRUE(engine.playSound(kSmallWin));  // safe beside the audio thread
  engine.stopOutput();
  EXPECT_FALSE(engine.outputRunning());
  const int stoppedAt = player.positionTicks();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(player.positionTicks(), stoppedAt);
}

TEST_F(AudioOutputTest, LeavesTheProgramsEndSignalsAlone) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine engine;
  ASSERT_TRUE(engine.startOutput());
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
  }
}

TEST_F(AudioOutputTest, FallsBackToTheDummyDriverWhenTheSystemHasNoOutput) {
  setenv("SDL_AUDIODRIVER", "naipera-no-such-driver", 1);
  AudioEngine engine;
  ASSERT_TRUE(engine.startOutput());
  EXPECT_EQ(engine.outputDriver(), "dummy");
  engine.stopOutput();
  // Starting again works the same way.
  ASSERT_TRUE(engine.startOutput());
  EXPECT_EQ(engine.outputDriver(), "dummy");
}

}  // namespace
}  // namespace naipera::media
