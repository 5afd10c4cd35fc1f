/*
 * Checks the multimedia module from both sides: the command texts and reply capacities it sends,
 * and the values it returns. Most tests run it on the real layer over a recording device, so
 * replies follow from device state that the test sets. The reply tests at the end use a scripted
 * layer instead, which can return malformed or extreme texts. Repeat tests fire the window timer
 * by hand, so nothing waits for real time. Sent texts accumulate, so a test clears them before the
 * step whose commands it compares.
 */
#include "media/module/module_multimedia.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>

#include "tests/media/mci/recording_device.h"
#include "tests/media/module/module_fakes.h"
#include "tests/platform/os/temp_folder.h"

namespace naipera::media {
namespace {

using mci::ResultCode;
using testing::FakeWindows;
using testing::padded;
using testing::SentCommand;

// The expected open texts spell this number out as "parent 4242", so both must change together.
constexpr WindowHandle kWindow = 4242;
const std::string A = "BackMusic";

// The real layer with a recording device behind the module; every command
// text that the module sends is kept.
class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layer.registerDeviceType("MPEGVideo", devices.factory());
    music = folder.makeFile("last_ride_in.mid");
    devices.defaults.lengthFrames = 1000;
    // At 2 ms per frame the 1000 frames last 2000 ms, which gives 500 frames per second. Distinct
    // numbers keep a mix-up of units from passing unnoticed.
    devices.defaults.msPerFrame = 2;
  }
  // Opens the alias and drops the open command from the record. A failed ASSERT here leaves only
  // this helper, not the test that called it.
  void open() {
    ASSERT_EQ(module.mmOpen(kWindow, A, music, "MPEGVideo"), "Success");
    sent().clear();
  }
  std::vector<SentCommand>& sent() { return recorder.sent; }
  // Needs an earlier open that created a device, because last() dereferences the end of the list.
  mci::RecordingState& device() { return devices.last(); }
  // The module hands back error texts rather than codes, so expectations take their text from the
  // same layer.
  std::string errorText(ResultCode code) { return layer.errorString(static_cast<int>(code)); }

  naipera::testing::TempFolder folder;
  std::string music;
  mci::RecordingDevices devices;
  mci::CommandLayer layer;
  testing::RecordingLayer recorder{layer};
  FakeWindows windows;
  ModuleMultimedia module{recorder, windows, folder.path().string()};
};

