#include "media/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "media/audio/midi_player.h"
#include "media/audio/wave_file.h"
#include "media/effects/wave_sound.h"
#include "render_helpers.h"
#include "test_midi.h"
#include "test_wave.h"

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

// The real output device, on SDL's dummy driver as on a machine without a
// sound card: music time keeps running from the device's own callback.
class AudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& [name, value] : saved_) {
      if (const char* set = std::getenv(name)) value = set;
    }
  }
  void TearDown() override {
    unsetenv("SDL_DISKAUDIOFILE");
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

  // The engine on SDL's dummy driver with a player of a steady piece.
  // Tests name its parts with references of their own: clang 14 cannot
  // capture a structured binding in a lambda.
  struct Output {
    explicit Output(int quarters) {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      ok = player.load(folder.write("steady.mid", testing::steadyMidi(quarters)));
    }
    testing::TempFolder folder;
    AudioEngine engine;
    MidiPlayer player{engine};
    bool ok = false;
  };

  // Has SDL's disk driver write into a new pipe in `folder`, which a test
  // reads as a sound server would (PipeListener). Empty when it cannot be made.
  static std::string playIntoPipe(const std::filesystem::path& folder) {
    const std::string pipe = (folder / "server").string();
    if (mkfifo(pipe.c_str(), 0600) != 0) return {};
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", pipe.c_str(), 1);
    return pipe;
  }

  // A write into a pipe nobody reads gives an error, not the end of the
  // program, while this lives.
  class PipeWritesMayFail {
   public:
    PipeWritesMayFail() {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~PipeWritesMayFail() { sigaction(SIGPIPE, &previous_, nullptr); }
    PipeWritesMayFail(const PipeWritesMayFail&) = delete;
    PipeWritesMayFail& operator=(const PipeWritesMayFail&) = delete;

   private:
    struct sigaction previous_ {};
  };

  // Waits (up to a generous limit) until `condition` holds.
  static bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 500; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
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

  // Waits (up to a generous limit) until the music has stood still for a
  // fifth of a second: the output's callback runs no more.
  static bool musicStalls(MidiPlayer& player) {
    return eventually([&] {
      const int before = player.positionTicks();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      return player.positionTicks() == before;
    });
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_{
      {"SDL_AUDIODRIVER", std::nullopt}, {"XDG_RUNTIME_DIR", std::nullopt}};
};

// The engine's audio threads in this process, a thread left behind included.
int engineAudioThreads() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == "naipera-audio") ++count;
  }
  return count;
}

TEST_F(AudioOutputTest, TheDummyDriverRunsTheMusicSilently) {
  Output output(16);
  auto& engine = output.engine;
  auto& player = output.player;
  ASSERT_TRUE(output.ok);
  engine.startOutput();
  EXPECT_TRUE(engine.outputRunning());
  EXPECT_TRUE(eventually([&] { return engine.outputDriver() == "dummy"; }));
  player.play(0, player.lengthTicks());
  EXPECT_TRUE(musicMoves(player));
  EXPECT_TRUE(engine.playSound(kSmallWin));  // safe beside the audio thread
  engine.stopOutput();
  EXPECT_FALSE(engine.outputRunning());
  const int stoppedAt = player.positionTicks();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(player.positionTicks(), stoppedAt);
}

// SDL's device threads of this process ("SDLAudioP2"...): while one exists
// it wakes once a block, paused or not.
int deviceThreads() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind("SDLAudioP", 0) == 0) ++count;
  }
  return count;
}

