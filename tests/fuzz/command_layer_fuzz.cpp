// libFuzzer target for the media-command layer: each input is a few command
// texts, one a line, sent in order to a fresh layer whose device types
// ("MPEGVideo", "sequencer", "recorder") make recording devices. Opens find
// a real file at fuzz-files/last_ride_in.mid, which the seed corpus names;
// the folder is made in the working directory, which run_fuzz.sh makes the
// run's own folder, so that two builds' runs never share it. Besides the
// sanitizers, the layer's own promises are checked: a failure carries no
// reply, a reply fits the buffer, every code has a text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "media/mci/command_layer.h"
#include "tests/media/mci/recording_device.h"

namespace {

using naipera::media::mci::CommandLayer;
using naipera::media::mci::RecordingDevices;

constexpr std::size_t kMaxCommands = 64;

void fail(const char* what) {
  std::fprintf(stderr, "command layer broke its promise: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path folder = "fuzz-files";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "last_ride_in.mid") << "MThd";
  std::ofstream(folder / "cointosspoker.wav") << "RIFF";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RecordingDevices devices;
  CommandLayer layer;
  for (const char* type : {"MPEGVideo", "sequencer", RecordingDevices::kTypeName})
    layer.registerDeviceType(type, devices.factory());

  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (std::size_t n = 0; n < kMaxCommands && !rest.empty(); ++n) {
    const std::size_t end = rest.find('\n');
    const std::string_view command = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    // Commands go with the module's reply buffer, with none, or a tiny one.
    const std::size_t capacity = n % 3 == 0 ? 128 : n % 3 == 1 ? 0 : 2;
    const auto result = layer.sendString(command, capacity);
    if (result.code != 0 && !result.reply.empty()) fail("a failure with a reply");
    if (capacity == 0 && !result.reply.empty()) fail("a reply nobody asked for");
    if (capacity > 0 && result.reply.size() + 1 > capacity) fail("a reply longer than its buffer");
    if (layer.errorString(result.code).empty()) fail("a code without a text");
  }
  return 0;
}
