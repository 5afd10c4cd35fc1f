/*
 * Checks how a MIDI file opened through the command layer answers commands for playing, pausing,
 * seeking, speed and volume. The fixture registers the device and opens one piece as BackMusic
 * before each test, which then compares replies as text. Playback needs no real waiting: a test
 * starts the piece, renders some milliseconds from the shared engine and asks for the position.
 * Positions are in milliseconds until a test switches the time format to frames, after which they
 * are MIDI ticks.
 */
#include "media/mci/midi_device.h"

#include <gtest/gtest.h>

#include "media/audio/audio_engine.h"
#include "render_helpers.h"
#include "test_midi.h"

namespace naipera::media::mci {
namespace {

using media::testing::renderMs;

// The music device as the game drives it: command texts through the layer,
// time moved by rendering. The test file lasts 8 s: 7680 ticks at 120 bpm.
class MidiDeviceTest : public ::testing::Test {
 protected:
  // The device has to be registered before the open command that needs it. A failed assertion here
  // also keeps the test body from running. The 16 beats of 480 ticks make 7680 ticks, and at 500
  // ms a beat 8000 ms.
  void SetUp() override {
    registerMidiDevice(layer, engine);
    path = folder.write("music.mid", media::testing::steadyMidi(16));
    ASSERT_EQ(send("open " + path + " type MPEGVideo alias BackMusic"), "0");
  }

  // The result code, or the reply when the command succeeded with one.
  std::string send(const std::string& command) {
    // A failure always carries the word "error", so it cannot pass for a reply. Success without a
    // reply becomes "0", the same text as a position at the start.
    const SendResult result = layer.sendString(command, 128);
    if (result.code != 0) return "error " + std::to_string(result.code);
    return result.reply.empty() ? "0" : result.reply;
  }
  static std::string error(ResultCode code) { return "error " + std::to_string(static_cast<int>(code)); }
  // The argument is rendered time, while the result is in the device's current time format. An
  // error text makes std::stoi throw, which fails the test.
  int positionAfter(int ms) {
    renderMs(engine, ms);
    return std::stoi(send("status BackMusic position"));
  }

