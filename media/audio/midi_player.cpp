#include "media/audio/midi_player.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <vector>

#include "media/audio/audio_engine.h"
#include "media/audio/midi_file.h"

namespace naipera::media {

// FluidSynth's player reads the file only when the synthesizer first renders,
// keeps "playing" for a while after the last event, takes one seek per render
// and cannot be restarted once its playlist has run out. So a fresh FluidSynth
// player is made for every stretch that plays and dropped when it stops; the
// position, the length and the end of a stretch are kept here.
//
// Threads: everything here runs on the user-interface thread except onTick(),
// which FluidSynth calls from inside the engine's render on the audio thread
// (and from renderAhead() here); what the two share is atomic. FluidSynth's
// player writes its fields without a lock, so every call that changes one
// (creating, starting, retiming, deleting it) and the notes-off after it are
// made while the engine holds the music's rendering off.
struct MidiPlayer::Impl {
  explicit Impl(AudioEngine& e) : engine(e) {}

  AudioEngine& engine;
  std::vector<std::uint8_t> bytes;
  std::optional<MidiFileInfo> info;

  fluid_player_t* fluid = nullptr;  // only while the music runs
  bool wantPlaying = false;         // playing, perhaps held still by speed 0
  int from = 0;
  int speed = 1000;
  int volume[2] = {1000, 1000};
  // Shared with onTick().
  std::atomic<int> position{0};
  std::atomic<int> to{0};
  std::atomic<bool> reachedEnd{false};
  std::atomic<fluid_player_t*> running{nullptr};

  int length() const { return info ? static_cast<int>(info->lengthTicks) : 0; }

  static int onTick(void* data, int tick) {
    auto* self = static_cast<Impl*>(data);
    fluid_player_t* player = self->running.load(std::memory_order_acquire);
    if (player == nullptr || self->reachedEnd.load(std::memory_order_relaxed)) return FLUID_OK;
    const int end = self->to.load(std::memory_order_relaxed);
    if (tick >= end) {
      self->position.store(end);
      self->reachedEnd.store(true);
      fluid_player_stop(player);  // releases its notes on the next render
    } else {
      self->position.store(std::max(tick, self->from));
    }
    return FLUID_OK;
  }

  void settle() {
    if (fluid && wantPlaying &&
        (reachedEnd.load() || fluid_player_get_status(fluid) == FLUID_PLAYER_DONE)) {
      position.store(to.load());  // the file may have run out before the tick callback saw `to`
      wantPlaying = false;
    }
    if (fluid && !wantPlaying) dropFluid();
  }

  void dropFluid() {
    if (!fluid) return;
    fluid_player_t* old = fluid;
    fluid = nullptr;
    running.store(nullptr);
    engine.withRenderingHeld([&] {
      engine.setMusicPlayer(nullptr);
      delete_fluid_player(old);
      fluid_synth_all_notes_off(engine.synth(), -1);
    });
  }

  static double tempoFactor(int permille) {
    // FluidSynth refuses multipliers at or below 0.001.
    return std::clamp(permille / 1000.0, 0.002, 1000.0);
  }

