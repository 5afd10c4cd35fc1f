#include "media/audio/audio_engine.h"

#include <SDL.h>
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

#include "media/audio/wave_file.h"

namespace naipera::media {

namespace {

constexpr const char* kDefaultSoundfont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr double kMusicGain = 0.4;
constexpr int kPolyphony = 128;
// The output closes after this much silence, by when whatever the driver or
// the sound server still held of the last sound has been played.
constexpr int kQuietFramesBeforeClose = AudioEngine::kSampleRate / 10;

// A sound request packs a serial number and a slot into one atomic word, so
// that the audio thread sees a new request (even for the same sound) whole.
constexpr std::uint64_t kNoSlot = 0xFF;
constexpr std::uint64_t kNoSound = kNoSlot;
std::uint64_t slotOf(std::uint64_t request) { return request & 0xFF; }

// The program keeps no log: FluidSynth's messages about missing files would
// only reach a terminal the player never sees.
void silenceFluidSynthLog() {
  for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(level, nullptr, nullptr);
  }
}

struct SoundSlot {
  std::string path;
  // Null when the file could not be played; kept so that it is not read again.
  std::unique_ptr<const std::vector<float>> samples;
};

}  // namespace

struct AudioEngine::Impl {
  explicit Impl(AudioEngine& e) : engine(e) {}
  AudioEngine& engine;  // whose render() the device's callback calls
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  bool hasSoundfont = false;

  // Filled on the user-interface thread; a slot is never changed once a
  // request has named it.
  std::array<SoundSlot, kSoundSlots> slots;
  int usedSlots = 0;
  std::uint64_t nextSerial = 1;

  // User-interface thread to audio thread.
  std::atomic<std::uint64_t> soundRequest{kNoSound};
  std::atomic<float> musicGain[2] = {1.0f, 1.0f};
  std::atomic<fluid_player_t*> musicPlayer{nullptr};

  // The audio thread's own.
  std::uint64_t playingRequest = kNoSound;
  const std::vector<float>* playing = nullptr;
  std::size_t soundFrame = 0;
  int quietFrames = 0;  // rendered silent since something last sounded

  // Audio thread to user-interface thread.
  std::atomic<std::uint64_t> mixedRequest{kNoSound};
  std::atomic<std::int64_t> mixedFrames{0};
  std::atomic<std::uint64_t> finishedRequest{kNoSound};

  // Closing while silent. SDL 2's device thread keeps waking once a block
  // even while paused, so a quiet output is closed and opened again by the
  // next wake. The audio thread reports the activity count it found quiet;
  // the closer thread closes the device when nothing has woken it since.
  // deviceMutex guards the device and is never taken by the audio thread;
  // it is held while the device opens or closes, so that two devices never
  // render at once.
  mutable std::mutex deviceMutex;
  SDL_AudioDeviceID device = 0;  // 0 while closed
  bool started = false;          // between startOutput() and stopOutput()
  bool onDummyInstead = false;   // the system's output could not be opened
  std::string driver;
  std::atomic<bool> reportQuiet{false};
  std::atomic<std::uint64_t> activity{0};
  std::atomic<std::uint64_t> idleReported{~std::uint64_t{0}};
  std::counting_semaphore<> idleSignal{0};
  std::atomic<bool> quitting{false};
  std::thread closer;

  int slotFor(const std::string& path);
  void requestSound(std::uint64_t slot);
  bool openDevice();
  bool openSystemOrDummy();
  void reopen();
  void closeDevice();
  void closeWhenQuiet();
  static void audioCallback(void* userdata, Uint8* stream, int len);
};

int AudioEngine::Impl::slotFor(const std::string& path) {
  for (int i = 0; i < usedSlots; ++i) {
    if (slots[static_cast<std::size_t>(i)].path == path) return i;
  }
  if (usedSlots == kSoundSlots) return -1;
  SoundSlot& slot = slots[static_cast<std::size_t>(usedSlots)];
  slot.path = path;
  std::vector<float> samples = loadWaveAsStereoFloat(path, kSampleRate);
  if (!samples.empty()) slot.samples = std::make_unique<const std::vector<float>>(std::move(samples));
  return usedSlots++;
}

void AudioEngine::Impl::requestSound(std::uint64_t slot) {
  soundRequest.store((nextSerial++ << 8) | slot, std::memory_order_release);
}

void AudioEngine::Impl::closeWhenQuiet() {
  for (;;) {
    idleSignal.acquire();
    if (quitting.load()) return;
    std::lock_guard lock(deviceMutex);
    if (device != 0 && idleReported.load() == activity.load()) closeDevice();
  }
}

void AudioEngine::Impl::audioCallback(void* userdata, Uint8* stream, int len) {
  auto* engine = static_cast<AudioEngine*>(userdata);
  engine->render(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * kChannels));
}