TEST_F(ModuleTest, SendsTheExactCommandTexts) {
  struct Case {
    const char* what;
    std::function<void(ModuleMultimedia&)> call;
    std::vector<SentCommand> expected;
  };
  // Equality covers blank fill and reply capacity, so a text listed without padded() must arrive
  // at its exact length. The cases share one open device and run in order; a new case that needs
  // the device belongs before "close all".
  const Case cases[] = {
      {"volume, no channel", [](auto& m) { m.mmSetVolume(A, "", 50); },
       {{padded("setaudio BackMusic Volume to 500", 128), 0}}},
      {"volume, left", [](auto& m) { m.mmSetVolume(A, "LEFT", 20); },
       {{padded("setaudio BackMusic LEFT Volume to 200", 128), 0}}},
      {"volume, other channel", [](auto& m) { m.mmSetVolume(A, "middle", 0); },
       {{padded("setaudio BackMusic Volume to 0", 128), 0}}},
      {"volume 100", [](auto& m) { m.mmSetVolume(A, "right", 100); },
       {{padded("setaudio BackMusic right Volume to 1000", 128), 0}}},
      {"speed", [](auto& m) { m.mmSetSpeed(A, 100); },
       {{padded("set BackMusic speed 1000", 128), 0}}},
      {"speed 0", [](auto& m) { m.mmSetSpeed(A, 0); }, {{padded("set BackMusic speed 0", 128), 0}}},
      {"speed 200", [](auto& m) { m.mmSetSpeed(A, 200); },
       {{padded("set BackMusic speed 2000", 128), 0}}},
      {"audio", [](auto& m) { m.mmSetAudio(A, "left", "off"); },
       {{padded("set BackMusic audio left off", 128), 0}}},
      {"play", [](auto& m) { m.mmPlay(A, "10", "20"); },
       {{padded("play BackMusic from 10 to 20", 128), 0}}},
      {"play to the end",
       [](auto& m) { m.mmPlay(A, "", ""); },
       {{"set BackMusic time format frames", 128},
        {"status BackMusic length", 128},
        {padded("play BackMusic from 0 to 1000", 128), 0}}},
      {"pause", [](auto& m) { m.mmPause(A); }, {{"Pause BackMusic", 0}}},
      {"resume", [](auto& m) { m.mmResume(A); }, {{"Resume BackMusic", 0}}},
      {"stop", [](auto& m) { m.mmStop(A); }, {{"Stop BackMusic", 0}}},
      {"seek", [](auto& m) { m.mmSeek(A, 10); }, {{"seek BackMusic to 10", 0}, {"Play BackMusic", 0}}},
      {"put", [](auto& m) {
         // Width and height are passed by reference and may be overwritten, so they have to be
         // variables.
         std::int32_t w = 100, h = 50;
         m.mmPutWindow(kWindow, A, -5, 6, w, h);
       },
       {{"put BackMusic window at -5 6 100 50", 0}}},
      {"position", [](auto& m) { m.mmGetPosition(A); }, {{"status BackMusic position", 128}}},
      {"length", [](auto& m) { m.mmGetLength(A); },
       {{"set BackMusic time format frames", 128}, {"status BackMusic length", 128}}},
      {"length in ms", [](auto& m) { m.mmGetLengthMs(A); },
       {{"set BackMusic time format ms", 0},
        {"status BackMusic length", 128},
        {"set BackMusic time format frames", 0}}},
      {"speed query", [](auto& m) { m.mmGetSpeed(A); },
       {{padded("status BackMusic speed", 128), 128}}},
      {"volume query", [](auto& m) { m.mmGetVolume(A, ""); },
       {{padded("status BackMusic Volume", 128), 128}}},
      {"right volume query", [](auto& m) { m.mmGetVolume(A, "Right"); },
       {{padded("status BackMusic Right Volume", 128), 128}}},
      {"mode", [](auto& m) { m.mmGetMode(A); }, {{"status BackMusic mode", 128}}},
      {"window width", [](auto& m) { m.mmGetWindowSize(A, "CX"); },
       {{"Where BackMusic destination", 128}}},
      {"close all", [](auto& m) { m.mmCloseAll(); }, {{"Close All", 0}}},
      {"close", [](auto& m) { m.mmClose(A); }, {{"Close BackMusic", 0}}},
  };
  open();
  for (const Case& c : cases) {
    sent().clear();
    c.call(module);
    EXPECT_EQ(sent(), c.expected) << c.what;
  }
}

TEST_F(ModuleTest, OutOfRangeValuesSendNothing) {
  struct Case {
    std::function<std::string(ModuleMultimedia&)> call;
    const char* result;
  };
  // Each number lies one step outside its range. The accepted ends, 0 and 100 for volume and 0 and
  // 200 for speed, are covered by the command text cases.
  const Case cases[] = {
      {[](auto& m) { return m.mmSetVolume(A, "", 101); }, "out of volume"},
      {[](auto& m) { return m.mmSetVolume(A, "left", -1); }, "out of volume"},
      {[](auto& m) { return m.mmSetSpeed(A, 201); }, "out of rate"},
      {[](auto& m) { return m.mmSetSpeed(A, -1); }, "out of rate"},
      {[](auto& m) { return std::to_string(m.mmGetWindowSize(A, "cz")); }, "-1"},
      {[](auto& m) { return std::to_string(m.mmGetWindowSize(A, "")); }, "-1"},
  };
  open();
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(module), c.result);
    // The record is not cleared between cases, so one stray command fails this check for its own
    // case and the ones after it.
    EXPECT_TRUE(sent().empty());
  }
}