  void startFluid() {
    dropFluid();
    from = position.load();
    reachedEnd.store(false);
    if (!wantPlaying || speed == 0 || from >= to.load() || engine.synth() == nullptr) return;
    // The new player is set up and started whole while rendering is held,
    // and its first block rendered there: from its creation on, each render
    // of the synthesizer runs its share, and the first one parses the file
    // (a few kilobytes) and seeks, on this thread rather than the audio one.
    fluid_player_t* created = nullptr;
    bool added = false;
    engine.withRenderingHeld([&] {
      created = new_fluid_player(engine.synth());
      if (!created) return;
      added = fluid_player_add_mem(created, bytes.data(), bytes.size()) == FLUID_OK;
      if (!added) return;
      fluid_player_set_tick_callback(created, &Impl::onTick, this);
      fluid_player_set_tempo(created, FLUID_PLAYER_TEMPO_INTERNAL, tempoFactor(speed));
      // A seek skips the notes that start on its tick, so land one tick early.
      if (from > 0) fluid_player_seek(created, from - 1);
      running.store(created);
      engine.setMusicPlayer(created);
      fluid_player_play(created);
      engine.renderAhead();
    });
    if (!created) return;
    fluid = created;
    if (!added) {
      dropFluid();
      return;
    }
    engine.wake();
  }
};

MidiPlayer::MidiPlayer(AudioEngine& engine) : impl_(std::make_unique<Impl>(engine)) {}

MidiPlayer::~MidiPlayer() {
  impl_->wantPlaying = false;
  impl_->dropFluid();
}

bool MidiPlayer::load(const std::string& path) {
  std::vector<std::uint8_t> bytes = readFileBytes(path);
  auto info = parseMidiFile(bytes);

  impl_->wantPlaying = false;
  impl_->dropFluid();
  impl_->position = 0;
  impl_->from = 0;
  impl_->to = 0;
  impl_->info = std::move(info);
  impl_->bytes = impl_->info ? std::move(bytes) : std::vector<std::uint8_t>{};
  if (impl_->info) impl_->engine.keepPresetsLoaded(impl_->info->programs);
  return impl_->info.has_value();
}

bool MidiPlayer::loaded() const {
  return impl_->info.has_value();
}

int MidiPlayer::lengthTicks() const {
  return impl_->length();
}

int MidiPlayer::positionTicks() const {
  impl_->settle();
  return impl_->position;
}

int MidiPlayer::ticksToMs(int ticks) const {
  if (!impl_->info) return 0;
  // Ticks past the end of the piece can reach beyond 32 bits of milliseconds.
  return static_cast<int>(std::min<std::int64_t>(impl_->info->tempo.ticksToMs(ticks), std::numeric_limits<int>::max()));
}

int MidiPlayer::msToTicks(int ms) const {
  return impl_->info ? static_cast<int>(impl_->info->tempo.msToTicks(ms)) : 0;  // at most kMaxLengthTicks
}

void MidiPlayer::play(int fromTick, int toTick) {
  if (!impl_->info) return;
  const int length = impl_->length();
  impl_->position = std::clamp(fromTick, 0, length);
  impl_->to = std::clamp(toTick, 0, length);
  impl_->wantPlaying = impl_->to > impl_->position;
  impl_->startFluid();
}

void MidiPlayer::stop() {
  impl_->settle();
  impl_->wantPlaying = false;
  impl_->dropFluid();
}

void MidiPlayer::seek(int tick) {
  if (!impl_->info) return;
  impl_->settle();
  impl_->position = std::clamp(tick, 0, impl_->length());
  if (impl_->wantPlaying) {
    impl_->wantPlaying = impl_->to > impl_->position;
    impl_->startFluid();
  }
}

bool MidiPlayer::playing() const {
  impl_->settle();
  return impl_->wantPlaying;
}

void MidiPlayer::setSpeedPermille(int speed) {
  impl_->settle();
  const int previous = impl_->speed;
  impl_->speed = std::max(speed, 0);
  if (!impl_->wantPlaying) return;
  if (impl_->speed == 0) {
    impl_->dropFluid();  // held still where it is
  } else if (previous == 0 || !impl_->fluid) {
    impl_->startFluid();
  } else {
    impl_->engine.withRenderingHeld([&] {
      fluid_player_set_tempo(impl_->fluid, FLUID_PLAYER_TEMPO_INTERNAL, Impl::tempoFactor(impl_->speed));
    });
  }
}

int MidiPlayer::speedPermille() const {
  return impl_->speed;
}

void MidiPlayer::setVolumePermille(int left, int right) {
  left = std::clamp(left, 0, 1000);
  right = std::clamp(right, 0, 1000);
  impl_->volume[0] = left;
  impl_->volume[1] = right;
  impl_->engine.setMusicVolume(static_cast<float>(left) / 1000.0f, static_cast<float>(right) / 1000.0f);
}

int MidiPlayer::volumePermille(int channel) const {
  return impl_->volume[channel == 1 ? 1 : 0];
}

}  // namespace naipera::media
