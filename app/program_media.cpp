#include "app/program_media.h"

#include <chrono>
#include <cstdio>

#include "media/mci/midi_device.h"

namespace naipera::app {

ProgramMedia::ProgramMedia(platform::Application& app, std::string programFolder)
    : programFolder_(std::move(programFolder)),
      layer_(),
      windows_(app),
      module_(layer_, windows_),
      music_(module_, ModuleWindowServices::kTableWindow, programFolder_),
      wave_(engine_) {
  media::mci::registerMidiDevice(layer_, engine_);
  // The coin sounds are decoded now, while the splash shows, so that the
  // sound timers' ticks only hand them to the mixer.
  for (const char* name : {"cointosspoker.wav", "cointosspoker2.wav"}) {
    engine_.prepareSound(programFolder_ + "/" + name);
  }
  // Without a sound card the engine falls back to a silent output, so that
  // the music's time still runs; the game never reports either way. Only a
  // sound that cannot start at all (no memory or threads left, as under a
  // small ulimit -v) gets one line on stderr; the game plays on.
  // The output is stopped as the program ends, which should not wait long
  // on a sound server that hangs (within a second of the table closing).
  engine_.setStopWaitLimit(std::chrono::milliseconds(400));
  engine_.setProblemReport([](const std::string& problem) { std::fprintf(stderr, "naipera: %s\n", problem.c_str()); });
  engine_.startOutput();
}

ProgramMedia::~ProgramMedia() { engine_.stopOutput(); }

void ProgramMedia::wire(ui::TableServices& services) {
  services.programFolder = programFolder_;
  services.startMusic = [this] { music_.StartMusic(); };
  services.stopMusic = [this] { music_.StopMusic(); };
  services.playSound = [this](const std::string& path) { wave_.playSoundAsync(path); };
}

}  // namespace naipera::app
