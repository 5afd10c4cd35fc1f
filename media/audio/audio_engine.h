#pragma once
// One audio engine for the whole program: a FluidSynth synthesizer for the
// music and one sound slot for the coin sounds, mixed by one render function.
// The program drives render() from an SDL audio callback; tests call it
// directly, which makes them deterministic and needs no sound card.

#include <memory>
#include <string>

struct _fluid_synth_t;  // FluidSynth's synthesizer

namespace naipera::media {

class AudioEngine {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;  // interleaved stereo float

  // Loads the soundfont; with an empty path Debian's General MIDI one
  // (/usr/share/sounds/sf2/default-GM.sf2). Without a usable soundfont the
  // synthesizer still exists and the music is silent.
  explicit AudioEngine(const std::string& soundfontPath = {});
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // The music synthesizer; MIDI players attach to it. Its time advances
  // only as render() runs.
  _fluid_synth_t* synth() const;
  bool hasSoundfont() const;

  // The sound slot: plays a wave file from its start, replacing any sound
  // still playing. A file that cannot be read gives silence. Returns at once.
  void playSound(const std::string& path);
  void stopSound();
  bool soundPlaying() const;

  // Mixes music and sound into `frames` interleaved stereo frames.
  void render(float* out, int frames);

  // Opens the system's audio output and renders into it from its callback.
  // Falls back to SDL's dummy driver when no device can be opened, so that
  // time still runs; returns false only when no output at all could start.
  bool startOutput();
  void stopOutput();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace naipera::media
