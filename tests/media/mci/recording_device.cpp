/*
 * Plays nothing, but acts as a device whose whole state lives in a RecordingState shared with the
 * test. An operation first appends its text to the call list, then returns the failure the test
 * configured or applies its effect to the state, so refused calls stay visible. Status queries
 * read the same state and leave no record. The factory makes a new state per device and keeps a
 * reference to it, through which the test steers the device and inspects it after closing.
 */
#include "tests/media/mci/recording_device.h"

namespace naipera::media::mci {

namespace {

std::string channelName(Channel channel) {
  switch (channel) {
    case Channel::Left: return "left";
    case Channel::Right: return "right";
    case Channel::Both: return "all";
  }
  // Catches a value with no case above, which would otherwise run off the end of a function that
  // must return a string.
  return "all";
}

class RecordingDevice : public Device {
 public:
  explicit RecordingDevice(std::shared_ptr<RecordingState> state) : s_(std::move(state)) {}
  ~RecordingDevice() override { s_->closed = true; }

  ResultCode open(const OpenRequest& request) override {
    record("open " + request.path);
    return s_->openResult;
  }
  ResultCode play(bool hasFrom, std::int64_t from, bool hasTo, std::int64_t to) override {
    // Bounds are recorded as received, in the current time format: in milliseconds at 2 ms per
    // frame, a start of 100 is recorded as 100 while the position becomes frame 50.
    record("play " + (hasFrom ? std::to_string(from) : "-") + " " +
           (hasTo ? std::to_string(to) : "-"));
    if (s_->operationResult != ResultCode::Success) return s_->operationResult;
    if (hasFrom) s_->positionFrames = toFrames(from);
    s_->mode = DeviceMode::Playing;
    return ResultCode::Success;
  }
  ResultCode stop() override { return change("stop", DeviceMode::Stopped); }
  ResultCode pause() override { return change("pause", DeviceMode::Paused); }
  ResultCode resume() override { return change("resume", DeviceMode::Playing); }
  ResultCode seek(std::int64_t position) override {
    record("seek " + std::to_string(position));
    if (s_->operationResult != ResultCode::Success) return s_->operationResult;
    s_->positionFrames = toFrames(position);
    s_->mode = DeviceMode::Stopped;
    return ResultCode::Success;
  }
  ResultCode setTimeFormat(TimeFormat format) override {
    record(format == TimeFormat::Frames ? "time format frames" : "time format ms");
    if (s_->operationResult == ResultCode::Success) s_->timeFormat = format;
    return s_->operationResult;
  }
  TimeFormat timeFormat() const override { return s_->timeFormat; }
  ResultCode setSpeed(std::int64_t permille) override {
    record("speed " + std::to_string(permille));
    if (s_->operationResult == ResultCode::Success) s_->speed = permille;
    return s_->operationResult;
  }
  std::int64_t speed() const override { return s_->speed; }
  ResultCode setVolume(Channel channel, std::int64_t permille) override {
    record("volume " + channelName(channel) + " " + std::to_string(permille));
    if (s_->operationResult != ResultCode::Success) return s_->operationResult;
    // Each test excludes the opposite side, so Both passes the two of them and sets both volumes.
    if (channel != Channel::Right) s_->volumeLeft = permille;
    if (channel != Channel::Left) s_->volumeRight = permille;
    return ResultCode::Success;
  }
  std::int64_t volume(Channel channel) const override {
    if (channel == Channel::Left) return s_->volumeLeft;
    if (channel == Channel::Right) return s_->volumeRight;
    // The integer mean drops a half: 500 and 201 give 350.
    return (s_->volumeLeft + s_->volumeRight) / 2;
  }
  ResultCode setAudio(Channel channel, bool on) override {
    record("audio " + channelName(channel) + (on ? " on" : " off"));
    return s_->operationResult;
  }
  std::int64_t position() const override { return fromFrames(s_->positionFrames); }
  std::int64_t length() const override { return fromFrames(s_->lengthFrames); }
  DeviceMode mode() const override { return s_->mode; }
  bool ready() const override { return s_->ready; }
  ResultCode destination(WindowRect& rect) const override {
    if (!s_->hasWindow) return ResultCode::UnsupportedByDevice;
    rect = s_->window;
    return ResultCode::Success;
  }
  ResultCode putWindow(const WindowRect& rect) override {
    record("put " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
           std::to_string(rect.width) + " " + std::to_string(rect.height));
    // Checked before the configured result, so a device without a window answers
    // UnsupportedByDevice even in a failure test.
    if (!s_->hasWindow) return ResultCode::UnsupportedByDevice;
    if (s_->operationResult == ResultCode::Success) s_->window = rect;
    return s_->operationResult;
  }

 private:
  void record(std::string call) { s_->calls.push_back(std::move(call)); }
  ResultCode change(const char* call, DeviceMode mode) {
    record(call);
    if (s_->operationResult == ResultCode::Success) s_->mode = mode;
    return s_->operationResult;
  }
  bool inMs() const { return s_->timeFormat == TimeFormat::Milliseconds; }
  std::int64_t fromFrames(std::int64_t frames) const {
    return inMs() ? frames * s_->msPerFrame : frames;
  }
  std::int64_t toFrames(std::int64_t position) const {
    // Division truncates: at 2 ms per frame, 5 ms becomes frame 2 and reads back as 4 ms. The
    // guard avoids dividing by zero and then passes the position through unchanged.
    return inMs() && s_->msPerFrame > 0 ? position / s_->msPerFrame : position;
  }

  std::shared_ptr<RecordingState> s_;
};

}  // namespace

DeviceFactory RecordingDevices::factory() {
  // The factory captures this object by pointer, so the RecordingDevices must outlive every call
  // of the factory.
  return [this] {
    devices.push_back(std::make_shared<RecordingState>(defaults));
    // The copied defaults may carry calls or a closed flag, which would look like activity of the
    // new device.
    devices.back()->calls.clear();
    devices.back()->closed = false;
    return std::make_unique<RecordingDevice>(devices.back());
  };
}

}  // namespace naipera::media::mci