// Nothing sounding: the device is closed and its thread gone, so nothing
// wakes. A coin sound or the music opens it again, and it closes again once
// they are over.
TEST_F(AudioOutputTest, ClosesWhileNothingSoundsAndOpensForSoundOrMusic) {
  Output output(4);
  auto& engine = output.engine;
  auto& player = output.player;
  ASSERT_TRUE(output.ok);
  ASSERT_TRUE(engine.prepareSound(kSmallWin));
  engine.startOutput();
  EXPECT_TRUE(eventually([&] { return engine.outputClosedWhileQuiet(); }));
  EXPECT_EQ(deviceThreads(), 0);
  EXPECT_TRUE(engine.outputRunning());

  ASSERT_TRUE(engine.playSound(kSmallWin));
  EXPECT_FALSE(engine.outputClosedWhileQuiet());
  // The new thread names itself once it runs.
  EXPECT_TRUE(eventually([&] { return deviceThreads() == 1; }));
  EXPECT_TRUE(eventually([&] { return engine.soundFramesMixed() > 0; }));
  EXPECT_TRUE(eventually([&] { return !engine.soundPlaying() && engine.outputClosedWhileQuiet(); }));
  EXPECT_EQ(deviceThreads(), 0);

  player.play(0, player.lengthTicks());
  EXPECT_FALSE(engine.outputClosedWhileQuiet());
  EXPECT_TRUE(musicMoves(player));
  player.stop();
  EXPECT_TRUE(eventually([&] { return engine.outputClosedWhileQuiet(); }));
  EXPECT_EQ(deviceThreads(), 0);
  const int stoppedAt = player.positionTicks();
  player.play(stoppedAt, player.lengthTicks());
  EXPECT_TRUE(musicMoves(player));
  engine.stopOutput();
  EXPECT_EQ(deviceThreads(), 0);
}

// What the output still holds of the last sound must be heard before it
// closes: a tenth of a second of silence follows the sound. SDL's disk driver
// writes every block that the device plays into a file.
TEST_F(AudioOutputTest, PlaysATenthOfASecondOfSilenceAfterTheLastSoundBeforeClosing) {
  Output output(4);
  auto& folder = output.folder;
  auto& engine = output.engine;
  ASSERT_TRUE(engine.prepareSound(kSmallWin));
  const std::string played = folder.file("played.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
  engine.startOutput();
  ASSERT_TRUE(eventually([&] { return engine.outputClosedWhileQuiet(); }));
  ASSERT_TRUE(engine.playSound(kSmallWin));
  ASSERT_TRUE(eventually([&] { return !engine.soundPlaying() && engine.outputClosedWhileQuiet(); }));

  auto trailingSilentFrames = [](const std::vector<float>& samples) {
    std::size_t n = samples.size();
    while (n > 0 && samples[n - 1] == 0.0f) --n;
    return static_cast<int>((samples.size() - n) / AudioEngine::kChannels);
  };
  const auto bytes = fileBytes(played);
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  const auto sound = loadWaveAsStereoFloat(kSmallWin, AudioEngine::kSampleRate);
  ASSERT_GE(samples.size(), sound.size());
  EXPECT_GE(trailingSilentFrames(samples) - trailingSilentFrames(sound), AudioEngine::kSampleRate / 10);
}

// Sounds that start and end in quick turns, while the device is closing and
// opening: every one of them is heard, and nothing hangs.
TEST_F(AudioOutputTest, EverySoundIsMixedWhileTheDeviceClosesAndOpens) {
  Output output(4);
  auto& engine = output.engine;
  auto& player = output.player;
  ASSERT_TRUE(output.ok);
  engine.startOutput();
  for (int round = 0; round < 60; ++round) {
    ASSERT_TRUE(engine.playSound(round % 2 ? kSmallWin : kBigWin));
    ASSERT_TRUE(eventually([&] { return engine.soundFramesMixed() > 0; })) << "round " << round;
    engine.stopSound();
    if (round % 3 == 0) {
      player.play(0, player.lengthTicks());
      player.stop();
    }
    // Now and then the closing is caught halfway, now and then finished.
    std::this_thread::sleep_for(std::chrono::microseconds(round % 4 * 2500));
  }
  EXPECT_TRUE(eventually([&] { return engine.outputClosedWhileQuiet(); }));
  engine.stopOutput();
}

// The device is opened afresh after every quiet spell, and the system's
// output may then be gone (another program took the sound card). SDL's disk
// driver, writing into a folder that is removed and made again, plays it.
TEST_F(AudioOutputTest, FallsBackToTheDummyDriverWhenTheOutputCannotBeOpenedAgain) {
  Output output(16);
  auto& folder = output.folder;
  auto& engine = output.engine;
  auto& player = output.player;
  ASSERT_TRUE(output.ok);
  const std::filesystem::path out = folder.file("out");
  std::filesystem::create_directory(out);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (out / "sound.raw").c_str(), 1);
  engine.startOutput();
  ASSERT_TRUE(eventually([&] { return engine.outputDriver() == "disk"; }));
  ASSERT_TRUE(eventually([&] { return engine.outputClosedWhileQuiet(); }));

  // Gone: the music's time runs on the dummy driver.
  std::filesystem::remove_all(out);
  player.play(0, player.lengthTicks());
  EXPECT_TRUE(eventually([&] { return engine.outputDriver() == "dummy"; }));
  EXPECT_TRUE(musicMoves(player));
  player.stop();
  ASSERT_TRUE(eventually([&] { return engine.outputClosedWhileQuiet(); }));

  // Back: the next sound goes to it again.
  std::filesystem::create_directory(out);
  ASSERT_TRUE(engine.playSound(kSmallWin));
  EXPECT_TRUE(eventually([&] { return engine.outputDriver() == "disk"; }));
  EXPECT_TRUE(eventually([&] { return engine.soundFramesMixed() > 0; }));
  engine.stopOutput();
  EXPECT_GT(std::filesystem::file_size(out / "sound.raw"), 0u);
}

