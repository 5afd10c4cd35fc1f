/*
 * Adapts a MidiPlayer to the Device interface of the command layer. Numbers from callers arrive in
 * the current time format and pass through toTicks, while positions and lengths go back through
 * fromTicks; endTick_ stays in ticks, so a format change does not move it. Pausing is a stopped
 * player plus paused_, and endTick_ lets resume finish the interrupted stretch.
 */
#include "media/mci/midi_device.h"

#include <algorithm>
#include <limits>

#include "media/audio/audio_engine.h"

namespace naipera::media::mci {

MidiDevice::MidiDevice(AudioEngine& engine) : player_(engine) {}

ResultCode MidiDevice::open(const OpenRequest& request) {
  return player_.load(request.path) ? ResultCode::Success : ResultCode::CannotReadFile;
}

// Clamps before narrowing, so a negative value becomes 0 and one above the int range becomes the
// int maximum instead of wrapping.
int MidiDevice::toTicks(std::int64_t value) const {
  const std::int64_t clamped = std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max());
  const int asInt = static_cast<int>(clamped);
  return format_ == TimeFormat::Frames ? asInt : player_.msToTicks(asInt);
}

std::int64_t MidiDevice::fromTicks(int ticks) const {
  return format_ == TimeFormat::Frames ? ticks : player_.ticksToMs(ticks);
}

// Without `from` play starts at the current position, and without `to` it runs to the last tick.
// In frames with a length of 1920, `to` 960 stops at tick 960 and `to` 5000 at 1920.
ResultCode MidiDevice::play(bool hasFrom, std::int64_t from, bool hasTo, std::int64_t to) {
  const int fromTick = hasFrom ? toTicks(from) : player_.positionTicks();
  // In milliseconds, "to length" must reach the last tick despite rounding.
  endTick_ = hasTo && to < length() ? toTicks(to) : player_.lengthTicks();
  paused_ = false;
  player_.play(fromTick, endTick_);
  return ResultCode::Success;
}

ResultCode MidiDevice::stop() {
  player_.stop();
  paused_ = false;
  return ResultCode::Success;
}

// Changes nothing unless the player is running, so pausing a stopped device leaves it stopped and
// a later resume does nothing.
ResultCode MidiDevice::pause() {
  if (player_.playing()) {
    player_.stop();
    paused_ = true;
  }
  return ResultCode::Success;
}

ResultCode MidiDevice::resume() {
  if (paused_) {
    paused_ = false;
    player_.play(player_.positionTicks(), endTick_);
  }
  return ResultCode::Success;
}

ResultCode MidiDevice::seek(std::int64_t position) {
  player_.stop();
  paused_ = false;
  // A target at or past the end takes the last tick directly, without the rounding of a trip
  // through milliseconds.
  player_.seek(position >= length() ? player_.lengthTicks() : toTicks(position));
  return ResultCode::Success;
}

ResultCode MidiDevice::setTimeFormat(TimeFormat format) {
  format_ = format;
  return ResultCode::Success;
}

ResultCode MidiDevice::setSpeed(std::int64_t permille) {
  if (permille < 0 || permille > kMaxSpeed) return ResultCode::OutOfRange;
  player_.setSpeedPermille(static_cast<int>(permille));
  return ResultCode::Success;
}

std::int64_t MidiDevice::speed() const { return player_.speedPermille(); }

ResultCode MidiDevice::setVolume(Channel channel, std::int64_t permille) {
  if (permille < 0 || permille > 1000) return ResultCode::OutOfRange;
  if (channel != Channel::Right) volume_[0] = permille;
  if (channel != Channel::Left) volume_[1] = permille;
  applyVolume();
  return ResultCode::Success;
}

std::int64_t MidiDevice::volume(Channel channel) const {
  switch (channel) {
    case Channel::Left: return volume_[0];
    case Channel::Right: return volume_[1];
    case Channel::Both: break;
  }
  // Average of the two sides in whole thousandths: 1000 and 501 give 750.
  return (volume_[0] + volume_[1]) / 2;
}

ResultCode MidiDevice::setAudio(Channel channel, bool on) {
  if (channel != Channel::Right) audioOn_[0] = on;
  if (channel != Channel::Left) audioOn_[1] = on;
  applyVolume();
  return ResultCode::Success;
}

// Muting sends 0 for a side but leaves volume_ alone, so switching the sound on again brings the
// level back.
void MidiDevice::applyVolume() {
  player_.setVolumePermille(audioOn_[0] ? static_cast<int>(volume_[0]) : 0,
                            audioOn_[1] ? static_cast<int>(volume_[1]) : 0);
}

std::int64_t MidiDevice::position() const { return fromTicks(player_.positionTicks()); }

std::int64_t MidiDevice::length() const { return fromTicks(player_.lengthTicks()); }

DeviceMode MidiDevice::mode() const {
  if (player_.playing()) return DeviceMode::Playing;
  return paused_ ? DeviceMode::Paused : DeviceMode::Stopped;
}

ResultCode MidiDevice::destination(WindowRect&) const { return ResultCode::UnsupportedByDevice; }

ResultCode MidiDevice::putWindow(const WindowRect&) { return ResultCode::UnsupportedByDevice; }

void registerMidiDevice(CommandLayer& layer, AudioEngine& engine) {
  const DeviceFactory factory = [&engine] { return std::make_unique<MidiDevice>(engine); };
  layer.registerDeviceType("MPEGVideo", factory);
  layer.registerDeviceType("sequencer", factory);
}

}  // namespace naipera::media::mci
