/*
 * Passes a wave-file request on to the audio engine and returns its answer.
 */
#include "media/effects/wave_sound.h"

#include "media/audio/audio_engine.h"

namespace naipera::media {

bool EngineWaveSound::playSoundAsync(const std::string& path) { return engine_.playSound(path); }

}  // namespace naipera::media