AudioEngine::AudioEngine(const std::string& soundfontPath) : impl_(std::make_unique<Impl>(*this)) {
  silenceFluidSynthLog();
  impl_->settings = new_fluid_settings();
  fluid_settings_setnum(impl_->settings, "synth.sample-rate", kSampleRate);
  // Player time follows the rendered samples, not the wall clock.
  fluid_settings_setstr(impl_->settings, "player.timing-source", "sample");
  // FluidSynth's gain is linear; its default of 0.2 leaves General MIDI music
  // peaking near 0.2, too quiet beside the coin sounds.
  fluid_settings_setnum(impl_->settings, "synth.gain", kMusicGain);
  // Reverb and chorus cost the audio thread more than the notes themselves,
  // and keep it busy rendering silence after the piece has ended.
  fluid_settings_setint(impl_->settings, "synth.reverb.active", 0);
  fluid_settings_setint(impl_->settings, "synth.chorus.active", 0);
  // FluidSynth's 256 voices take 2 MB; the game's music sounds at most 63
  // at once, so half of them leave it room.
  fluid_settings_setint(impl_->settings, "synth.polyphony", kPolyphony);
  impl_->synth = new_fluid_synth(impl_->settings);
  const std::string path = soundfontPath.empty() ? kDefaultSoundfont : soundfontPath;
  std::error_code error;
  if (impl_->synth && std::filesystem::is_regular_file(path, error)) {
    impl_->hasSoundfont = fluid_synth_sfload(impl_->synth, path.c_str(), 1) != FLUID_FAILED;
  }
}

AudioEngine::~AudioEngine() {
  stopOutput();
  if (impl_->synth) delete_fluid_synth(impl_->synth);
  if (impl_->settings) delete_fluid_settings(impl_->settings);
}

_fluid_synth_t* AudioEngine::synth() const { return impl_->synth; }

bool AudioEngine::hasSoundfont() const { return impl_->hasSoundfont; }

void AudioEngine::setMusicVolume(float left, float right) {
  impl_->musicGain[0].store(std::clamp(left, 0.0f, 1.0f));
  impl_->musicGain[1].store(std::clamp(right, 0.0f, 1.0f));
}

void AudioEngine::withRenderingHeld(const std::function<void()>& change) {
  // A closed device cannot render, and cannot open while the mutex is held.
  std::lock_guard lock(impl_->deviceMutex);
  if (impl_->device == 0) {
    change();
    return;
  }
  SDL_LockAudioDevice(impl_->device);
  change();
  SDL_UnlockAudioDevice(impl_->device);
}

void AudioEngine::setMusicPlayer(_fluid_player_t* player) { impl_->musicPlayer.store(player); }

void AudioEngine::wake() {
  std::lock_guard lock(impl_->deviceMutex);
  impl_->activity.fetch_add(1);
  if (impl_->started && impl_->device == 0) impl_->reopen();
}

bool AudioEngine::prepareSound(const std::string& path) {
  const int slot = impl_->slotFor(path);
  return slot >= 0 && impl_->slots[static_cast<std::size_t>(slot)].samples != nullptr;
}

bool AudioEngine::playSound(const std::string& path) {
  const int slot = impl_->slotFor(path);
  if (slot < 0 || impl_->slots[static_cast<std::size_t>(slot)].samples == nullptr) {
    impl_->requestSound(kNoSlot);
    return false;
  }
  impl_->requestSound(static_cast<std::uint64_t>(slot));
  wake();
  return true;
}

void AudioEngine::stopSound() { impl_->requestSound(kNoSlot); }

bool AudioEngine::soundPlaying() const {
  const std::uint64_t request = impl_->soundRequest.load();
  return slotOf(request) != kNoSlot && impl_->finishedRequest.load() != request;
}

std::int64_t AudioEngine::soundFramesMixed() const {
  const std::uint64_t request = impl_->soundRequest.load();
  return impl_->mixedRequest.load() == request ? impl_->mixedFrames.load() : 0;
}

