// The program's sound wiring with the real engine, layer and module, on the
// headless window backend and SDL's dummy audio driver.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/module_window_services.h"
#include "app/program_media.h"
#include "tests/media/audio/render_helpers.h"
#include "platform/headless/headless_backend.h"
#include "tests/platform/os/temp_folder.h"
#include "ui/program.h"

namespace naipera::app {
namespace {

namespace fs = std::filesystem;

struct Media : ::testing::Test {
  platform::headless::HeadlessBackend backend;
  platform::Application app{backend};
  Media() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend.attach(app);
  }
};

// The program's windows with the real sound wired in, as main() does it.
struct WiredProgram {
  ProgramMedia media;
  ui::Program program;
  WiredProgram(platform::Application& app, const std::string& folder)
      : media(app, folder), program(app, ui::TableServices{}) {
    media.wire(program.tableServices());
    program.Form1.show();
  }
  ui::TableForm& table() { return program.Form1.get(); }
};

TEST_F(Media, ModuleTimersTickOnTheWindowClockAndMayBeKilledFromTheirOwnTick) {
  ModuleWindowServices windows(app);
  int ticks = 0;
  ASSERT_TRUE(windows.setTimer(ModuleWindowServices::kTableWindow, 500, 100, [&] {
    if (++ticks == 3) windows.killTimer(ModuleWindowServices::kTableWindow, 500);
  }));
  backend.advance(1000);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(windows.killTimer(ModuleWindowServices::kTableWindow, 500));
  EXPECT_FALSE(windows.setTimer(0, 500, 100, [] {}));
  ASSERT_TRUE(windows.windowRect(ModuleWindowServices::kTableWindow).has_value());
  EXPECT_EQ(windows.windowRect(ModuleWindowServices::kTableWindow)->right, 540);
}

TEST_F(Media, TheTablePlaysItsMusicFromTheProgramFolderAndStopsItAtClose) {
  WiredProgram wired(app, NAIPERA_PROGRAM_DIR);
  EXPECT_EQ(wired.media.module().mmGetMode("BackMusic"), "playing");
  wired.table().controlsForTests().cmd4.click();
  EXPECT_TRUE(app.ended());
  EXPECT_EQ(wired.media.module().mmGetMode("BackMusic"), "stopped");
}

// Bets one credit and deals three kings: a small win of 4.
void winSmall(ui::TableForm& table) {
  table.controlsForTests().Bet(1).click();
  const int cards[] = {13, 26, 39, 2, 16, 3, 4, 5, 6, 7};
  for (int p = 0; p < 10; ++p) table.deck().order[static_cast<std::size_t>(p + 1)] = cards[p];
  table.controlsForTests().cmd2.click();
  table.controlsForTests().cmd3.click();
}

TEST_F(Media, AWinPlaysItsCoinSound) {
  WiredProgram wired(app, NAIPERA_PROGRAM_DIR);
  auto& table = wired.table();
  winSmall(table);
  ASSERT_EQ(table.controlsForTests().PlayTotal.text(), "4");
  EXPECT_FALSE(wired.media.engine().soundPlaying());
  backend.advance(20);
  EXPECT_TRUE(wired.media.engine().soundPlaying());
}

TEST_F(Media, AProgramFolderWithoutDataFilesPlaysOnInSilence) {
  testing::TempFolder temp;
  const fs::path folder = temp.path() / "naipera media ñ test";
  fs::create_directories(folder);
  WiredProgram wired(app, folder.string());
  auto& table = wired.table();
  EXPECT_EQ(wired.media.module().mmGetMode("BackMusic"), "ERROR");
  wired.program.tableServices().playSound(folder.string() + "/cointosspoker.wav");
  EXPECT_FALSE(wired.media.engine().soundPlaying());

  // The win is paid without its coin sound; the same win sounds with the
  // program's own folder (AWinPlaysItsCoinSound).
  winSmall(table);
  ASSERT_EQ(table.controlsForTests().PlayTotal.text(), "4");
  for (int ms = 0; ms < 2000; ms += 10) {
    backend.advance(10);
    ASSERT_FALSE(wired.media.engine().soundPlaying()) << "after " << ms + 10 << " ms";
  }
  EXPECT_TRUE(table.controlsForTests().cmd1.enabled());
}

// Folders with blanks and accents, and far past the 255 characters of the
// open command: the music is heard, not only reported as playing.
TEST_F(Media, MusicIsHeardFromAnyProgramFolder) {
  std::string longName;
  for (int i = 0; i < 12; ++i) longName += std::string(60, static_cast<char>('a' + i)) + " ñ/";
  for (const std::string& relative : std::vector<std::string>{"Mis juegos ñ/año", "naipera long/" + longName}) {
    testing::TempFolder temp;
    const fs::path folder = temp.path() / relative;
    fs::create_directories(folder);
    fs::copy_file(fs::path(NAIPERA_PROGRAM_DIR) / "last_ride_in.mid", folder / "last_ride_in.mid",
                  fs::copy_options::overwrite_existing);
    {
      ProgramMedia media(app, folder.string());
      ui::TableServices services;
      media.wire(services);
      services.startMusic();
      EXPECT_EQ(media.module().mmGetMode("BackMusic"), "playing") << relative.size();
      // Rendered here instead of by the output, to look at the samples.
      media.engine().stopOutput();
      EXPECT_GT(media::testing::peak(media::testing::renderMs(media.engine(), 3000)), 0.01f) << relative.size();
    }
  }
}

}  // namespace
}  // namespace naipera::app