// Reads what SDL's disk driver writes into a pipe, as a sound server takes
// what a program plays; stop() closes the pipe, as a server that ends.
class PipeListener {
 public:
  explicit PipeListener(const std::string& pipe) {
    // Opened without waiting for the writer; read until told to stop.
    fd_ = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    thread_ = std::thread([this] {
      float block[512];
      while (!stopping_.load()) {
        if (paused_.load()) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          continue;
        }
        const ssize_t got = read(fd_, block, sizeof block);
        if (got <= 0) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          continue;
        }
        float loudest = loudest_.load();
        for (std::size_t i = 0; i < static_cast<std::size_t>(got) / sizeof(float); ++i) {
          loudest = std::max(loudest, std::abs(block[i]));
        }
        loudest_.store(loudest);
        bytes_.fetch_add(got);
      }
    });
  }
  ~PipeListener() { stop(); }
  bool opened() const { return fd_ >= 0; }
  void stop() {
    if (!thread_.joinable()) return;
    stopping_.store(true);
    thread_.join();
    close(fd_);
  }
  // A server that hangs: the pipe stays open and fills up.
  void pause(bool paused) { paused_.store(paused); }
  float loudest() const { return loudest_.load(); }
  std::int64_t bytes() const { return bytes_.load(); }

 private:
  int fd_ = -1;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> paused_{false};
  std::atomic<float> loudest_{0.0f};
  std::atomic<std::int64_t> bytes_{0};
  std::thread thread_;
};

