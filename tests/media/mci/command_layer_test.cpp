/*
 * Sends command strings through CommandLayer to recording devices that play nothing but note each
 * call they get as text. A test opens a device, sends a command and compares the result code, the
 * reply and the noted calls, so both the parsing and the translation into device calls are
 * checked. The recorded state can also be changed from outside, which lets a test set what a
 * device reports or make it fail. Opening needs a real file, so each test has a temporary folder
 * with one in it.
 */
#include "media/mci/command_layer.h"

#include <gtest/gtest.h>

#include <set>

#include "media/mci/error_text.h"
#include "tests/media/mci/recording_device.h"
#include "tests/platform/os/temp_folder.h"

namespace naipera::media::mci {
namespace {

using enum ResultCode;

// SendResult carries a plain int, and a scoped enum does not convert to one by itself.
int code(ResultCode r) { return static_cast<int>(r); }

// The recorders are declared before the layer, so the layer, which holds their factory, is
// destroyed first.
class CommandLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layer.registerDeviceType(RecordingDevices::kTypeName, recorders.factory());
    file = folder.makeFile("piece.mid");
  }

  // The capacity stands for the caller's reply buffer and counts the closing zero.
  SendResult send(const std::string& command, std::size_t capacity = 128) {
    return layer.sendString(command, capacity);
  }
  void openA() {
    ASSERT_EQ(send("open " + file + " type recorder alias a").code, 0);
  }

  testing::TempFolder folder;
  std::string file;
  RecordingDevices recorders;
  CommandLayer layer;
};

// In the expected calls a dash marks a bound the command left out: "play a to 5" arrives as "play
// - 5". The layer works out places given by name before it calls the device, so "seek a to end"
// arrives as "seek 2000". Verbs and keywords match in any case, and extra blanks or tabs between
// words do not matter.
TEST_F(CommandLayerTest, RunsEachVerbOnTheDevice) {
  struct Case {
    const char* command;
    const char* call;
  };
  // The device counts 2 ms a frame and is 1000 frames long: 2000 ms.
  const Case cases[] = {
      {"play a", "play - -"},
      {"PLAY A FROM 10 TO 20", "play 10 20"},
      {"play a from  0 to  2000      ", "play 0 2000"},
      {"  play\ta to 5", "play - 5"},
      {"stop a", "stop"},
      {"Pause a", "pause"},
      {"resume a", "resume"},
      {"seek a to 100", "seek 100"},
      {"seek a to start", "seek 0"},
      {"Seek a To End", "seek 2000"},
      {"set a time format frames", "time format frames"},
      {"set a time format ms", "time format ms"},
      {"set a Time Format Milliseconds", "time format ms"},
      {"set a speed 1500", "speed 1500"},
      {"set a audio left off", "audio left off"},
      {"set a audio all on", "audio all on"},
      {"set a audio right off", "audio right off"},
      {"setaudio a Volume to 500", "volume all 500"},
      {"setaudio a right volume to 0", "volume right 0"},
      {"setaudio a LEFT volume to 1000", "volume left 1000"},
      {"put a window at 1 -2 30 40", "put 1 -2 30 40"},
  };
  openA();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Drops the calls of the open and of earlier cases, since exactly one call is expected below.
    recorders.last().calls.clear();
    // Positions are in the device's current unit, so a case that switches to frames must not
    // affect those after it.
    recorders.last().timeFormat = TimeFormat::Milliseconds;
    const SendResult r = send(c.command);
    EXPECT_EQ(r.code, 0) << layer.errorString(r.code);
    EXPECT_EQ(r.reply, "");
    EXPECT_EQ(recorders.last().calls, std::vector<std::string>{c.call});
  }
}

TEST_F(CommandLayerTest, StatusRepliesFromTheDevice) {
  struct Case {
    const char* command;
    const char* reply;
  };
  const Case cases[] = {
      {"status a position", "200"},
      {"status a length", "2000"},
      {"status a mode", "paused"},
      {"status a speed", "1000"},
      {"status a volume", "500"},
      {"status a left volume", "400"},
      {"STATUS A RIGHT VOLUME", "600"},
      {"status a time format", "milliseconds"},
      {"status a ready", "true"},
      {"where a destination", "0 0 320 240"},
  };
  openA();
  RecordingState& device = recorders.last();
  // 100 frames of 2 ms give the position of 200. The volume without a side is the mean of both:
  // (400 + 600) / 2 = 500.
  device.positionFrames = 100;
  device.mode = DeviceMode::Paused;
  device.volumeLeft = 400;
  device.volumeRight = 600;
  for (const Case& c : cases) {
    const SendResult r = send(c.command);
    EXPECT_EQ(r.code, 0) << c.command;
    EXPECT_EQ(r.reply, c.reply) << c.command;
  }
  // The same length is now counted in frames: 1000 instead of 2000.
  ASSERT_EQ(send("set a time format frames").code, 0);
  EXPECT_EQ(send("status a length").reply, "1000");
  EXPECT_EQ(send("status a time format").reply, "frames");
}

