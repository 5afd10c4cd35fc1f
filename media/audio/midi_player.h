#pragma once
// Plays one Standard MIDI File on the engine's synthesizer. Positions are in
// MIDI ticks of the file; the player also converts them to milliseconds with
// the file's tempo map. Time advances only as the engine renders.
//
// Every member is for the user-interface thread; the audio thread only moves
// the position as it renders. Destroy the player before its engine.

#include <memory>
#include <string>

namespace naipera::media {

class AudioEngine;

class MidiPlayer {
 public:
  explicit MidiPlayer(AudioEngine& engine);
  ~MidiPlayer();
  MidiPlayer(const MidiPlayer&) = delete;
  MidiPlayer& operator=(const MidiPlayer&) = delete;

  // Reads the file; false when it is missing or not a playable MIDI file,
  // and then the player stays empty (length 0, nothing plays). Loading
  // stops what was playing and goes back to the start.
  bool load(const std::string& path);
  bool loaded() const;

  int lengthTicks() const;    // known right after load
  int positionTicks() const;  // where playing goes on from
  int ticksToMs(int ticks) const;
  int msToTicks(int ms) const;

  // Plays from `fromTick` and stops by itself at `toTick` (both clamped to
  // 0..length), staying there. Nothing plays when `toTick` <= `fromTick`,
  // but the position moves to `fromTick`.
  void play(int fromTick, int toTick);
  void stop();  // keeps the position
  // Moves the position while stopped; while playing, plays on from there.
  void seek(int tick);
  // True from play() until stop() or the end is reached, also while the
  // speed holds the music still.
  bool playing() const;

  // 1000 is normal speed; 0 holds the music still. Negative counts as 0.
  void setSpeedPermille(int speed);
  int speedPermille() const;
  // 0..1000 for the left and the right channel; out-of-range values clamp.
  void setVolumePermille(int left, int right);
  int volumePermille(int channel /* 0 left, 1 right */) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace naipera::media