// The sound server going away under the playing music, and coming back. The
// disk driver writing into a pipe stands for it: when the reader closes the
// pipe the device is lost, and opening it again waits until a reader comes
// back, as opening a stream on a server that is not up yet can. Meanwhile
// the game's calls return at once, and a coin asked for while the server is
// away is heard once it is back.
TEST_F(AudioOutputTest, ComesBackAfterTheSoundServerWentAwayWithoutHoldingUpTheGame) {
  Output output(400);
  auto& folder = output.folder;
  auto& engine = output.engine;
  auto& player = output.player;
  ASSERT_TRUE(output.ok);
  ASSERT_TRUE(engine.prepareSound(kBigWin));
  const PipeWritesMayFail pipeWrites;
  const std::string pipe = playIntoPipe(folder.path());
  ASSERT_FALSE(pipe.empty());
  {
    PipeListener first(pipe);
    ASSERT_TRUE(first.opened());
    engine.startOutput();
    player.play(0, player.lengthTicks());
    EXPECT_TRUE(eventually([&] { return first.loudest() > testing::kSilence; }));
  }
  // Gone. The audio thread finds the device lost and waits in its opening.
  EXPECT_TRUE(eventually([&] { return !engine.outputClosedWhileQuiet() && engine.outputOpenings() == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(engine.playSound(kBigWin));
  player.stop();
  player.play(0, player.lengthTicks());
  EXPECT_EQ(engine.outputOpenings(), 1);

  PipeListener second(pipe);
  ASSERT_TRUE(second.opened());
  EXPECT_TRUE(eventually([&] { return engine.outputOpenings() == 2 && second.loudest() > 0.1f; }));
  EXPECT_TRUE(musicMoves(player));
  engine.stopOutput();
  second.stop();
}

// A server that stops taking sound without going away: the device's
// callback stalls, and after a second the audio thread opens the device
// afresh, which starts it again as soon as the server takes sound again.
TEST_F(AudioOutputTest, OpensAStalledDeviceAfresh) {
  Output output(400);
  auto& folder = output.folder;
  auto& engine = output.engine;
  auto& player = output.player;
  ASSERT_TRUE(output.ok);
  const std::string pipe = playIntoPipe(folder.path());
  ASSERT_FALSE(pipe.empty());
  PipeListener server(pipe);
  ASSERT_TRUE(server.opened());
  engine.startOutput();
  player.play(0, player.lengthTicks());
  ASSERT_TRUE(eventually([&] { return server.loudest() > testing::kSilence; }));
  ASSERT_EQ(engine.outputOpenings(), 1);

  server.pause(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  server.pause(false);
  EXPECT_TRUE(eventually([&] { return engine.outputOpenings() == 2; }));
  const std::int64_t before = server.bytes();
  EXPECT_TRUE(eventually([&] { return server.bytes() > before + 100000; }));
  EXPECT_TRUE(musicMoves(player));
  engine.stopOutput();
}

// The system's output lost under the playing music and not there when the
// device is opened again, so the dummy driver runs the music; once the output
// is back the music goes to it within a couple of seconds, without waiting
// for a quiet spell. A pipe in a folder stands for it: the reader closes the
// pipe, and the folder is gone, so the disk driver cannot open its file.
TEST_F(AudioOutputTest, GoesBackToTheSystemsOutputWhileTheMusicPlays) {
  Output output(400);
  auto& folder = output.folder;
  auto& engine = output.engine;
  auto& player = output.player;
  ASSERT_TRUE(output.ok);
  const PipeWritesMayFail pipeWrites;
  const std::filesystem::path out = folder.file("out");
  std::filesystem::create_directory(out);
  const std::string pipe = playIntoPipe(out);
  ASSERT_FALSE(pipe.empty());
  {
    PipeListener server(pipe);
    ASSERT_TRUE(server.opened());
    engine.startOutput();
    player.play(0, player.lengthTicks());
    ASSERT_TRUE(eventually([&] { return server.loudest() > testing::kSilence; }));
    std::filesystem::remove_all(out);
  }
  ASSERT_TRUE(eventually([&] { return engine.outputDriver() == "dummy"; }));
  EXPECT_TRUE(musicMoves(player));

  std::filesystem::create_directory(out);
  EXPECT_TRUE(eventually([&] { return engine.outputDriver() == "disk"; }));
  EXPECT_TRUE(player.playing());
  EXPECT_TRUE(musicMoves(player));
  engine.stopOutput();
  EXPECT_GT(std::filesystem::file_size(out / "server"), 0u);
}

// The user-interface thread's calls beside the running audio thread. The
// ThreadSanitizer build of this test finds an unguarded access to what they
// share in the program's own code and in SDL's hints; it cannot see inside
// FluidSynth or SDL, which are not built for it.
TEST_F(AudioOutputTest, PlaySeekStopAndSoundsBesideTheAudioThread) {
  Output output(16);
  auto& engine = output.engine;
  auto& player = output.player;
  ASSERT_TRUE(output.ok);
  engine.startOutput();
  for (int round = 0; round < 40; ++round) {
    player.play(round * 100, player.lengthTicks());
    engine.playSound(round % 2 ? kSmallWin : kBigWin);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    player.seek(round * 150);
    player.setSpeedPermille(round % 3 == 0 ? 0 : 1500);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_GE(player.positionTicks(), 0);
    EXPECT_LE(player.positionTicks(), player.lengthTicks());
    if (round % 4 == 0) engine.stopSound();
    if (round % 5 == 0) player.stop();
  }
  player.setSpeedPermille(1000);
  player.play(0, player.lengthTicks());
  EXPECT_TRUE(musicMoves(player));
  engine.stopOutput();
}

TEST_F(AudioOutputTest, LeavesTheProgramsEndSignalsAlone) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A program started in the background inherits these ignored, and SDL only
  // takes over a signal left at its default: so the test sets the default first.
  const int signals[] = {SIGINT, SIGTERM};
  struct sigaction inherited[2] {};
  for (int i = 0; i < 2; ++i) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ASSERT_EQ(sigaction(signals[i], &byDefault, &inherited[i]), 0);
  }
  {
    AudioEngine engine;
    engine.startOutput();
    // SDL's audio starts on the engine's audio thread.
    ASSERT_TRUE(eventually([&] { return engine.outputDriver() == "dummy"; }));
    for (int signal : signals) {
      struct sigaction action {};
      ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
      EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
  }
  for (int i = 0; i < 2; ++i) sigaction(signals[i], &inherited[i], nullptr);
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

TEST_F(AudioOutputTest, FallsBackToTheDummyDriverWhenTheSystemHasNoOutput) {
  setenv("SDL_AUDIODRIVER", "naipera-no-such-driver", 1);
  AudioEngine engine;
  engine.startOutput();
  EXPECT_TRUE(eventually([&] { return engine.outputDriver() == "dummy"; }));
  engine.stopOutput();
  EXPECT_EQ(engine.outputDriver(), "");
  // Starting again works the same way.
  engine.startOutput();
  EXPECT_TRUE(eventually([&] { return engine.outputDriver() == "dummy"; }));
}

// A game started before the sound server: the dummy driver plays until the
// server's socket appears in $XDG_RUNTIME_DIR, and the output goes to the
// system's then, the music playing on. No socket, no new try: the missing
// folder of SDL's disk driver is made first, and the dummy driver stays.
TEST_F(AudioOutputTest, GoesToASoundServerThatAppearsAfterTheStart) {
  Output output(400);
  auto& folder = output.folder;
  auto& engine = output.engine;
  auto& player = output.player;
  ASSERT_TRUE(output.ok);
  const std::filesystem::path runtime = folder.file("run");
  const std::filesystem::path out = folder.file("out");
  std::filesystem::create_directory(runtime);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (out / "sound.raw").c_str(), 1);
  engine.startOutput();
  player.play(0, player.lengthTicks());
  ASSERT_TRUE(eventually([&] { return engine.outputDriver() == "dummy"; }));
  EXPECT_TRUE(musicMoves(player));

  std::filesystem::create_directory(out);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(engine.outputDriver(), "dummy");
  EXPECT_EQ(engine.outputOpenings(), 1);

  std::ofstream(runtime / "pipewire-0").put('\0');
  EXPECT_TRUE(eventually([&] { return engine.outputDriver() == "disk"; }));
  EXPECT_TRUE(player.playing());
  EXPECT_TRUE(musicMoves(player));
  engine.stopOutput();
  EXPECT_GT(std::filesystem::file_size(out / "sound.raw"), 0u);
}

// The same while nothing sounds: the next coin sound finds the server.
TEST_F(AudioOutputTest, ACoinSoundFindsASoundServerThatCameWhileAllWasQuiet) {
  Output output(4);
  auto& folder = output.folder;
  auto& engine = output.engine;
  ASSERT_TRUE(engine.prepareSound(kSmallWin));
  const std::filesystem::path runtime = folder.file("run");
  const std::filesystem::path out = folder.file("out");
  std::filesystem::create_directories(runtime / "pulse");
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (out / "sound.raw").c_str(), 1);
  engine.startOutput();
  ASSERT_TRUE(eventually([&] { return engine.outputClosedWhileQuiet(); }));
  EXPECT_EQ(engine.outputDriver(), "dummy");

  std::filesystem::create_directory(out);
  std::ofstream(runtime / "pulse" / "native").put('\0');
  ASSERT_TRUE(engine.playSound(kSmallWin));
  EXPECT_TRUE(eventually([&] { return engine.outputDriver() == "disk"; }));
  EXPECT_TRUE(eventually([&] { return !engine.soundPlaying() && engine.outputClosedWhileQuiet(); }));
  engine.stopOutput();
  EXPECT_GT(std::filesystem::file_size(out / "sound.raw"), 0u);
}

// A sound server that never answers again, while the program ends: frozen
// with the stream full (the pipe's reader stops reading), or never taking
// the stream at all (nobody opens the pipe). Stopping the output returns
// all the same and leaves the audio thread behind, which ends by itself once
// the server answers; until then the game's calls still return at once.
TEST_F(AudioOutputTest, StopsWithoutWaitingOnASoundServerThatNeverAnswers) {
  struct FrozenCase {
    const char* name;
    bool streamOpened;
  };
  const PipeWritesMayFail pipeWrites;
  for (const FrozenCase& c : {FrozenCase{"frozen mid-write", true}, FrozenCase{"never opened the stream", false}}) {
    Output output(400);
    auto& engine = output.engine;
    auto& player = output.player;
    ASSERT_TRUE(output.ok) << c.name;
    ASSERT_TRUE(engine.prepareSound(kSmallWin)) << c.name;
    const std::string pipe = playIntoPipe(output.folder.path());
    ASSERT_FALSE(pipe.empty()) << c.name;
    std::optional<PipeListener> server;
    if (c.streamOpened) server.emplace(pipe);
    engine.startOutput();
    player.play(0, player.lengthTicks());
    if (c.streamOpened) {
      ASSERT_TRUE(eventually([&] { return server->bytes() > 0; })) << c.name;
      server->pause(true);
      ASSERT_TRUE(musicStalls(player)) << c.name;
    } else {
      // The opening waits for a reader of the pipe.
      ASSERT_TRUE(eventually([&] { return engineAudioThreads() == 1; })) << c.name;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      EXPECT_EQ(engine.outputOpenings(), 0) << c.name;
    }

    EXPECT_FALSE(engine.stopOutput()) << c.name;
    EXPECT_TRUE(engine.outputLeftBehind()) << c.name;
    EXPECT_FALSE(engine.outputRunning()) << c.name;
    player.stop();
    EXPECT_TRUE(engine.playSound(kSmallWin)) << c.name;
    engine.startOutput();  // refused: SDL's audio is the old thread's
    EXPECT_FALSE(engine.outputRunning()) << c.name;
    EXPECT_EQ(engineAudioThreads(), 1) << c.name;

    // The server answers again; the thread closes the device and ends.
    if (c.streamOpened) {
      server->pause(false);
    } else {
      server.emplace(pipe);
    }
    EXPECT_TRUE(eventually([&] { return engineAudioThreads() == 0; })) << c.name;
  }
}

}  // namespace
}  // namespace naipera::media
