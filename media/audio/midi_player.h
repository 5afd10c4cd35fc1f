#pragma once
// Plays one Standard MIDI File on the engine's synthesizer. Positions are in
// MIDI ticks of the file; the player also converts them to milliseconds with
// the file's tempo map. Time advances only as the engine renders.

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

  // Reads the file; false when it is missing or not a playable MIDI file.
  bool load(const std::string& path);
  bool loaded() const;

  int lengthTicks() const;    // known right after load
  int positionTicks() const;  // where playing goes on from
  int ticksToMs(int ticks) const;
  int msToTicks(int ms) const;

  // Plays from `fromTick` and stops by itself at `toTick` (clamped to the
  // length), staying there.
  void play(int fromTick, int toTick);
  void stop();  // keeps the position
  bool playing() const;

  // 1000 is normal speed; 0 holds the music still.
  void setSpeedPermille(int speed);
  int speedPermille() const;
  // 0..1000 for the left and the right channel.
  void setVolumePermille(int left, int right);
  int volumePermille(int channel /* 0 left, 1 right */) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace naipera::media