  // The order matters, as members are destroyed in reverse: the layer goes first, while the engine
  // its device was registered with and the folder holding the opened file still exist.
  media::testing::TempFolder folder;
  std::string path;
  AudioEngine engine;
  CommandLayer layer;
};

TEST_F(MidiDeviceTest, AnswersLengthAndPositionInMillisecondsUntilToldFrames) {
  EXPECT_EQ(send("status BackMusic time format"), "milliseconds");
  EXPECT_EQ(send("status BackMusic length"), "8000");
  EXPECT_EQ(send("status BackMusic position"), "0");
  EXPECT_EQ(send("status BackMusic mode"), "stopped");
  EXPECT_EQ(send("status BackMusic ready"), "true");
  EXPECT_EQ(send("set BackMusic time format frames"), "0");
  EXPECT_EQ(send("status BackMusic length"), "7680");
}

// What the table window sends when it opens.
TEST_F(MidiDeviceTest, PlaysThePieceOnceToItsEndAndStopsThere) {
  EXPECT_EQ(send("set BackMusic time format frames"), "0");
  // Asked after the switch to frames, so the number is in the unit that the play command will use.
  const std::string length = send("status BackMusic length");
  EXPECT_EQ(send("play BackMusic from 0 to " + length), "0");
  EXPECT_EQ(send("status BackMusic mode"), "playing");
  // One second at 120 bpm is two beats, 960 ticks. The next call brings the rendered time to 9 s,
  // past the 8 s piece, so the position must then be exactly the end.
  EXPECT_NEAR(positionAfter(1000), 960, 40);
  EXPECT_NEAR(positionAfter(8000), 7680, 0);
  EXPECT_EQ(send("status BackMusic mode"), "stopped");
  // Playing again restarts from the beginning.
  EXPECT_EQ(send("play BackMusic from 0 to " + length), "0");
  EXPECT_NEAR(positionAfter(500), 480, 40);
}

TEST_F(MidiDeviceTest, PlaysAStretchGivenInMilliseconds) {
  EXPECT_EQ(send("play BackMusic from 1000 to 2500"), "0");
  EXPECT_EQ(send("status BackMusic position"), "1000");
  // The stretch lasts 1500 ms but 2000 are rendered, so an exact 2500 shows that playback halted
  // at the "to" position.
  EXPECT_EQ(positionAfter(2000), 2500);
  EXPECT_EQ(send("status BackMusic mode"), "stopped");
  // Without "from" it goes on from where it is, to the end.
  EXPECT_EQ(send("play BackMusic"), "0");
  EXPECT_NEAR(positionAfter(1000), 3500, 40);
  EXPECT_EQ(positionAfter(6000), 8000);
}

TEST_F(MidiDeviceTest, PauseKeepsThePlaceAndResumeGoesOnToTheSameEnd) {
  EXPECT_EQ(send("play BackMusic from 0 to 3000"), "0");
  const int pausedAt = positionAfter(1000);
  EXPECT_EQ(send("pause BackMusic"), "0");
  EXPECT_EQ(send("status BackMusic mode"), "paused");
  // The engine keeps rendering during the pause, yet the position must not move.
  EXPECT_EQ(positionAfter(1000), pausedAt);
  EXPECT_EQ(send("resume BackMusic"), "0");
  EXPECT_EQ(send("status BackMusic mode"), "playing");
  // About 2000 ms remain of the stretch. Stopping at 3000 and not at 8000 shows that resume kept
  // the end given to play.
  EXPECT_EQ(positionAfter(3000), 3000);
  EXPECT_EQ(send("status BackMusic mode"), "stopped");
}

TEST_F(MidiDeviceTest, StopKeepsThePositionAndSeekLeavesTheDeviceStopped) {
  EXPECT_EQ(send("play BackMusic"), "0");
  const int stoppedAt = positionAfter(500);
  EXPECT_EQ(send("stop BackMusic"), "0");
  EXPECT_EQ(send("status BackMusic mode"), "stopped");
  EXPECT_EQ(positionAfter(500), stoppedAt);

  EXPECT_EQ(send("seek BackMusic to 4000"), "0");
  EXPECT_EQ(send("status BackMusic mode"), "stopped");
  // Rendering after the seek proves that the device really is stopped at the new place and has not
  // begun to play.
  EXPECT_EQ(positionAfter(500), 4000);
  EXPECT_EQ(send("seek BackMusic to end"), "0");
  EXPECT_EQ(send("status BackMusic position"), "8000");
  EXPECT_EQ(send("seek BackMusic to start"), "0");
  EXPECT_EQ(send("status BackMusic position"), "0");
}

TEST_F(MidiDeviceTest, SpeedScalesTimeAndZeroHoldsIt) {
  EXPECT_EQ(send("status BackMusic speed"), "1000");
  EXPECT_EQ(send("set BackMusic speed 2000"), "0");
  EXPECT_EQ(send("status BackMusic speed"), "2000");
  EXPECT_EQ(send("play BackMusic from 0"), "0");
  // 1000 is normal speed, so at 2000 one rendered second covers two seconds of the piece.
  EXPECT_NEAR(positionAfter(1000), 2000, 40);
  EXPECT_EQ(send("set BackMusic speed 0"), "0");
  const int heldAt = positionAfter(0);
  EXPECT_EQ(positionAfter(1000), heldAt);
  // Unlike a pause, speed 0 holds the position while the mode stays "playing".
  EXPECT_EQ(send("status BackMusic mode"), "playing");
  EXPECT_EQ(send("set BackMusic speed 1000001"), error(ResultCode::OutOfRange));
  // The refused value must leave the earlier setting, 0, in force.
  EXPECT_EQ(send("status BackMusic speed"), "0");
}

TEST_F(MidiDeviceTest, VolumeIsKeptPerChannelAndMutingKeepsIt) {
  EXPECT_EQ(send("status BackMusic volume"), "1000");
  EXPECT_EQ(send("setaudio BackMusic volume to 500"), "0");
  EXPECT_EQ(send("status BackMusic volume"), "500");
  EXPECT_EQ(send("setaudio BackMusic left volume to 200"), "0");
  EXPECT_EQ(send("status BackMusic left volume"), "200");
  EXPECT_EQ(send("status BackMusic right volume"), "500");
  // The overall volume is the mean of both sides: (200 + 500) / 2 = 350.
  EXPECT_EQ(send("status BackMusic volume"), "350");

  EXPECT_EQ(send("play BackMusic"), "0");
  EXPECT_EQ(send("set BackMusic audio all off"), "0");
  // Muted output must be exact silence, while the volume setting still reads 350 afterwards.
  EXPECT_EQ(media::testing::peak(renderMs(engine, 500)), 0.0f);
  EXPECT_EQ(send("status BackMusic volume"), "350");
  EXPECT_EQ(send("set BackMusic audio all on"), "0");
  // This stretch after unmuting is thrown away; the peak is measured on the next one.
  renderMs(engine, 200);
  EXPECT_GT(media::testing::peak(renderMs(engine, 500)), 0.001f);
}

TEST_F(MidiDeviceTest, HasNoVideoWindow) {
  EXPECT_EQ(send("where BackMusic destination"), error(ResultCode::UnsupportedByDevice));
}

TEST_F(MidiDeviceTest, AnswersToTheSequencerTypeAndRefusesWhatIsNoMidiFile) {
  EXPECT_EQ(send("open " + path + " type sequencer alias Other"), "0");
  EXPECT_EQ(send("status Other length"), "8000");
  // The tag is right but the header breaks off after five bytes. The failed open must not leave
  // its alias behind, hence the unknown device below.
  const std::string broken = folder.write("broken.mid", {'M', 'T', 'h', 'd', 0});
  EXPECT_EQ(send("open " + broken + " type MPEGVideo alias Broken"), error(ResultCode::CannotReadFile));
  EXPECT_EQ(send("status Broken mode"), error(ResultCode::UnknownDevice));
}

}  // namespace
}  // namespace naipera::media::mci
