#pragma once
// The program's sound: one audio engine with its output, the media-command
// layer with the music device, the multimedia module and the background
// music, and the wave call of the coin sounds, wired into the table's
// services. Members are declared in the order they must be built; they go in
// the reverse order.

#include <memory>
#include <string>

#include "media/audio/audio_engine.h"
#include "media/effects/wave_sound.h"
#include "media/mci/command_layer.h"
#include "media/module/background_music.h"
#include "media/module/module_multimedia.h"
#include "platform/application.h"
#include "app/module_window_services.h"
#include "ui/table_services.h"

namespace naipera::app {

class ProgramMedia {
 public:
  ProgramMedia(platform::Application& app, std::string programFolder);
  ~ProgramMedia();

  // Fills in the music and sound services of the table.
  void wire(ui::TableServices& services);
  media::AudioEngine& engine() { return engine_; }
  media::ModuleMultimedia& module() { return module_; }

 private:
  std::string programFolder_;
  media::AudioEngine engine_;
  media::mci::CommandLayer layer_;
  ModuleWindowServices windows_;
  media::ModuleMultimedia module_;
  media::BackgroundMusic music_;
  media::EngineWaveSound wave_;
};

}  // namespace naipera::app
