#pragma once
// The game's call for a coin sound: play a wave file in the background,
// asynchronously and with no default sound. The call returns at once; a new
// call replaces a sound that is still playing and starts the new one from
// its beginning; a file that cannot be found or read gives silence.
//
// The table window holds a WaveSound; tests hand it a recording fake.

#include <string>

namespace naipera::media {

class AudioEngine;

class WaveSound {
 public:
  virtual ~WaveSound() = default;
  // True when the sound started; the game ignores the result.
  virtual bool playSoundAsync(const std::string& path) = 0;
};

// Plays through the engine's one sound slot.
class EngineWaveSound final : public WaveSound {
 public:
  explicit EngineWaveSound(AudioEngine& engine) : engine_(engine) {}
  bool playSoundAsync(const std::string& path) override;

 private:
  AudioEngine& engine_;
};

}  // namespace naipera::media
