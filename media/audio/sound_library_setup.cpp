#include "media/audio/sound_library_setup.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

namespace naipera::media {

namespace {

// ALSA's error handler: the file, line and function of the message, an error
// number and a printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// SDL loads ALSA when it tries it; loaded here first, it is the same library
// SDL finds, with its error handler already set. ALSA is left alone where it
// is not installed: SDL cannot use it then either.
void silenceAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  void* symbol = dlsym(alsa, "snd_lib_error_set_handler");
  if (symbol == nullptr) return;
  int (*setHandler)(AlsaErrorHandler) = nullptr;
  static_assert(sizeof setHandler == sizeof symbol);
  std::memcpy(&setHandler, &symbol, sizeof symbol);
  setHandler(&ignoreAlsaMessage);
}

}  // namespace

std::mutex& soundLibraryHintsLock() {
  static std::mutex lock;
  return lock;
}

void setUpSoundLibrariesOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::lock_guard lock(soundLibraryHintsLock());
    // SDL's audio brings up its event queue, which would otherwise catch
    // SIGINT and SIGTERM for an event loop the program never runs, leaving
    // it deaf to Ctrl+C and to being told to end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A wave file whose sound data is cut short is refused rather than
    // played in part.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    silenceAlsa();
  });
}

void keepSdlEventsUp() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::lock_guard lock(soundLibraryHintsLock());
    SDL_InitSubSystem(SDL_INIT_EVENTS);
  });
}

}  // namespace naipera::media