TEST_F(ModuleTest, ResultsFromAnOpenDevice) {
  open();
  EXPECT_EQ(module.mmGetLength(A), 1000);
  EXPECT_EQ(module.mmGetLengthMs(A), 2000);
  // 1000 frames in 2000 ms make 500 per second.
  EXPECT_EQ(module.mmGetFrameRate(A), 500);
  EXPECT_EQ(module.mmPlay(A, "", ""), "Success");
  EXPECT_EQ(device().calls.back(), "play 0 1000");
  EXPECT_EQ(module.mmGetMode(A), "playing");
  device().positionFrames = 125;
  EXPECT_EQ(module.mmGetPosition(A), 125);
  EXPECT_EQ(module.mmGetPercent(A), 12);  // 12.5 rounds to the even 12
  device().positionFrames = 135;
  EXPECT_EQ(module.mmGetPercent(A), 14);  // 13.5 rounds to the even 14
  // The percentage travels in tenths: 45 is sent as 450, stored for both sides, averaged back to
  // 450 and returned as 45.
  EXPECT_EQ(module.mmSetVolume(A, "", 45), "Success");
  EXPECT_EQ(module.mmGetVolume(A, ""), 45);
  EXPECT_EQ(module.mmSetSpeed(A, 150), "Success");
  EXPECT_EQ(module.mmGetSpeed(A), 150);
  EXPECT_EQ(module.mmGetWindowSize(A, "CX"), 320);
  EXPECT_EQ(module.mmGetWindowSize(A, "cy"), 240);
  // Frame 2000 lies past the 1000 frames of the device.
  EXPECT_EQ(module.mmSeek(A, 2000), errorText(ResultCode::OutOfRange));
  EXPECT_EQ(module.mmPause(A), "Success");
  EXPECT_EQ(module.mmGetMode(A), "paused");
  EXPECT_EQ(module.mmClose(A), "Success");
  // After the close the alias is unknown, and a mode query reports that as this fixed word, not as
  // the layer's error text.
  EXPECT_EQ(module.mmGetMode(A), "ERROR");
}

TEST_F(ModuleTest, RefusedQueriesGiveMinusOne) {
  const std::string unknown = errorText(ResultCode::UnknownDevice);
  EXPECT_EQ(module.mmStop(A), unknown);
  // The refused length query puts -1 into the play command, and the layer's answer is about that
  // number, not about the unknown alias.
  EXPECT_EQ(module.mmPlay(A, "", ""), errorText(ResultCode::BadNumber));  // "to -1"
  EXPECT_EQ(sent().back().text, padded("play BackMusic from 0 to -1", 128));
  EXPECT_EQ(module.mmGetPosition(A), -1);
  EXPECT_EQ(module.mmGetLength(A), -1);
  EXPECT_EQ(module.mmGetLengthMs(A), -1);
  EXPECT_EQ(module.mmGetSpeed(A), -1);
  EXPECT_EQ(module.mmGetVolume(A, "left"), -1);
  EXPECT_EQ(module.mmGetWindowSize(A, "cx"), -1);
  EXPECT_EQ(module.mmGetPercent(A), -1);
  EXPECT_EQ(module.mmGetFrameRate(A), -1);
  EXPECT_EQ(module.mmGetMode(A), "ERROR");
  std::int32_t length = 0;
  // With both queries refused, comparing -1 with -1 would look like the end; the result must still
  // be false.
  EXPECT_FALSE(module.mmIsAtEnd(A, length));
  EXPECT_EQ(length, -1);
}

TEST_F(ModuleTest, ZeroLengthsGiveZeroQuotients) {
  // Has to come before open(), because a device copies the defaults when it is created.
  devices.defaults.lengthFrames = 0;
  open();
  // A zero length would be the divisor in both quotients; the expected answer is 0.
  EXPECT_EQ(module.mmGetPercent(A), 0);
  EXPECT_EQ(module.mmGetFrameRate(A), 0);
}

