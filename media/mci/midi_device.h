#pragma once
// The music device of the media-command layer: plays a Standard MIDI File
// through the audio engine. It answers to the device types "MPEGVideo" and
// "sequencer". Frames are MIDI ticks of the file; milliseconds come from the
// file's tempo map. Speed and volume are in thousandths, as device.h says.
//
// Usage by the program (the engine outlives the layer):
//   AudioEngine engine;
//   CommandLayer layer;
//   registerMidiDevice(layer, engine);
//   engine.startOutput();

#include <memory>

#include "media/audio/midi_player.h"
#include "media/mci/command_layer.h"
#include "media/mci/device.h"

namespace naipera::media {
class AudioEngine;
}

namespace naipera::media::mci {

class MidiDevice final : public Device {
 public:
  // Fastest speed taken, in thousandths: FluidSynth plays at most 1000 times
  // faster than written.
  static constexpr std::int64_t kMaxSpeed = 1000000;

  explicit MidiDevice(AudioEngine& engine);

  ResultCode open(const OpenRequest& request) override;
  ResultCode play(bool hasFrom, std::int64_t from, bool hasTo, std::int64_t to) override;
  ResultCode stop() override;
  ResultCode pause() override;
  ResultCode resume() override;
  ResultCode seek(std::int64_t position) override;

  ResultCode setTimeFormat(TimeFormat format) override;
  TimeFormat timeFormat() const override { return format_; }

  ResultCode setSpeed(std::int64_t permille) override;
  std::int64_t speed() const override;

  ResultCode setVolume(Channel channel, std::int64_t permille) override;
  std::int64_t volume(Channel channel) const override;
  ResultCode setAudio(Channel channel, bool on) override;

  std::int64_t position() const override;
  std::int64_t length() const override;
  DeviceMode mode() const override;
  bool ready() const override { return true; }

  ResultCode destination(WindowRect& rect) const override;
  ResultCode putWindow(const WindowRect& rect) override;

 private:
  int toTicks(std::int64_t value) const;
  std::int64_t fromTicks(int ticks) const;
  void applyVolume();

  MidiPlayer player_;
  TimeFormat format_ = TimeFormat::Milliseconds;
  bool paused_ = false;
  int endTick_ = 0;  // where the stretch being played stops
  std::int64_t volume_[2] = {1000, 1000};
  bool audioOn_[2] = {true, true};
};

// Registers the MIDI device under "MPEGVideo" and "sequencer".
void registerMidiDevice(CommandLayer& layer, AudioEngine& engine);

}  // namespace naipera::media::mci
