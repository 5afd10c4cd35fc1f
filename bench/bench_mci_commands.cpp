// Cost of one media command through the layer: split, grammar lookup and the
// call on a device. The repeat tick sends one status query every 100 ms, and
// the module pads commands to 128 or 255 characters, so both are measured.

#include <benchmark/benchmark.h>

#include <string>

#include "media/mci/command_layer.h"
#include "tests/media/mci/recording_device.h"
#include "tests/platform/os/temp_folder.h"

namespace {

using naipera::media::mci::CommandLayer;
using naipera::media::mci::RecordingDevices;

struct OpenLayer {
  OpenLayer() {
    layer.registerDeviceType(RecordingDevices::kTypeName, devices.factory());
    layer.sendString("open " + file + " type recorder alias BackMusic", 0);
  }
  naipera::testing::TempFolder folder;
  std::string file = folder.makeFile("piece.mid");
  RecordingDevices devices;
  CommandLayer layer;
};

void BM_StatusQuery(benchmark::State& state) {
  OpenLayer open;
  for (auto _ : state) {
    benchmark::DoNotOptimize(open.layer.sendString("status BackMusic position", 128));
  }
}
BENCHMARK(BM_StatusQuery);

void BM_PaddedSetAudio(benchmark::State& state) {
  OpenLayer open;
  std::string command = "setaudio BackMusic Volume to 500";
  command.resize(128, ' ');
  for (auto _ : state) benchmark::DoNotOptimize(open.layer.sendString(command, 0));
}
BENCHMARK(BM_PaddedSetAudio);

void BM_OpenAndClose(benchmark::State& state) {
  OpenLayer open;
  std::string command = "open " + open.file + " type recorder Alias Other parent 1 Style 1073741824";
  command.resize(255, ' ');
  for (auto _ : state) {
    open.layer.sendString(command, 0);
    open.layer.sendString("Close Other", 0);
    open.devices.devices.clear();  // keep the recorder's list from growing
  }
}
BENCHMARK(BM_OpenAndClose);

}  // namespace