TEST_F(ModuleTest, IsAtEndQueriesTheLengthOnce) {
  open();
  // Zero asks the module to look the length up and store it here. A later call with a nonzero
  // value reuses it and sends the position query alone.
  std::int32_t length = 0;
  device().positionFrames = 999;
  EXPECT_FALSE(module.mmIsAtEnd(A, length));
  EXPECT_EQ(length, 1000);
  sent().clear();
  device().positionFrames = 1000;
  EXPECT_TRUE(module.mmIsAtEnd(A, length));
  EXPECT_EQ(sent(), (std::vector<SentCommand>{{"status BackMusic position", 128}}));
  length = 500;  // past the end counts as the end
  EXPECT_TRUE(module.mmIsAtEnd(A, length));
}

TEST_F(ModuleTest, SecondOpenOfAnAliasIsRefused) {
  open();
  // The layer ignores case in aliases, so this spelling collides with the open one, and no second
  // device is made.
  EXPECT_EQ(module.mmOpen(kWindow, "backmusic", music, "MPEGVideo"),
            errorText(ResultCode::AliasInUse));
  EXPECT_EQ(devices.devices.size(), 1u);
}

TEST_F(ModuleTest, OpenCommandIsFixedAt255Characters) {
  EXPECT_EQ(module.mmOpen(kWindow, A, music, "MPEGVideo"), "Success");
  // The blank fill counts the file name, so the whole text is 255 characters here, unlike the cut
  // below.
  EXPECT_EQ(sent().front(),
            (SentCommand{padded("open " + music + " type MPEGVideo Alias BackMusic parent 4242 "
                                "Style 1073741824",
                                255),
                         0}));
  // A longer command is cut at 255 characters not counting the file name,
  // here in the middle of the alias.
  sent().clear();
  // Besides the file name, 27 characters precede the alias, so 228 of the 300 letters fit within
  // the 255.
  const std::string longAlias(300, 'x');
  module.mmOpen(kWindow, longAlias, music, "MPEGVideo");
  EXPECT_EQ(sent().front().text.size(), 255u + music.size());
  EXPECT_EQ(sent().front().text.back(), 'x');
}

// Linux has no short names: a file name of any length the system allows is
// sent whole, and the rest of the command after it.
TEST_F(ModuleTest, OpensFromAFolderOfAnyLength) {
  std::string deep;
  // Thirty folder names of 100 letters and a slash give 3030 characters, while each single name
  // stays within the 255 bytes Linux file systems commonly allow.
  for (int i = 0; i < 30; ++i) deep += std::string(100, static_cast<char>('a' + i % 26)) + "/";
  const std::string longMusic = folder.makeFile(deep + "last_ride_in.mid");
  ASSERT_GT(longMusic.size(), 3000u);
  EXPECT_EQ(module.mmOpen(kWindow, A, longMusic, "MPEGVideo"), "Success");
  // No padded() here, since the command is already far longer than 255 characters and gets no
  // fill.
  EXPECT_EQ(sent().front(),
            (SentCommand{"open " + longMusic + " type MPEGVideo Alias BackMusic parent 4242 Style 1073741824", 0}));
  EXPECT_EQ(device().calls.front(), "open " + longMusic);
  EXPECT_EQ(module.mmPlay(A, "", ""), "Success");
}

TEST_F(ModuleTest, OpensFromAFolderWithBlanksAndAccents) {
  const std::string odd = folder.makeFile("Mis juegos/año/last_ride_in.mid");
  EXPECT_EQ(module.mmOpen(kWindow, A, odd, "MPEGVideo"), "Success");
  EXPECT_EQ(device().calls.front(), "open " + odd);
  // A new alias is used so that the error can come only from the file and not from an alias in
  // use.
  EXPECT_EQ(module.mmOpen(kWindow, "other", folder.path().string() + "/Mis juegos/none.mid",
                          "MPEGVideo"),
            errorText(ResultCode::MissingFileName));
}