// A number that can't be read and one that doesn't fit the device get different codes: 4294967296
// is 2^32 and a BadNumber, while 2001 reads well but lies one past the 2000 ms of the device, so
// it is OutOfRange. A quoted "play" is no verb. The length limit counts blanks too: "stop a" with
// kMaxCommandLength blanks is 6 characters too long.
TEST_F(CommandLayerTest, RefusesBadCommands) {
  struct Case {
    std::string command;
    ResultCode expected;
  };
  const Case cases[] = {
      {"", UnknownCommand},
      {"     ", UnknownCommand},
      {"dance a", UnknownCommand},
      {"\"play\" a", UnknownCommand},
      {"play", MissingDeviceName},
      {"play nothere", UnknownDevice},
      {"play a backwards", UnknownOption},
      {"play a from", MissingNumber},
      {"play a from x", BadNumber},
      {"play a from 12x", BadNumber},
      {"play a from -1", BadNumber},
      {"play a from 0 to -1", BadNumber},
      {"play a from 4294967296", BadNumber},
      {"play a from 2001", OutOfRange},
      {"play a from 20 to 10", OutOfRange},
      {"play a from 1 from 2", ConflictingOptions},
      {"seek a", MissingParameter},
      {"seek a to", MissingNumber},
      {"seek a to 5000", OutOfRange},
      {"seek a to start to 5", ConflictingOptions},
      {"set a", MissingParameter},
      {"set a speed", MissingNumber},
      {"set a speed 5 speed 6", ConflictingOptions},
      {"set a time format hours", UnknownOption},
      {"set a audio up on", UnknownOption},
      {"setaudio a volume to 1001", OutOfRange},
      {"setaudio a volume 5", UnknownOption},
      {"status a", MissingParameter},
      {"status a position length", ConflictingOptions},
      {"status a colour", UnknownOption},
      {"put a window at 1 2 3", MissingNumber},
      {"put a window at 1 2 3 x", BadNumber},
      {"open \"" + file + " type recorder alias b", UnterminatedQuote},
      {"stop a" + std::string(CommandLayer::kMaxCommandLength, ' '), CommandTooLong},
      {std::string(CommandLayer::kMaxCommandLength + 1000, 'x'), CommandTooLong},
  };
  openA();
  for (const Case& c : cases) {
    EXPECT_EQ(send(c.command).code, code(c.expected)) << '"' << c.command << '"';
  }
  // Still only the device from openA(): the refused open made no second one.
  EXPECT_EQ(recorders.devices.size(), 1u);
}

TEST_F(CommandLayerTest, BlanksUpToTheLimitAreAccepted) {
  openA();
  // "stop a" has 6 characters, so the padded command is exactly as long as the limit allows.
  const std::string padded = "stop a" + std::string(CommandLayer::kMaxCommandLength - 6, ' ');
  EXPECT_EQ(send(padded).code, 0);
  // The length of 14 keeps the zero inside the string: 6 characters, the zero and 7 more. The
  // command ends at the zero, and what follows is not parsed.
  EXPECT_EQ(send(std::string("stop a\0garbage", 14)).code, 0);
}

// "stopped" needs 8 places with its closing zero, so 7 fail and 8 are enough. A capacity of 0
// means the caller wants no reply, and the command then succeeds with an empty one.
TEST_F(CommandLayerTest, ReplyMustFitTheBuffer) {
  openA();
  EXPECT_EQ(send("status a mode", 7).code, code(ReplyTooSmall));  // "stopped" + zero
  const SendResult fits = send("status a mode", 8);
  EXPECT_EQ(fits.code, 0);
  EXPECT_EQ(fits.reply, "stopped");
  const SendResult noBuffer = send("status a mode", 0);
  EXPECT_EQ(noBuffer.code, 0);
  EXPECT_EQ(noBuffer.reply, "");
}

TEST_F(CommandLayerTest, DeviceFailuresComeBack) {
  openA();
  // Without a window both window commands are refused, the one that asks as well as the one that
  // moves it.
  recorders.last().hasWindow = false;
  EXPECT_EQ(send("where a destination").code, code(UnsupportedByDevice));
  EXPECT_EQ(send("put a window at 0 0 10 10").code, code(UnsupportedByDevice));
  // The device's own result must reach the caller unchanged, whichever verb led to it.
  recorders.last().operationResult = DeviceFailure;
  EXPECT_EQ(send("play a from 0").code, code(DeviceFailure));
  EXPECT_EQ(send("set a speed 10").code, code(DeviceFailure));
}

