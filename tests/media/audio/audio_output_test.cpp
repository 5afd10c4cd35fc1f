// The real output device and its audio thread, on SDL's dummy and disk
// drivers: the tests that run beside the engine's threads, which the
// ThreadSanitizer build runs (label audio-tsan).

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
#include <optional>
#include <thread>
#include <vector>

#include "media/audio/audio_engine.h"
#include "media/audio/midi_player.h"
#include "media/audio/wave_file.h"
#include "render_helpers.h"
#include "test_midi.h"

namespace naipera::media {
namespace {

using testing::fileBytes;

const std::string kProgramDir = NAIPERA_PROGRAM_DIR;
const std::string kBigWin = kProgramDir + "/cointosspoker.wav";
const std::string kSmallWin = kProgramDir + "/cointosspoker2.wav";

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

  // A machine whose sound server has not started yet: $XDG_RUNTIME_DIR is a
  // new folder `run` in `folder`, with no server's socket, and SDL's disk
  // driver writes into the folder `out`, not made yet, so that the system's
  // output cannot open until it is. Returns the two folders.
  struct NoServerYet {
    std::filesystem::path runtime, out;
  };
  static NoServerYet noServerYet(const std::filesystem::path& folder) {
    const NoServerYet paths{folder / "run", folder / "out"};
    std::filesystem::create_directories(paths.runtime / "pulse");
    setenv("XDG_RUNTIME_DIR", paths.runtime.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (paths.out / "sound.raw").c_str(), 1);
    return paths;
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
  // Opened afresh at least once; on a busy machine the new device may stall
  // too before the server catches up, and be opened once more.
  EXPECT_TRUE(eventually([&] { return engine.outputOpenings() >= 2; }));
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
  auto& engine = output.engine;
  auto& player = output.player;
  ASSERT_TRUE(output.ok);
  const auto [runtime, out] = noServerYet(output.folder.path());
  engine.startOutput();
  player.play(0, player.lengthTicks());
  ASSERT_TRUE(eventually([&] { return engine.outputDriver() == "dummy"; }));
  EXPECT_TRUE(musicMoves(player));

  // From here a try of the system's output would open SDL's disk driver and
  // show. None comes without a socket. (The dummy driver itself may be opened
  // again meanwhile: on a busy machine it can stall for a second.)
  std::filesystem::create_directory(out);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(engine.outputDriver(), "dummy");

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
  auto& engine = output.engine;
  ASSERT_TRUE(engine.prepareSound(kSmallWin));
  const auto [runtime, out] = noServerYet(output.folder.path());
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
    engine.setStopWaitLimit(std::chrono::milliseconds(400));  // as the program sets it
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