TEST_F(ModuleTest, PutWindowTakesTheWindowSizeForAZeroSide) {
  open();
  // The edges are left, top, right and bottom: 330 - 10 gives the width 320 and 260 - 20 the
  // height 240.
  windows.rects[kWindow] = {10, 20, 330, 260};
  // One zero side is enough to replace both, so the height of 200 becomes 240 as well.
  std::int32_t width = 0, height = 200;
  EXPECT_EQ(module.mmPutWindow(kWindow, A, 1, 2, width, height), "Success");
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  EXPECT_EQ(device().calls.back(), "put 1 2 320 240");
  // A window that cannot be asked gives zero sizes.
  width = 50, height = 0;
  // No rectangle is registered for window 999, so the width of 50 is lost too.
  module.mmPutWindow(999, A, 1, 2, width, height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}

TEST_F(ModuleTest, ReadsAndWritesTheDriverList) {
  EXPECT_EQ(module.mmReadMciEntry("sequencer"), "None");
  module.mmWriteMciEntry("sequencer", "fluidsynth");
  EXPECT_EQ(module.mmReadMciEntry("sequencer"), "fluidsynth");
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "system.ini"));
  module.mmWriteMciEntry("long", std::string(300, 'v'));
  // A value of 300 characters comes back as its first 254.
  EXPECT_EQ(module.mmReadMciEntry("long"), std::string(254, 'v'));
  module.mmWriteMciEntry("bad\nkey", "x");  // refused, ignored
  EXPECT_EQ(module.mmReadMciEntry("sequencer"), "fluidsynth");
}

