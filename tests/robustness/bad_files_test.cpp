// The whole program with broken surroundings: corrupt, cut or missing sound
// and music files, no soundfont, a profile folder that cannot be written, a
// program folder with blanks and accents. The real table plays a big and a
// small win with the real audio engine, media-command layer and multimedia
// module on SDL's dummy driver: the game goes on, the broken parts are
// silent, and no message box ever appears.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/module_window_services.h"
#include "app/program_media.h"
#include "core/cards.h"
#include "media/mci/midi_device.h"
#include "platform/headless/headless_backend.h"
#include "tests/platform/os/temp_folder.h"
#include "ui/program.h"

namespace naipera::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBigWinSound = "cointosspoker.wav";
constexpr const char* kSmallWinSound = "cointosspoker2.wav";
constexpr const char* kMusic = "last_ride_in.mid";

enum class Content { Good, Corrupt, Truncated, HeaderOnly, Empty, Missing };

std::vector<char> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the data file `name` into `folder`, made from the build's own file.
void placeFile(const fs::path& folder, const char* name, Content content) {
  std::vector<char> bytes = bytesOf(fs::path(NAIPERA_PROGRAM_DIR) / name);
  ASSERT_GT(bytes.size(), 64u) << name;
  switch (content) {
    case Content::Missing: return;
    case Content::Good: break;
    case Content::Corrupt:
      // The right magic words with noise everywhere after them.
      for (std::size_t i = 16; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
      break;
    case Content::Truncated: bytes.resize(bytes.size() / 3); break;
    case Content::HeaderOnly: bytes.resize(name == std::string(kMusic) ? 14 : 44); break;
    case Content::Empty: bytes.clear(); break;
  }
  std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int card(int rank, int suit) { return core::cardIndexOf(rank, suit); }

struct BrokenSurroundings : ::testing::Test {
  platform::headless::HeadlessBackend backend;
  platform::Application app{backend};
  testing::TempFolder temp;

  BrokenSurroundings() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend.attach(app);
  }

  void stack(ui::TableForm& table, const std::vector<int>& cards) {
    for (std::size_t p = 0; p < cards.size(); ++p) table.deck().order[p + 1] = cards[p];
  }

  // Bets, deals the stacked cards, draws with no change, and lets the coin
  // timers run once. Returns whether a coin sound was playing right then.
  bool playWinningHand(ui::TableForm& table, media::AudioEngine& engine, int bet, const std::vector<int>& cards) {
    table.controlsForTests().Bet(bet).click();
    stack(table, cards);
    table.controlsForTests().cmd2.click();
    table.controlsForTests().cmd3.click();
    backend.advance(10);  // the coin sound's timer has ticked
    const bool sounding = engine.soundPlaying();
    backend.advance(1500);  // the sound and the animation are over
    table.controlsForTests().cmd1.click();
    return sounding;
  }

  // A flush at bet 5 (30, the big-win sound) then a pair of jacks at bet 1 (1,
  // the small-win sound). Returns whether each sound was heard.
  std::pair<bool, bool> playBigAndSmallWin(ui::Program& program, media::AudioEngine& engine) {
    program.start();
    backend.advance(ui::SplashForm::kShowMs);
    EXPECT_NE(program.Form1.peek(), nullptr);
    if (!program.Form1.peek()) return {false, false};
    ui::TableForm& table = *program.Form1.peek();
    const bool big = playWinningHand(table, engine, 5,
                                     {card(2, 3), card(5, 3), card(7, 3), card(9, 3), card(13, 3),  //
                                      card(3, 1), card(4, 1), card(6, 1), card(8, 1), card(10, 1)});
    EXPECT_EQ(table.controlsForTests().PlayerMoney.text(), "125");
    const bool small = playWinningHand(table, engine, 1,
                                       {card(11, 1), card(11, 2), card(3, 3), card(6, 4), card(9, 1),  //
                                        card(2, 2), card(4, 2), card(5, 1), card(8, 2), card(10, 2)});
    EXPECT_EQ(table.controlsForTests().PlayerMoney.text(), "125");
    EXPECT_TRUE(table.controlsForTests().Bet(1).enabled());  // the next hand is open
    EXPECT_TRUE(backend.messageBoxes().empty());
    return {big, small};
  }
};

struct DataFilesCase {
  const char* name;
  Content bigWin, smallWin, music;
  const char* folder;  // inside the temporary folder
};

void PrintTo(const DataFilesCase& c, std::ostream* out) { *out << c.name; }

struct DataFiles : BrokenSurroundings, ::testing::WithParamInterface<DataFilesCase> {};

TEST_P(DataFiles, TheGamePlaysOnAndOnlyTheBrokenFilesAreSilent) {
  const DataFilesCase& c = GetParam();
  const fs::path folder = temp.path() / c.folder;
  fs::create_directories(folder);
  placeFile(folder, kBigWinSound, c.bigWin);
  placeFile(folder, kSmallWinSound, c.smallWin);
  placeFile(folder, kMusic, c.music);

  ProgramMedia media(app, folder.string());
  ui::TableServices services;
  media.wire(services);
  ui::Program program(app, services);
  const auto [big, small] = playBigAndSmallWin(program, media.engine());
  EXPECT_EQ(big, c.bigWin == Content::Good);
  EXPECT_EQ(small, c.smallWin == Content::Good);
  // The music was opened at the table's load; a bad file leaves no device.
  EXPECT_EQ(media.module().mmGetMode("BackMusic") != "ERROR", c.music == Content::Good);
  program.Form1.get().controlsForTests().cmd4.click();
  EXPECT_TRUE(app.ended());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFiles,
    ::testing::Values(
        DataFilesCase{"AllGood", Content::Good, Content::Good, Content::Good, "plain"},
        DataFilesCase{"CorruptWaves", Content::Corrupt, Content::Corrupt, Content::Good, "plain"},
        DataFilesCase{"TruncatedWaves", Content::Truncated, Content::HeaderOnly, Content::Good, "plain"},
        DataFilesCase{"EmptyAndMissingWaves", Content::Empty, Content::Missing, Content::Good, "plain"},
        DataFilesCase{"CorruptMusic", Content::Good, Content::Good, Content::Corrupt, "plain"},
        DataFilesCase{"TruncatedMusic", Content::Good, Content::Good, Content::Truncated, "plain"},
        DataFilesCase{"MusicHeaderOnly", Content::Good, Content::Good, Content::HeaderOnly, "plain"},
        DataFilesCase{"NothingUsable", Content::Corrupt, Content::Truncated, Content::Empty, "plain"},
        DataFilesCase{"FolderWithBlanksAndAccents", Content::Good, Content::Good, Content::Good,
                      "Mis juegos/Póker de Año ñ"},
        DataFilesCase{"BrokenFilesInAFolderWithBlanksAndAccents", Content::Truncated, Content::Good,
                      Content::Corrupt, "Mis juegos/Póker de Año ñ"}),
    [](const ::testing::TestParamInfo<DataFilesCase>& param) { return std::string(param.param.name); });

// The profile folder lies under a plain file, so it cannot be made, not even
// by root. The game never writes there; the module's own calls fail quietly.
TEST_F(BrokenSurroundings, AProfileFolderThatCannotBeWrittenChangesNothing) {
  const fs::path blocker = temp.path() / "not a folder";
  std::ofstream(blocker) << "x";
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string savedValue = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", (blocker / "config").c_str(), 1);
  {
    ProgramMedia media(app, NAIPERA_PROGRAM_DIR);
    media.module().mmWriteMciEntry("MPEGVideo", "mciqtz.drv");
    EXPECT_EQ(media.module().mmReadMciEntry("MPEGVideo"), "None");
    ui::TableServices services;
    media.wire(services);
    ui::Program program(app, services);
    const auto [big, small] = playBigAndSmallWin(program, media.engine());
    EXPECT_TRUE(big);
    EXPECT_TRUE(small);
    EXPECT_EQ(media.module().mmGetMode("BackMusic"), "playing");
  }
  if (saved) {
    setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

// Without a soundfont the music device still opens and its time runs, so the
// game is the same, only without music. ProgramMedia always takes Debian's
// soundfont, so the same parts are wired here around an engine without one.
TEST_F(BrokenSurroundings, AMissingSoundfontLeavesTheMusicSilentAndTheCoinsAudible) {
  media::AudioEngine engine((temp.path() / "missing.sf2").string());
  ASSERT_FALSE(engine.hasSoundfont());
  media::mci::CommandLayer layer;
  ModuleWindowServices windows(app);
  media::ModuleMultimedia module(layer, windows);
  media::BackgroundMusic music(module, ModuleWindowServices::kTableWindow, NAIPERA_PROGRAM_DIR);
  media::EngineWaveSound wave(engine);
  media::mci::registerMidiDevice(layer, engine);
  engine.startOutput();

  ui::TableServices services;
  services.programFolder = NAIPERA_PROGRAM_DIR;
  services.startMusic = [&] { music.StartMusic(); };
  services.stopMusic = [&] { music.StopMusic(); };
  services.playSound = [&](const std::string& path) { wave.playSoundAsync(path); };
  ui::Program program(app, services);
  const auto [big, small] = playBigAndSmallWin(program, engine);
  EXPECT_TRUE(big);
  EXPECT_TRUE(small);
  EXPECT_EQ(module.mmGetMode("BackMusic"), "playing");
  program.Form1.get().controlsForTests().cmd4.click();
  EXPECT_EQ(module.mmGetMode("BackMusic"), "stopped");
  engine.stopOutput();
}

}  // namespace
}  // namespace naipera::app