void AudioEngine::render(float* out, int frames) {
  if (frames <= 0) return;
  Impl& s = *impl_;
  // Read before anything that a wake announces, so that a wake during this
  // render is never mistaken for part of the quiet it reports.
  const std::uint64_t generation = s.activity.load(std::memory_order_acquire);
  const std::size_t samples = static_cast<std::size_t>(frames) * kChannels;

  const std::uint64_t request = s.soundRequest.load(std::memory_order_acquire);
  if (request != s.playingRequest) {
    s.playingRequest = request;
    s.soundFrame = 0;
    const std::uint64_t slot = slotOf(request);
    s.playing = slot == kNoSlot ? nullptr : s.slots[slot].samples.get();
  }

  fluid_player_t* player = s.musicPlayer.load(std::memory_order_acquire);
  const bool musicRunning = player != nullptr && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
  const bool notesRinging = s.synth != nullptr && fluid_synth_get_active_voice_count(s.synth) > 0;
  if (s.synth != nullptr && (musicRunning || notesRinging) &&
      fluid_synth_write_float(s.synth, frames, out, 0, kChannels, out, 1, kChannels) == FLUID_OK) {
    const float gain[2] = {s.musicGain[0].load(std::memory_order_relaxed),
                           s.musicGain[1].load(std::memory_order_relaxed)};
    for (std::size_t i = 0; i < samples; i += kChannels) {
      out[i] *= gain[0];
      out[i + 1] *= gain[1];
    }
  } else {
    std::fill(out, out + samples, 0.0f);
  }

  const bool soundMixed = s.playing != nullptr;
  if (soundMixed) {
    const std::vector<float>& sound = *s.playing;
    const std::size_t start = s.soundFrame * kChannels;
    const std::size_t count = std::min(samples, sound.size() - start);
    for (std::size_t i = 0; i < count; ++i) out[i] += sound[start + i];
    s.soundFrame += count / kChannels;
    s.mixedFrames.store(static_cast<std::int64_t>(s.soundFrame), std::memory_order_relaxed);
    s.mixedRequest.store(request, std::memory_order_release);
    if (s.soundFrame * kChannels >= sound.size()) {
      s.playing = nullptr;
      s.finishedRequest.store(request, std::memory_order_release);
    }
  }
  for (std::size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);

  const bool quiet = !soundMixed && !musicRunning && !notesRinging;
  s.quietFrames = quiet ? std::min(s.quietFrames + frames, kQuietFramesBeforeClose) : 0;
  if (s.quietFrames == kQuietFramesBeforeClose && s.reportQuiet.load(std::memory_order_relaxed) &&
      s.idleReported.load(std::memory_order_relaxed) != generation) {
    s.idleReported.store(generation, std::memory_order_release);
    s.idleSignal.release();
  }
}

namespace {

// Opens the default output of the audio driver that SDL has initialised.
SDL_AudioDeviceID openDefaultOutput(void* userdata, SDL_AudioCallback callback) {
  SDL_AudioSpec wanted{};
  wanted.freq = AudioEngine::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = AudioEngine::kChannels;
  wanted.samples = AudioEngine::kOutputBufferFrames;
  wanted.callback = callback;
  wanted.userdata = userdata;
  SDL_AudioSpec obtained{};
  // No allowed changes: SDL converts to the device's own format for us.
  return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
}

}  // namespace

bool AudioEngine::Impl::openDevice() {
  quietFrames = 0;  // no device thread runs until the new one starts
  device = openDefaultOutput(&engine, &Impl::audioCallback);
  if (device == 0) return false;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void AudioEngine::Impl::closeDevice() {
  // Paused before it is closed, so that no callback is cut off halfway.
  SDL_PauseAudioDevice(device, 1);
  SDL_CloseAudioDevice(device);  // waits for a running callback and ends the thread
  device = 0;
}

bool AudioEngine::Impl::openSystemOrDummy() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && !openDevice()) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  onDummyInstead = false;
  if (device == 0) {
    // No sound card: the dummy driver keeps the music's time running,
    // silently. The override wins over an SDL_AUDIODRIVER in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && !openDevice()) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    onDummyInstead = device != 0;
  }
  const char* name = device != 0 ? SDL_GetCurrentAudioDriver() : nullptr;
  driver = name ? name : "";
  return device != 0;
}

void AudioEngine::Impl::reopen() {
  // The system's output may have gone (another program took the sound card)
  // or come back since the last opening: it is tried first every time.
  if (!onDummyInstead && openDevice()) return;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  openSystemOrDummy();
}

bool AudioEngine::startOutput() {
  Impl& s = *impl_;
  std::lock_guard lock(s.deviceMutex);
  if (s.started) return true;
  // SDL's audio brings up its event queue, which would otherwise catch
  // SIGINT and SIGTERM for an event loop the program never runs, leaving it
  // deaf to Ctrl+C and to being told to end.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!s.openSystemOrDummy()) return false;
  s.started = true;
  s.quitting.store(false);
  while (s.idleSignal.try_acquire()) {
  }
  s.idleReported.store(~std::uint64_t{0});
  s.reportQuiet.store(true);
  s.closer = std::thread([&s] { s.closeWhenQuiet(); });
  return true;
}

void AudioEngine::stopOutput() {
  Impl& s = *impl_;
  if (!outputRunning()) return;
  s.quitting.store(true);
  s.idleSignal.release();
  s.closer.join();
  std::lock_guard lock(s.deviceMutex);
  s.reportQuiet.store(false);
  if (s.device != 0) s.closeDevice();
  s.started = false;
  s.driver.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);  // nothing when the last opening found no driver at all
}

bool AudioEngine::outputRunning() const {
  std::lock_guard lock(impl_->deviceMutex);
  return impl_->started;
}

bool AudioEngine::outputClosedWhileQuiet() const {
  std::lock_guard lock(impl_->deviceMutex);
  return impl_->started && impl_->device == 0;
}

std::string AudioEngine::outputDriver() const {
  std::lock_guard lock(impl_->deviceMutex);
  return impl_->driver;
}

}  // namespace naipera::media
