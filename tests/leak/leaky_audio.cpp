// Runs the audio code's own paths with one release step left out, so that a
// test can show that LeakSanitizer, with the project's suppressions in force,
// reports what a forgotten free in that code would leak:
//
//   leaky_audio player <midi file>             MidiPlayer plays and stops; its
//                                              delete_fluid_player is left out
//   leaky_audio wave <wave file>               AudioEngine prepares a coin sound;
//                                              its SDL_FreeWAV is left out
//   leaky_audio none <midi file> <wave file>   both, with every release made:
//                                              must end without a report
//
// The release is left out by defining the two library functions here: the
// audio library is linked into this program statically, so its calls bind to
// these definitions, which pass them on to the real ones unless told not to.

#include <SDL.h>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "media/audio/audio_engine.h"
#include "media/audio/midi_player.h"

namespace {

bool leaveOutPlayerRelease = false;
bool leaveOutWaveRelease = false;

template <typename Function>
Function* realFunction(const char* name) {
  auto* function = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
  if (function == nullptr) {
    std::fprintf(stderr, "leaky_audio: %s not found in the libraries\n", name);
    std::abort();
  }
  return function;
}

}  // namespace

extern "C" void delete_fluid_player(fluid_player_t* player) {
  static auto* const real = realFunction<void(fluid_player_t*)>("delete_fluid_player");
  if (!leaveOutPlayerRelease) real(player);
}

extern "C" void SDL_FreeWAV(Uint8* data) {
  static auto* const real = realFunction<void(Uint8*)>("SDL_FreeWAV");
  if (!leaveOutWaveRelease) real(data);
}

namespace {

// The music plays and stops as the background music does; a FluidSynth player
// exists only while it plays.
bool playAndStop(naipera::media::AudioEngine& engine, const std::string& midi) {
  naipera::media::MidiPlayer music(engine);
  if (!music.load(midi)) return false;
  music.play(0, music.lengthTicks());
  if (!music.playing()) return false;
  music.stop();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool known = (mode == "player" || mode == "wave") ? argc == 3 : mode == "none" && argc == 4;
  if (!known) {
    std::fputs("usage: leaky_audio player <midi> | wave <wave> | none <midi> <wave>\n", stderr);
    return 2;
  }
  leaveOutPlayerRelease = mode == "player";
  leaveOutWaveRelease = mode == "wave";
  const std::string midi = mode == "wave" ? "" : argv[2];
  const std::string wave = mode == "wave" ? argv[2] : mode == "none" ? argv[3] : "";

  // No soundfont: the music is silent, which is all this needs.
  naipera::media::AudioEngine engine("no-soundfont");
  if (!midi.empty() && !playAndStop(engine, midi)) {
    std::fprintf(stderr, "leaky_audio: %s did not play\n", midi.c_str());
    return 3;
  }
  if (!wave.empty() && !engine.prepareSound(wave)) {
    std::fprintf(stderr, "leaky_audio: %s could not be prepared\n", wave.c_str());
    return 3;
  }
  return 0;
}
