#include "media/audio/audio_engine.h"

#include <SDL.h>
#include <fluidsynth.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "media/audio/wave_file.h"

namespace naipera::media {

namespace {

constexpr const char* kDefaultSoundfont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr double kMusicGain = 0.4;

// The program keeps no log: FluidSynth's messages about missing files would
// only reach a terminal the player never sees.
void silenceFluidSynthLog() {
  for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(level, nullptr, nullptr);
  }
}

struct CachedWave {
  std::filesystem::file_time_type modified;
  std::uintmax_t size = 0;
  std::shared_ptr<const std::vector<float>> samples;
};

}  // namespace

struct AudioEngine::Impl {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  bool hasSoundfont = false;

  mutable std::mutex mutex;  // synth, sound slot, gains
  float musicGain[2] = {1.0f, 1.0f};
  std::shared_ptr<const std::vector<float>> sound;
  std::size_t soundFrame = 0;

  std::mutex cacheMutex;
  std::map<std::string, CachedWave> cache;

  SDL_AudioDeviceID device = 0;
  std::string driver;

  std::shared_ptr<const std::vector<float>> decoded(const std::string& path);
  static void audioCallback(void* userdata, Uint8* stream, int len);
};

std::shared_ptr<const std::vector<float>> AudioEngine::Impl::decoded(const std::string& path) {
  std::error_code error;
  const auto modified = std::filesystem::last_write_time(path, error);
  if (error) return nullptr;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return nullptr;

  std::lock_guard lock(cacheMutex);
  auto found = cache.find(path);
  if (found != cache.end() && found->second.modified == modified && found->second.size == size) {
    return found->second.samples;
  }
  auto samples = std::make_shared<const std::vector<float>>(loadWaveAsStereoFloat(path, kSampleRate));
  if (samples->empty()) {
    cache.erase(path);
    return nullptr;
  }
  cache[path] = CachedWave{modified, size, samples};
  return samples;
}

void AudioEngine::Impl::audioCallback(void* userdata, Uint8* stream, int len) {
  auto* engine = static_cast<AudioEngine*>(userdata);
  engine->render(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * kChannels));
}

AudioEngine::AudioEngine(const std::string& soundfontPath) : impl_(std::make_unique<Impl>()) {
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

std::unique_lock<std::mutex> AudioEngine::lockSynth() const { return std::unique_lock(impl_->mutex); }

bool AudioEngine::hasSoundfont() const { return impl_->hasSoundfont; }

void AudioEngine::setMusicVolume(float left, float right) {
  std::lock_guard lock(impl_->mutex);
  impl_->musicGain[0] = std::clamp(left, 0.0f, 1.0f);
  impl_->musicGain[1] = std::clamp(right, 0.0f, 1.0f);
}

bool AudioEngine::playSound(const std::string& path) {
  auto samples = impl_->decoded(path);  // outside the lock: may read the disk
  std::lock_guard lock(impl_->mutex);
  impl_->sound = std::move(samples);
  impl_->soundFrame = 0;
  return impl_->sound != nullptr;
}

void AudioEngine::stopSound() {
  std::lock_guard lock(impl_->mutex);
  impl_->sound.reset();
  impl_->soundFrame = 0;
}

bool AudioEngine::soundPlaying() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->sound != nullptr;
}

std::int64_t AudioEngine::soundFramesMixed() const {
  std::lock_guard lock(impl_->mutex);
  return static_cast<std::int64_t>(impl_->soundFrame);
}

void AudioEngine::render(float* out, int frames) {
  if (frames <= 0) return;
  const std::size_t samples = static_cast<std::size_t>(frames) * kChannels;
  std::lock_guard lock(impl_->mutex);
  if (impl_->synth == nullptr ||
      fluid_synth_write_float(impl_->synth, frames, out, 0, kChannels, out, 1, kChannels) != FLUID_OK) {
    std::fill(out, out + samples, 0.0f);
  }
  for (std::size_t i = 0; i < samples; i += kChannels) {
    out[i] *= impl_->musicGain[0];
    out[i + 1] *= impl_->musicGain[1];
  }
  if (impl_->sound) {
    const std::vector<float>& sound = *impl_->sound;
    const std::size_t start = impl_->soundFrame * kChannels;
    const std::size_t count = std::min(samples, sound.size() - start);
    for (std::size_t i = 0; i < count; ++i) out[i] += sound[start + i];
    impl_->soundFrame += count / kChannels;
    if (impl_->soundFrame * kChannels >= sound.size()) {
      impl_->sound.reset();
    }
  }
  for (std::size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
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

bool AudioEngine::startOutput() {
  if (impl_->device != 0) return true;
  // SDL's audio brings up its event queue, which would otherwise catch
  // SIGINT and SIGTERM for an event loop the program never runs, leaving it
  // deaf to Ctrl+C and to being told to end.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    impl_->device = openDefaultOutput(this, &Impl::audioCallback);
    if (impl_->device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (impl_->device == 0) {
    // No sound card: the dummy driver keeps the music's time running,
    // silently. The override wins over an SDL_AUDIODRIVER in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      impl_->device = openDefaultOutput(this, &Impl::audioCallback);
      if (impl_->device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (impl_->device == 0) return false;
  const char* driver = SDL_GetCurrentAudioDriver();
  impl_->driver = driver ? driver : "";
  SDL_PauseAudioDevice(impl_->device, 0);
  return true;
}

void AudioEngine::stopOutput() {
  if (impl_->device == 0) return;
  SDL_CloseAudioDevice(impl_->device);  // waits for a running callback
  impl_->device = 0;
  impl_->driver.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioEngine::outputRunning() const { return impl_->device != 0; }

std::string AudioEngine::outputDriver() const { return impl_->driver; }

}  // namespace naipera::media
