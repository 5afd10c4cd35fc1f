#pragma once
// A media device as the command layer drives it. The layer parses the command
// text, checks the grammar and the alias, and then calls one of these typed
// operations on the device that the alias names. Devices never see texts.
//
// Positions are whole numbers in the device's current time format:
//   - Frames: for music one frame is one MIDI tick of the file (the file's
//     own resolution, ticks per quarter note), so a position in frames is a
//     tick position and the length in frames is the last tick.
//   - Milliseconds: converted from ticks with the file's tempo map.
// A newly opened device counts in milliseconds, as the platform this layer
// replaces did; the time format stays until it is set again.
//
// Speed and volume are in thousandths: speed 1000 is normal (0 holds the
// music still), volume 0..1000 per channel. Every operation that can fail
// returns a ResultCode; Success is 0.

#include <cstdint>
#include <string>

#include "media/mci/result_code.h"

namespace naipera::media::mci {

enum class TimeFormat { Milliseconds, Frames };

enum class Channel { Both, Left, Right };

enum class DeviceMode { NotReady, Open, Stopped, Playing, Paused, Seeking };

// A window rectangle as the layer exchanges it: left, top, width, height.
struct WindowRect {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool operator==(const WindowRect&) const = default;
};

// What "open" hands to the new device.
struct OpenRequest {
  std::string path;                 // the file, unquoted; exists when called
  std::string type;                 // the device type as the command wrote it
  std::int64_t parentWindow = 0;    // "parent": 0 when not given
  std::int64_t windowStyle = 0;     // "Style": 0 when not given
};

class Device {
 public:
  virtual ~Device() = default;

  // Loads the file. On failure the layer discards the device.
  virtual ResultCode open(const OpenRequest& request) = 0;

  // Plays from `from` (or the current position when hasFrom is false) and
  // stops by itself at `to` (or the end when hasTo is false), staying there.
  // The layer has already refused positions beyond length() and from > to.
  virtual ResultCode play(bool hasFrom, std::int64_t from, bool hasTo,
                          std::int64_t to) = 0;
  virtual ResultCode stop() = 0;    // keeps the position
  virtual ResultCode pause() = 0;   // keeps the position, mode Paused
  virtual ResultCode resume() = 0;  // goes on after pause
  // Moves to `position` and leaves the device stopped there. The layer turns
  // "to start" into 0 and "to end" into length(), and refuses positions
  // beyond length().
  virtual ResultCode seek(std::int64_t position) = 0;

  virtual ResultCode setTimeFormat(TimeFormat format) = 0;
  virtual TimeFormat timeFormat() const = 0;

  // Any value from 0 to 4294967295 reaches the device; it answers
  // OutOfRange for what it cannot do.
  virtual ResultCode setSpeed(std::int64_t permille) = 0;
  virtual std::int64_t speed() const = 0;

  // Volume 0..1000; the layer rejects larger values before calling.
  virtual ResultCode setVolume(Channel channel, std::int64_t permille) = 0;
  // For Channel::Both: the mean of the two channels.
  virtual std::int64_t volume(Channel channel) const = 0;
  // Mutes or unmutes a channel without losing its volume.
  virtual ResultCode setAudio(Channel channel, bool on) = 0;

  virtual std::int64_t position() const = 0;
  virtual std::int64_t length() const = 0;
  virtual DeviceMode mode() const = 0;
  virtual bool ready() const = 0;

  // The video window: music devices answer UnsupportedByDevice.
  virtual ResultCode destination(WindowRect& rect) const = 0;
  virtual ResultCode putWindow(const WindowRect& rect) = 0;
};

}  // namespace naipera::media::mci