// The open device is called a, so alias A is taken as well: names are compared without regard to
// case. A folder counts as a missing file, and with no name before "type" that word is read as the
// keyword, not as a file.
TEST_F(CommandLayerTest, OpenChecksTypeAliasAndFile) {
  struct Case {
    std::string command;
    ResultCode expected;
  };
  const Case cases[] = {
      {"open " + file + " alias b", MissingDeviceType},
      {"open " + file + " type nosuch alias b", UnknownDeviceType},
      {"open " + file + " type recorder alias A", AliasInUse},
      {"open " + folder.path().string() + "/missing.mid type recorder alias b", FileNotFound},
      {"open " + folder.path().string() + " type recorder alias b", FileNotFound},
      {"open  type recorder Alias b parent 1 Style 1073741824", MissingFileName},
      {"open \"\" type recorder alias b", MissingFileName},
      {"open " + file + " type recorder alias b parent", MissingNumber},
      {"open " + file + " type recorder alias b parent -3", BadNumber},
      {"open " + file + " type recorder alias b size 3", UnknownOption},
  };
  openA();
  for (const Case& c : cases) {
    EXPECT_EQ(send(c.command, 0).code, code(c.expected)) << c.command;
  }
  // No refused open may leave a device behind, neither among the recorders nor in the layer.
  EXPECT_EQ(recorders.devices.size(), 1u);
  EXPECT_EQ(layer.openDeviceCount(), 1u);
}

// Follows names through their life: an alias leads to its device until close, then is unknown,
// then may be given again. The recorders keep a device's state after it is closed, which is why
// closed can still be read. Closing all with nothing open is a success.
TEST_F(CommandLayerTest, OpensAndClosesDevices) {
  const std::string command =
      "open " + file + " type RECORDER Alias b parent 4096 Style 1073741824" +
      std::string(100, ' ');
  EXPECT_EQ(send(command, 0).code, 0);
  EXPECT_EQ(recorders.last().calls, std::vector<std::string>{"open " + file});
  // Without an alias the device is known by its file.
  EXPECT_EQ(send("open " + file + " type recorder", 0).code, 0);
  EXPECT_EQ(send("status " + file + " mode").reply, "stopped");
  EXPECT_EQ(layer.openDeviceCount(), 2u);

  EXPECT_EQ(send("close B", 0).code, 0);
  EXPECT_TRUE(recorders.devices[0]->closed);
  EXPECT_EQ(send("stop b", 0).code, code(UnknownDevice));
  // The alias is free again.
  EXPECT_EQ(send("open " + file + " type recorder alias b", 0).code, 0);
  EXPECT_EQ(send("Close All", 0).code, 0);
  EXPECT_EQ(layer.openDeviceCount(), 0u);
  // Three devices by now: the first b, the one known by its file and the second b.
  for (const auto& device : recorders.devices) EXPECT_TRUE(device->closed);
  EXPECT_EQ(send("close all", 0).code, 0);
}

TEST_F(CommandLayerTest, FailedOpenLeavesTheAliasFree) {
  // The defaults must be set before the command, as the device is made and opened within that one
  // send().
  recorders.defaults.openResult = CannotReadFile;
  EXPECT_EQ(send("open " + file + " type recorder alias a", 0).code, code(CannotReadFile));
  EXPECT_EQ(layer.openDeviceCount(), 0u);
  recorders.defaults.openResult = Success;
  EXPECT_EQ(send("open " + file + " type recorder alias a", 0).code, 0);
}

TEST_F(CommandLayerTest, QuotedFileNamesKeepBlanksAndLetters) {
  const std::string odd = folder.makeFile("Mis juegos/año \"nuevo\"\\x.mid");
  std::string quoted = "\"";
  // Inside quotes a backslash goes before each quote and backslash of the name, so "nuevo"\x is
  // sent as \"nuevo\"\\x. Going byte by byte does no harm to the ñ: in UTF-8 both its bytes are
  // above 127 and match neither character.
  for (const char c : odd) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  EXPECT_EQ(send("open " + quoted + " type recorder alias m", 0).code, 0);
  EXPECT_EQ(recorders.last().calls, std::vector<std::string>{"open " + odd});
  // A quoted word is never a keyword: here it is a file called "type".
  EXPECT_EQ(send("open \"type\" type recorder alias t", 0).code, code(FileNotFound));
}

TEST(ErrorText, EveryCodeHasItsOwnText) {
  std::set<std::string_view> texts;
  // Counts on the codes running from 0 to DeviceFailure without gaps, with DeviceFailure the last;
  // a code added after it would not be checked.
  for (int c = 0; c <= code(DeviceFailure); ++c) {
    const std::string_view text = errorText(c);
    EXPECT_FALSE(text.empty());
    // Leaves room for the closing zero in a buffer of 128.
    EXPECT_LT(text.size(), 128u) << c;
    texts.insert(text);
  }
  // The set drops duplicates, so two codes sharing a text would make it smaller than the number of
  // codes.
  EXPECT_EQ(texts.size(), static_cast<std::size_t>(code(DeviceFailure)) + 1);
  // Numbers outside the range, also negative ones, must not borrow the text of a real code.
  EXPECT_FALSE(texts.contains(errorText(9999)));
  EXPECT_FALSE(texts.contains(errorText(-1)));
}

}  // namespace
}  // namespace naipera::media::mci