// With HOME unset there is no folder for the driver list: reads give the
// default and writes leave nothing behind, not even in the current folder.
TEST_F(ModuleTest, WithoutAHomeTheDriverListIsNotWrittenAnywhere) {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Copied before the variables are unset, since that may invalidate the returned pointers. The
  // pointers themselves are later tested only for null, to tell an unset variable from an empty
  // one.
  const std::string savedHome = home ? home : "";
  const std::string savedConfig = config ? config : "";
  unsetenv("HOME");
  unsetenv("XDG_CONFIG_HOME");
  const auto before = std::filesystem::current_path();
  // A write to a relative path would now land in the test folder, where the count at the end would
  // reveal it.
  std::filesystem::current_path(folder.path());
  {
    // Built without a folder argument, so the module has to find a place for the list by itself.
    ModuleMultimedia homeless{recorder, windows};
    homeless.mmWriteMciEntry("sequencer", "fluidsynth");
    EXPECT_EQ(homeless.mmReadMciEntry("sequencer"), "None");
  }
  // The working directory and the environment belong to the whole process, so both are restored
  // for the tests that follow.
  std::filesystem::current_path(before);
  if (home) setenv("HOME", savedHome.c_str(), 1);
  if (config) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  // Only the fixture's own music file is there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// The repeat feature: a window timer replays the stretch when it ends.
class RepeatTest : public ModuleTest {
 protected:
  // Empty bounds select the whole piece, here frames 0 to 1000. Clearing afterwards leaves just
  // the commands of the ticks to compare.
  void arm() {
    open();
    ASSERT_TRUE(module.mmSetRepeat(kWindow, A, "", "", true));
    sent().clear();
  }
};

TEST_F(RepeatTest, ArmingSetsTheStateAndTheTimer) {
  open();
  EXPECT_TRUE(module.mmSetRepeat(kWindow, A, "", "", true));
  EXPECT_EQ(module.repeatAlias(), A);
  EXPECT_EQ(module.repeatFrom(), 0);
  EXPECT_EQ(module.repeatTo(), 1000);
  EXPECT_EQ(module.repeatWindow(), kWindow);
  ASSERT_TRUE(windows.has(kWindow, 500));
  EXPECT_EQ(windows.timers.at({kWindow, 500}).intervalMs, 100);

  // Switching off still stores the new bounds, but empties the alias and removes the timer.
  EXPECT_TRUE(module.mmSetRepeat(kWindow, A, "5", "50", false));
  EXPECT_EQ(module.repeatAlias(), "");
  EXPECT_EQ(module.repeatFrom(), 5);
  EXPECT_EQ(module.repeatTo(), 50);
  EXPECT_FALSE(windows.has(kWindow, 500));

  // When the window refuses a timer, arming reports failure.
  windows.timersWork = false;
  EXPECT_FALSE(module.mmSetRepeat(kWindow, A, "", "", true));
}

TEST_F(RepeatTest, TickReplaysAtTheEnd) {
  arm();
  // One frame before the end, a tick asks for the position and does nothing more.
  device().positionFrames = 999;
  windows.fire(kWindow, 500);
  EXPECT_EQ(sent(), (std::vector<SentCommand>{{"status BackMusic position", 128}}));

  sent().clear();
  device().positionFrames = 1000;
  windows.fire(kWindow, 500);
  // The replay text has two blanks before each number, unlike that of mmPlay, and the layer reads
  // both alike. The stored end is used, so no length query appears.
  EXPECT_EQ(sent(), (std::vector<SentCommand>{
                        {"status BackMusic position", 128},
                        {padded("play BackMusic from  0 to  1000", 128), 0}}));
  EXPECT_EQ(device().calls.back(), "play 0 1000");
  // The timer stays set, so the stretch can repeat again.
  EXPECT_TRUE(windows.has(kWindow, 500));
}

TEST_F(RepeatTest, PlayOfTheRepeatedAliasMovesTheStretch) {
  arm();
  module.mmPlay(A, "100", "400");
  EXPECT_EQ(module.repeatFrom(), 100);
  EXPECT_EQ(module.repeatTo(), 400);
  // The module compares the repeated alias exactly, although the layer treats both spellings as
  // the same device.
  module.mmPlay("backmusic", "1", "2");  // not the same text: no change
  EXPECT_EQ(module.repeatFrom(), 100);
}

TEST_F(RepeatTest, FailedReplayKillsTheTimer) {
  arm();
  device().positionFrames = 1000;
  // Position queries ignore this result, so the tick still sees the end, and it is the replay that
  // fails. Removing the timer keeps the failing play from being sent again on later ticks.
  device().operationResult = ResultCode::DeviceFailure;
  windows.fire(kWindow, 500);
  EXPECT_FALSE(windows.has(kWindow, 500));
}

TEST_F(RepeatTest, RefusedPositionLeavesTheTimerRunning) {
  arm();
  // Closing everything leaves the timer in place, unlike closing the repeated alias by name. The
  // tick's position query is then refused, and no play follows it.
  module.mmCloseAll();
  sent().clear();
  windows.fire(kWindow, 500);
  EXPECT_EQ(sent().size(), 1u);
  EXPECT_TRUE(windows.has(kWindow, 500));
}

TEST_F(RepeatTest, ClosingTheAliasKillsTheTimer) {
  arm();
  // A close that fails for another alias must not disturb the repeat.
  EXPECT_EQ(module.mmClose("other"), errorText(ResultCode::UnknownDevice));
  EXPECT_TRUE(windows.has(kWindow, 500));
  EXPECT_EQ(module.mmClose(A), "Success");
  EXPECT_FALSE(windows.has(kWindow, 500));
  // The alias remains stored after the close; the timer alone tells whether the repeat is running.
  EXPECT_EQ(module.repeatAlias(), A);
}

// The timer callback outlives the call that set it, so a tick after the module's destruction would
// reach a dead object. The window services are declared outside the block so that they can be
// checked afterwards.
TEST(RepeatLifetime, DestroyingTheModuleStopsItsTimer) {
  mci::CommandLayer layer;
  FakeWindows windows;
  {
    ModuleMultimedia module(layer, windows, "/nonexistent");
    // Both bounds are given, so arming works although no device is open under this alias.
    module.mmSetRepeat(kWindow, A, "0", "10", true);
    ASSERT_TRUE(windows.has(kWindow, 500));
  }
  EXPECT_FALSE(windows.has(kWindow, 500));
}

// Replies read as numbers: blanks skipped, reading stops at the first other
// character, nothing reads as 0; tenths and quotients round half to even.
TEST(ModuleReplies, AreReadAsTheProgramReadsNumbers) {
  struct Case {
    const char* what;
    // One reply per command in the order sent, including the empty ones for set commands. A
    // forgotten reply is easy to miss, because an exhausted script gives an empty success that
    // reads as 0.
    std::vector<std::string> replies;
    std::function<std::int32_t(ModuleMultimedia&)> call;
    std::int32_t expected;
  };
  // Speed 1005 means 100.5 and gives the even 100, while 1015 gives 102. Position 5 of 200 is 2.5
  // percent and gives 2. A number too big for 32 bits is held at 2147483647, but a percentage that
  // overflows gives 0. For the frame rate, 250 frames in 3000 ms are 83.3 per second, so 83.
  const Case cases[] = {
      {"blanks and tail", {"  42abc"}, [](auto& m) { return m.mmGetPosition(A); }, 42},
      {"no number", {"abc"}, [](auto& m) { return m.mmGetPosition(A); }, 0},
      {"empty", {""}, [](auto& m) { return m.mmGetPosition(A); }, 0},
      {"huge", {"99999999999"}, [](auto& m) { return m.mmGetPosition(A); }, 2147483647},
      {"speed 100.5", {"1005"}, [](auto& m) { return m.mmGetSpeed(A); }, 100},
      {"speed 101.5", {"1015"}, [](auto& m) { return m.mmGetSpeed(A); }, 102},
      {"speed 100.6", {"1006"}, [](auto& m) { return m.mmGetSpeed(A); }, 101},
      {"volume -1.5", {"-15"}, [](auto& m) { return m.mmGetVolume(A, ""); }, -2},
      {"cx", {"0 0 640 480"}, [](auto& m) { return m.mmGetWindowSize(A, "cx"); }, 640},
      {"cy, extra blanks", {"  0   0  640  480 "},
       [](auto& m) { return m.mmGetWindowSize(A, "Cy"); }, 480},
      {"cy missing", {"1 2 3"}, [](auto& m) { return m.mmGetWindowSize(A, "cy"); }, 0},
      // mmGetLength: the set, then the length; mmGetPosition.
      {"percent 2.5", {"", "200", "5"}, [](auto& m) { return m.mmGetPercent(A); }, 2},
      {"percent 3.5", {"", "200", "7"}, [](auto& m) { return m.mmGetPercent(A); }, 4},
      {"percent overflow", {"", "1", "2147483647"},
       [](auto& m) { return m.mmGetPercent(A); }, 0},
      // mmGetLengthMs (three commands), then mmGetLength (two).
      {"frame rate", {"", "3000", "", "", "250"}, [](auto& m) { return m.mmGetFrameRate(A); }, 83},
      {"frame rate of nothing", {"", "0", "", "", "250"},
       [](auto& m) { return m.mmGetFrameRate(A); }, 0},
  };
  for (const Case& c : cases) {
    // A new layer for each case keeps unused replies from reaching the next one.
    testing::ScriptedLayer layer;
    for (const std::string& reply : c.replies) layer.results.push_back({0, reply});
    FakeWindows windows;
    ModuleMultimedia module(layer, windows, "/nonexistent");
    EXPECT_EQ(c.call(module), c.expected) << c.what;
  }
}

TEST(ModuleReplies, ModeIsTheBareWordAndErrorsAreCut) {
  testing::ScriptedLayer layer;
  FakeWindows windows;
  ModuleMultimedia module(layer, windows, "/nonexistent");
  // The explicit size of 16 keeps the two zero characters and the tail in the string; the module
  // must stop at the first zero.
  layer.results.push_back({0, std::string("stopped\0\0garbage", 16)});
  EXPECT_EQ(module.mmGetMode(A), "stopped");
  // A nonzero code marks a refusal, and its error text of 200 characters is returned cut to 127.
  layer.results.push_back({7, ""});
  layer.errorText = std::string(200, 'e');
  EXPECT_EQ(module.mmStop(A), std::string(127, 'e'));
}

}  // namespace
}  // namespace naipera::media
