#pragma once
// One audio engine for the whole program: a FluidSynth synthesizer for the
// music and one sound slot for the coin sounds, mixed by one render function.
// The program drives render() from an SDL audio callback; tests call it
// directly, which makes them deterministic and needs no sound card.
//
// Thread safety: every public member may be called from the user-interface
// thread while the audio thread renders; one mutex guards the synthesizer
// and the sound slot.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

struct _fluid_synth_t;  // FluidSynth's synthesizer

namespace naipera::media {

class AudioEngine {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;  // interleaved stereo float
  // Frames per output buffer: 256 frames (5.8 ms) let a coin sound reach the
  // mixer within about 6 ms of the call; rendering them costs far less.
  static constexpr int kOutputBufferFrames = 256;

  // Loads the soundfont; with an empty path Debian's General MIDI one
  // (/usr/share/sounds/sf2/default-GM.sf2). Without a usable soundfont the
  // synthesizer still exists and the music is silent.
  explicit AudioEngine(const std::string& soundfontPath = {});
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // The music synthesizer; MIDI players attach to it. Its time advances
  // only as render() runs. Hold lockSynth() around every call on it.
  _fluid_synth_t* synth() const;
  std::unique_lock<std::mutex> lockSynth() const;
  bool hasSoundfont() const;

  // Linear gain of the music per output channel, 0..1 (1 by default).
  void setMusicVolume(float left, float right);

  // The sound slot: plays a wave file from its start, replacing any sound
  // still playing. A file that cannot be read gives silence (and stops the
  // sound that was playing). Returns whether a sound started; returns at once:
  // a file is decoded once and kept while it does not change on disk.
  bool playSound(const std::string& path);
  void stopSound();
  bool soundPlaying() const;
  // Frames of the current sound already mixed; 0 right after playSound().
  std::int64_t soundFramesMixed() const;

  // Mixes music and sound into `frames` interleaved stereo frames.
  void render(float* out, int frames);

  // Opens the system's audio output and renders into it from its callback.
  // Falls back to SDL's dummy driver when no device can be opened, so that
  // time still runs; returns false only when no output at all could start.
  bool startOutput();
  void stopOutput();
  bool outputRunning() const;
  // The SDL driver in use ("pulseaudio", "alsa", "dummy"...), empty when none.
  std::string outputDriver() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace naipera::media
