#pragma once
// One audio engine for the whole program: a FluidSynth synthesizer for the
// music and one sound slot for the coin sounds, mixed by one render function.
// The program drives render() from an SDL audio callback; tests call it
// directly, which makes them deterministic and needs no sound card.
//
// Threads: the members below are for the user-interface thread; the output
// device's callback renders through the engine's inside. One audio thread of the
// engine owns the SDL device: it opens it, closes it, falls back to SDL's
// dummy driver and reopens it; the user-interface thread only posts requests
// to it through atomic words and never calls into SDL's audio, so that a
// sound server that hangs or is gone never holds up the game. render() waits
// on no lock: sounds are decoded on the user-interface thread and handed over
// by one atomic word, a decoded sound is never changed or freed while the
// engine lives, and while the MIDI player changes its FluidSynth player the
// music is left out of the block instead of waited for. The synthesizer has
// its own short internal locks (FluidSynth's thread-safe API).
//
// While SDL's dummy driver stands in for an output that never opened (no
// sound card, no sound server yet), the output is tried again when a sound
// server's socket appears in $XDG_RUNTIME_DIR (pipewire-0, pulse/native): a
// look at two paths while the dummy driver plays, none while all is quiet.
//
// Once nothing has sounded for a tenth of a second (no music running, no
// note ringing, no coin sound), the audio thread closes the device, so that
// no thread of the program wakes and the synthesizer does no work; a sound or
// music opens it again. A device that the system takes away (the sound server
// ended, the callback stalled) is opened again within a second or two, on the
// dummy driver while the system has none, and on the system's as soon as it
// is back.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

struct _fluid_synth_t;   // FluidSynth's synthesizer
struct _fluid_player_t;  // and its MIDI file player

namespace naipera::media {

class AudioEngine {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;  // interleaved stereo float
  // Frames per output buffer: 256 frames (5.8 ms) let a coin sound reach the
  // mixer within about 6 ms of the call; rendering them costs far less.
  static constexpr int kOutputBufferFrames = 256;
  // Distinct wave files the engine keeps decoded; the game uses two.
  static constexpr int kSoundSlots = 4;

  // Loads the soundfont; with an empty path the one chooseSoundfont() picks
  // from Debian's folder. A soundfont larger than kLargeSoundfontBytes
  // (soundfont_choice.h) keeps only the samples of the presets in use (see
  // keepPresetsLoaded()). Without a usable soundfont the synthesizer still
  // exists and the music is silent.
  explicit AudioEngine(const std::string& soundfontPath = {});
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // The music synthesizer; its time advances only as render() runs.
  _fluid_synth_t* synth() const;
  bool hasSoundfont() const;

  // Linear gain of the music per output channel, 0..1 (1 by default).
  void setMusicVolume(float left, float right);

  // For the MIDI player. A FluidSynth player hooks itself into the
  // synthesizer's rendering, so creating or deleting one must not overlap a
  // render of the music: while `change` runs, the output's callback mixes
  // blocks without the music rather than wait. Keep it short: no file
  // reading or copying inside.
  void withRenderingHeld(const std::function<void()>& change);
  // The player whose playing keeps the synthesizer rendering (null: none).
  // Set it inside withRenderingHeld() before deleting that player.
  void setMusicPlayer(_fluid_player_t* player);
  // Inside withRenderingHeld() only: renders one block of the music now,
  // kept for the output's next blocks, so that what a new FluidSynth player
  // does first (reading its MIDI file, above all) happens on the calling
  // thread rather than in the output's callback.
  void renderAhead();
  // Opens an output closed while quiet; called once music has started.
  // Never waits for the device: the audio thread opens it.
  void wake();
  // For a soundfont whose samples load on demand: loads now, on the calling
  // thread, the samples of these programs (0..127) of the melodic bank and
  // of the drum kits, and keeps them until the next call, so that the music's
  // program changes find them loaded and the audio thread reads no file.
  // Does nothing for a soundfont loaded whole.
  void keepPresetsLoaded(const std::set<int>& programs);

  // Decodes a wave file into the sound slot's format, once: later calls with
  // the same path, and playSound(), reuse the result, a failure included.
  // Files past the limits of wave_file.h are refused. Returns whether the
  // file is playable.
  bool prepareSound(const std::string& path);
  // Plays a wave file from its start, replacing any sound still playing. A
  // file that cannot be read gives silence (and stops the sound that was
  // playing). Returns whether a sound started; returns at once once the
  // file is prepared (it is prepared here when it was not).
  bool playSound(const std::string& path);
  void stopSound();
  bool soundPlaying() const;
  // Frames of the current sound already mixed; 0 right after playSound().
  std::int64_t soundFramesMixed() const;

  // Mixes music and sound into `frames` interleaved stereo frames.
  void render(float* out, int frames);

  // Where the engine says, once, that the sound cannot start for want of
  // memory or threads (the game plays on without it). Set before startOutput().
  void setProblemReport(std::function<void(const std::string&)> report);
  // Starts the audio thread, which opens the system's audio output and
  // renders into it from its callback. It falls back to SDL's dummy driver
  // when no device can be opened, so that time still runs. Returns at once.
  void startOutput();
  // Ends the audio thread, after it has closed the device. Waits for the
  // closing setStopWaitLimit() at most: when the sound server holds it up (a
  // server frozen or gone mid-write), returns false and leaves the thread
  // behind to end whenever the server lets it; the output cannot be started
  // again then, and a program should end without waiting on SDL's audio.
  bool stopOutput();
  // True once stopOutput() has left the audio thread behind.
  bool outputLeftBehind() const;
  // How long stopOutput() waits for the device's closing: 5 s unless set. A
  // program that is ending sets less; a closing that the server does not
  // hold up takes a few milliseconds (hundreds on a machine under load).
  void setStopWaitLimit(std::chrono::milliseconds limit);
  // True from startOutput() to stopOutput(), the quiet spells included.
  bool outputRunning() const;
  // True while the started output's device is closed because nothing sounds
  // and no request to open it waits.
  bool outputClosedWhileQuiet() const;
  // The SDL driver of the device last opened ("pulseaudio", "pipewire",
  // "alsa", "dummy"...), empty before the first opening and after a stop.
  std::string outputDriver() const;
  // How many times the audio thread has opened a device since startOutput().
  int outputOpenings() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace naipera::media
