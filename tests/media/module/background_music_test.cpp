/*
 * Runs the background music against the real command layer with a recording device at the far end.
 * Commands go from the music object through the module to a wrapper that keeps their text, and
 * then on to the layer and the device. The tests can therefore compare what was sent with what the
 * device received, over a first start, a stop and restart, and a start without a file.
 */
#include "media/module/background_music.h"

#include <gtest/gtest.h>

#include "tests/media/mci/recording_device.h"
#include "tests/media/module/module_fakes.h"
#include "tests/platform/os/temp_folder.h"

namespace naipera::media {
namespace {

using testing::padded;
using testing::SentCommand;

constexpr WindowHandle kTable = 77;

class BackgroundMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layer.registerDeviceType("MPEGVideo", devices.factory());
    // Differs from the default of 1000, so a play up to 3840 proves that the length came from the
    // device.
    devices.defaults.lengthFrames = 3840;
  }
  std::vector<SentCommand>& sent() { return recorder.sent; }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    // Cuts the trailing blank fill. For a text of blanks alone the search gives npos, and adding 1
    // wraps to 0, leaving an empty string.
    for (const SentCommand& c : sent()) out.push_back(c.text.substr(0, c.text.find_last_not_of(' ') + 1));
    return out;
  }

  // Order matters: later members hold references to earlier ones, and destruction in reverse
  // removes the module before the layer, and the layer before the devices its factory points to.
  naipera::testing::TempFolder folder;
  mci::RecordingDevices devices;
  mci::CommandLayer layer;
  testing::RecordingLayer recorder{layer};
  testing::FakeWindows windows;
  ModuleMultimedia module{recorder, windows, folder.path().string()};
};

TEST_F(BackgroundMusicTest, StartMusicOpensAndPlaysThePieceOnce) {
  // The blanks in this path are why the expected open text quotes the file name; the device
  // receives it without quotes.
  const std::string program = (folder.path() / "Mis juegos" / "año").string();
  const std::string file = folder.makeFile("Mis juegos/año/last_ride_in.mid");
  BackgroundMusic music(module, kTable, program);
  EXPECT_EQ(music.aliasName(), "");
  music.StartMusic();
  EXPECT_EQ(music.aliasName(), "BackMusic");
  EXPECT_EQ(music.musicFile(), file);
  EXPECT_EQ(sent(),
            (std::vector<SentCommand>{
                {padded("open \"" + file + "\" type MPEGVideo Alias BackMusic parent 77 Style "
                        "1073741824", 255), 0},
                {"set BackMusic time format frames", 128},
                {"status BackMusic length", 128},
                {padded("play BackMusic from 0 to 3840", 128), 0}}));
  EXPECT_EQ(devices.last().calls,
            (std::vector<std::string>{"open " + file, "time format frames", "play 0 3840"}));
}

TEST_F(BackgroundMusicTest, MenuStopsAndRestartsFromTheBeginning) {
  folder.makeFile("last_ride_in.mid");
  BackgroundMusic music(module, kTable, folder.path().string());
  music.StartMusic();
  devices.last().positionFrames = 1000;
  sent().clear();
  music.StopMusic();
  EXPECT_EQ(texts(), std::vector<std::string>{"Stop BackMusic"});
  EXPECT_EQ(devices.last().mode, mci::DeviceMode::Stopped);

  sent().clear();
  music.StartMusic();
  // The second open is refused (alias in use); the play restarts the piece.
  EXPECT_EQ(texts().size(), 4u);
  EXPECT_EQ(texts().back(), "play BackMusic from 0 to 3840");
  EXPECT_EQ(devices.devices.size(), 1u);
  EXPECT_EQ(devices.last().calls.back(), "play 0 3840");
  EXPECT_EQ(devices.last().mode, mci::DeviceMode::Playing);

  sent().clear();
  music.StopMusic();
  EXPECT_EQ(texts(), std::vector<std::string>{"Stop BackMusic"});
  // Stopping keeps the device open, which is why a later start finds the alias in use.
  EXPECT_FALSE(devices.last().closed);
}

TEST_F(BackgroundMusicTest, MissingFileGivesSilenceAndNoDevice) {
  BackgroundMusic music(module, kTable, folder.path().string());
  music.StartMusic();
  EXPECT_TRUE(devices.devices.empty());
  // All four commands are still sent: the file name is empty, and the refused length query gives
  // the -1 in the play text.
  EXPECT_EQ(texts(), (std::vector<std::string>{
                         "open  type MPEGVideo Alias BackMusic parent 77 Style 1073741824",
                         "set BackMusic time format frames", "status BackMusic length",
                         "play BackMusic from 0 to -1"}));
  music.StopMusic();
  music.StartMusic();
  EXPECT_EQ(layer.openDeviceCount(), 0u);
}

}  // namespace
}  // namespace naipera::media
