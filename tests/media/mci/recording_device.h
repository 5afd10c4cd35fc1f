#pragma once
// A device for tests: it records every operation it receives as a short text
// ("open /path", "play 0 1200", "play - -", "stop", "time format frames",
// "volume left 500", ...) and answers status queries from values that the
// test sets. It plays nothing and its time stands still: a test moves the
// position itself.
//
//   RecordingDevices recorders;
//   layer.registerDeviceType(RecordingDevices::kTypeName, recorders.factory());
//   layer.sendString("open /tmp/x type recorder alias a", 0);
//   recorders.last().calls  ->  {"open /tmp/x"}

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/mci/command_layer.h"
#include "media/mci/device.h"

namespace naipera::media::mci {

// What one recording device has received and what it answers. Shared between
// the device and the test, so it outlives a closed device.
struct RecordingState {
  std::vector<std::string> calls;
  bool closed = false;  // the device was destroyed (closed by the layer)

  // Answers; position and length are in frames, `msPerFrame` converts.
  std::int64_t lengthFrames = 1000;
  std::int64_t msPerFrame = 2;
  std::int64_t positionFrames = 0;
  TimeFormat timeFormat = TimeFormat::Milliseconds;
  DeviceMode mode = DeviceMode::Stopped;
  std::int64_t speed = 1000;
  std::int64_t volumeLeft = 1000;
  std::int64_t volumeRight = 1000;
  bool ready = true;
  bool hasWindow = true;  // false: where/put answer UnsupportedByDevice
  WindowRect window{0, 0, 320, 240};

  // Result of open, and of every later operation (for failure tests).
  ResultCode openResult = ResultCode::Success;
  ResultCode operationResult = ResultCode::Success;
};

class RecordingDevices {
 public:
  static constexpr const char* kTypeName = "recorder";

  // A factory for CommandLayer::registerDeviceType. Every device it makes
  // starts from a copy of `defaults` and is appended to `devices`.
  DeviceFactory factory();

  RecordingState& last() { return *devices.back(); }

  RecordingState defaults;
  std::vector<std::shared_ptr<RecordingState>> devices;
};

}  // namespace naipera::media::mci
