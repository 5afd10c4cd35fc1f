#include "media/audio/audio_engine.h"

#include <SDL.h>
#include <fluidsynth.h>
#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <semaphore>
#include <vector>

#include "media/audio/sound_library_setup.h"
#include "media/audio/soundfont_choice.h"
#include "media/audio/wave_file.h"

namespace naipera::media {

namespace {

constexpr double kMusicGain = 0.4;
constexpr int kPolyphony = 128;
// The output closes after this much silence, by when whatever the driver or
// the sound server still held of the last sound has been played.
constexpr int kQuietFramesBeforeClose = AudioEngine::kSampleRate / 10;
// How often the audio thread looks at an open device: whether it has been
// quiet long enough to close, lost, or stalled.
constexpr auto kCheckPeriod = std::chrono::milliseconds(50);
// A callback that has not run for this long means a device that hangs (a
// sound server gone without a word): it is opened afresh.
constexpr auto kStalledAfter = std::chrono::milliseconds(1000);
// While the dummy driver stands in for a system's output that worked before
// (a sound server that ended, a sound card another program took), the
// system's is tried again this often, so that sound comes back soon after it.
constexpr auto kRetrySystemEvery = std::chrono::milliseconds(1000);
// An output that never worked in this run (no sound card, no server yet) is
// tried again when a sound server's socket appears or is made anew, looked
// for this often while the dummy driver plays. While a socket is there and
// the output still fails (a server that is starting, or a socket left by a
// server that crashed), it is tried every second a few times, then seldom.
constexpr auto kLookForServerEvery = std::chrono::milliseconds(250);
constexpr int kQuickServerTries = 8;
constexpr auto kRetryServerLater = std::chrono::seconds(8);
// How long stopOutput() waits for the audio thread to close the device,
// unless told otherwise (setStopWaitLimit). A sound server that hangs can
// hold SDL's closing for good; the engine then leaves the thread behind
// rather than never return.
constexpr auto kStopWaitsByDefault = std::chrono::milliseconds(5000);
// With samples loaded on demand, the presets kept loaded sit on channels past
// the sixteen of the music.
constexpr int kMusicChannels = 16;
constexpr int kChannelsWithKeptPresets = 64;
constexpr int kDrumBank = 128;
// The audio thread's stack, far below the 8 MB a thread takes by default:
// under a small address-space limit (ulimit -v) every reservation counts. The
// thread only calls SDL to open and close devices, but the sound libraries
// behind it (ALSA's configuration reader among them) deserve room.
constexpr std::size_t kAudioThreadStack = 1024 * 1024;

// A sound request packs a serial number and a slot into one atomic word, so
// that the audio thread sees a new request (even for the same sound) whole.
constexpr std::uint64_t kNoSlot = 0xFF;
constexpr std::uint64_t kNoSound = kNoSlot;
std::uint64_t slotOf(std::uint64_t request) { return request & 0xFF; }

// The sockets through which a program reaches the sound servers that SDL
// tries first (PipeWire, and PulseAudio or PipeWire's stand-in for it).
std::vector<std::string> soundServerSockets() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return {};
  const std::string folder = runtime;
  return {folder + "/pipewire-0", folder + "/pulse/native"};
}

// What is there of those sockets: each one's identity, so that a server
// that is started again makes a different answer. Empty when none is there.
std::string soundServersSeen(const std::vector<std::string>& sockets) {
  std::string seen;
  for (const std::string& socket : sockets) {
    struct stat status {};
    if (lstat(socket.c_str(), &status) != 0) continue;
    seen += socket + ':' + std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino) + ':' +
            std::to_string(status.st_ctim.tv_sec) + '.' + std::to_string(status.st_ctim.tv_nsec) + ';';
  }
  return seen;
}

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

// Owned by the engine and, while it runs, by the audio thread as well: an
// audio thread that the sound server holds in SDL's closing past stopOutput()
// keeps what it and the device's callback use alive until it ends.
struct AudioEngine::Impl {
  Impl() = default;
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int soundfontId = -1;
  bool hasSoundfont = false;
  bool samplesOnDemand = false;

  // Filled on the user-interface thread; a slot is never changed once a
  // request has named it.
  std::array<SoundSlot, kSoundSlots> slots;
  int usedSlots = 0;
  std::uint64_t nextSerial = 1;

  // User-interface thread to the callback.
  std::atomic<std::uint64_t> soundRequest{kNoSound};
  std::atomic<float> musicGain[2] = {1.0f, 1.0f};
  std::atomic<fluid_player_t*> musicPlayer{nullptr};
  // Held by the user-interface thread while it changes the FluidSynth player;
  // the callback only tries it, and leaves the music out of a block that
  // finds it taken.
  std::mutex musicChange;
  // Music rendered ahead under musicChange (renderAhead), played before the
  // synthesizer's next frames.
  std::vector<float> ahead;
  std::size_t aheadUsed = 0;

  // The callback's own.
  std::uint64_t playingRequest = kNoSound;
  const std::vector<float>* playing = nullptr;
  std::size_t soundFrame = 0;
  int quietFrames = 0;             // rendered silent since something last sounded
  std::uint64_t quietActivity = 0;  // the activity count all of them were rendered under

  // Callback to user-interface thread.
  std::atomic<std::uint64_t> mixedRequest{kNoSound};
  std::atomic<std::int64_t> mixedFrames{0};
  std::atomic<std::uint64_t> finishedRequest{kNoSound};

  // Callback to audio thread: blocks rendered, and the activity count under
  // which the last tenth of a second was rendered silent, plus one (0: not
  // quiet that long).
  std::atomic<std::uint64_t> renderedBlocks{0};
  std::atomic<std::uint64_t> quietUnder{0};

  // User-interface thread to audio thread. `activity` counts the wakes; a
  // quiet report under an older count is no reason to close.
  std::atomic<std::uint64_t> activity{0};
  std::atomic<std::uint64_t> wakesServed{0};
  std::atomic<bool> quitting{false};
  std::counting_semaphore<> signal{0};
  std::binary_semaphore threadEnded{0};
  pthread_t audioThread{};
  bool started = false;     // the user-interface thread's own: the thread runs
  bool leftBehind = false;  // and this: a thread was left in a hanging closing
  std::chrono::milliseconds stopWait = kStopWaitsByDefault;  // and this
  std::vector<std::string> serverSockets;  // set before the thread starts
  std::function<void(const std::string&)> reportProblem;
  std::atomic<bool> problemReported{false};

  // The audio thread's own: the SDL device and SDL's audio.
  SDL_AudioDeviceID device = 0;  // 0 while closed
  enum class Driver { none, system, dummy } subsystem = Driver::none;
  bool systemWorked = false;  // the system's output has opened in this run
  std::chrono::steady_clock::time_point lastProgress;
  std::uint64_t lastBlocks = 0;
  std::chrono::steady_clock::time_point lastSystemTry;
  std::chrono::steady_clock::time_point lastServerLook;
  std::string serversAtLastTry;  // soundServersSeen() when the system's was last tried
  int triesOnTheseServers = 0;     // since they were last seen to change

  // Audio thread to user-interface thread. `closedForQuiet`: the device was
  // last closed because nothing sounded (not to be opened afresh).
  std::atomic<bool> deviceOpen{false};
  std::atomic<bool> closedForQuiet{false};
  std::atomic<int> openings{0};
  mutable std::mutex reportMutex;  // guards `driver` alone, never held around SDL
  std::string driver;

  int slotFor(const std::string& path);
  void requestSound(std::uint64_t slot);
  void render(float* out, int frames);
  std::size_t takeAhead(float* out, std::size_t samples);

  void runAudioThread();
  bool openDevice();
  void openSystemOrDummy();
  bool openDummy();
  bool timeToTrySystem(bool lookNow);
  bool dummyAgainUntilTheSystemsTurn();
  void reopen();
  void closeDevice();
  void quitSubsystem();
  bool deviceLost();
  void publishDriver(const char* name);
  void report(const std::string& problem);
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

void AudioEngine::Impl::audioCallback(void* userdata, Uint8* stream, int len) {
  static_cast<Impl*>(userdata)->render(reinterpret_cast<float*>(stream),
                                       len / static_cast<int>(sizeof(float) * kChannels));
}

AudioEngine::Impl::~Impl() {
  if (synth) delete_fluid_synth(synth);
  if (settings) delete_fluid_settings(settings);
}

AudioEngine::AudioEngine(const std::string& soundfontPath) : impl_(std::make_shared<Impl>()) {
  silenceFluidSynthLog();
  setUpSoundLibrariesOnce();
  Impl& s = *impl_;
  const std::string path = soundfontPath.empty() ? chooseSoundfont() : soundfontPath;
  std::error_code error;
  const bool regularFile = !path.empty() && std::filesystem::is_regular_file(path, error);
  const std::uintmax_t size = regularFile ? std::filesystem::file_size(path, error) : 0;
  s.samplesOnDemand = regularFile && !error && size > kLargeSoundfontBytes;

  s.settings = new_fluid_settings();
  fluid_settings_setnum(s.settings, "synth.sample-rate", kSampleRate);
  // Player time follows the rendered samples, not the wall clock.
  fluid_settings_setstr(s.settings, "player.timing-source", "sample");
  // FluidSynth's gain is linear; its default of 0.2 leaves General MIDI music
  // peaking near 0.2, too quiet beside the coin sounds.
  fluid_settings_setnum(s.settings, "synth.gain", kMusicGain);
  // Reverb and chorus cost the audio thread more than the notes themselves,
  // and keep it busy rendering silence after the piece has ended.
  fluid_settings_setint(s.settings, "synth.reverb.active", 0);
  fluid_settings_setint(s.settings, "synth.chorus.active", 0);
  // FluidSynth's 256 voices take 2 MB; the game's music sounds at most 63
  // at once, so half of them leave it room.
  fluid_settings_setint(s.settings, "synth.polyphony", kPolyphony);
  if (s.samplesOnDemand) {
    // A large soundfont reads only the samples of the presets selected on
    // some channel. The presets of the music are kept selected on channels
    // of their own (keepPresetsLoaded), and the player must not reset them
    // when it starts, or their samples would be dropped and read again by
    // the callback at the music's program changes.
    fluid_settings_setint(s.settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(s.settings, "synth.midi-channels", kChannelsWithKeptPresets);
    fluid_settings_setint(s.settings, "player.reset-synth", 0);
  }
  s.synth = new_fluid_synth(s.settings);
  if (s.synth && regularFile) {
    s.soundfontId = fluid_synth_sfload(s.synth, path.c_str(), 1);
    s.hasSoundfont = s.soundfontId != FLUID_FAILED;
  }
}

// The synthesizer goes with the last owner of impl_: at once, unless an
// audio thread left behind in a hanging closing still holds it.
AudioEngine::~AudioEngine() { stopOutput(); }

_fluid_synth_t* AudioEngine::synth() const { return impl_->synth; }

bool AudioEngine::hasSoundfont() const { return impl_->hasSoundfont; }

void AudioEngine::setMusicVolume(float left, float right) {
  impl_->musicGain[0].store(std::clamp(left, 0.0f, 1.0f));
  impl_->musicGain[1].store(std::clamp(right, 0.0f, 1.0f));
}

void AudioEngine::withRenderingHeld(const std::function<void()>& change) {
  std::lock_guard lock(impl_->musicChange);
  change();
}

void AudioEngine::renderAhead() {
  Impl& s = *impl_;
  if (s.synth == nullptr) return;
  // FluidSynth renders in blocks of 64 frames and keeps what a call did not
  // take, fewer than 64: asking for 64 always renders one block, which runs
  // the players' share. Blocks rendered ahead before are kept, in order.
  constexpr int kBlock = 64;
  constexpr std::size_t kKeptAtMost = 16 * kBlock * kChannels;
  if (s.ahead.size() - s.aheadUsed + kBlock * kChannels > kKeptAtMost) return;
  s.ahead.erase(s.ahead.begin(), s.ahead.begin() + static_cast<std::ptrdiff_t>(s.aheadUsed));
  s.aheadUsed = 0;
  const std::size_t at = s.ahead.size();
  s.ahead.resize(at + kBlock * kChannels);
  float* out = s.ahead.data() + at;
  if (fluid_synth_write_float(s.synth, kBlock, out, 0, kChannels, out, 1, kChannels) != FLUID_OK) s.ahead.resize(at);
}

std::size_t AudioEngine::Impl::takeAhead(float* out, std::size_t samples) {
  const std::size_t count = std::min(samples, ahead.size() - aheadUsed);
  std::copy_n(ahead.begin() + static_cast<std::ptrdiff_t>(aheadUsed), count, out);
  aheadUsed += count;
  return count;
}

void AudioEngine::setMusicPlayer(_fluid_player_t* player) { impl_->musicPlayer.store(player); }

void AudioEngine::wake() {
  Impl& s = *impl_;
  s.activity.fetch_add(1, std::memory_order_acq_rel);
  if (s.started) s.signal.release();
}

void AudioEngine::keepPresetsLoaded(const std::set<int>& programs) {
  Impl& s = *impl_;
  if (!s.samplesOnDemand || !s.hasSoundfont) return;
  // Selecting a preset on a channel loads its samples here; the preset it
  // replaces there lets its own go, unless the music's channels use it.
  int channel = kMusicChannels;
  auto keep = [&](int bank, int program) {
    if (channel < kChannelsWithKeptPresets &&
        fluid_synth_program_select(s.synth, channel, s.soundfontId, bank, program) == FLUID_OK) {
      ++channel;
    }
  };
  keep(0, 0);  // what a channel plays before any program change
  keep(kDrumBank, 0);
  for (int program : programs) {
    keep(0, program);
    if (program != 0) keep(kDrumBank, program);
  }
  for (; channel < kChannelsWithKeptPresets; ++channel) fluid_synth_unset_program(s.synth, channel);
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

void AudioEngine::render(float* out, int frames) { impl_->render(out, frames); }

void AudioEngine::Impl::render(float* out, int frames) {
  if (frames <= 0) return;
  Impl& s = *this;
  // Read before anything that a wake announces, so that a wake during this
  // render is never mistaken for part of the quiet it reports.
  const std::uint64_t activityNow = s.activity.load(std::memory_order_acquire);
  const std::size_t samples = static_cast<std::size_t>(frames) * kChannels;

  const std::uint64_t request = s.soundRequest.load(std::memory_order_acquire);
  if (request != s.playingRequest) {
    s.playingRequest = request;
    s.soundFrame = 0;
    const std::uint64_t slot = slotOf(request);
    s.playing = slot == kNoSlot ? nullptr : s.slots[slot].samples.get();
  }

  bool musicRunning = false;
  bool notesRinging = false;
  bool musicWritten = false;
  std::unique_lock change(s.musicChange, std::try_to_lock);
  const bool musicChecked = change.owns_lock();
  if (musicChecked && s.synth != nullptr) {
    fluid_player_t* player = s.musicPlayer.load(std::memory_order_acquire);
    musicRunning = player != nullptr && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
    notesRinging = fluid_synth_get_active_voice_count(s.synth) > 0;
    const std::size_t taken = s.takeAhead(out, samples);
    const int rest = frames - static_cast<int>(taken / kChannels);
    float* restOut = out + taken;
    musicWritten = taken > 0;
    if (rest > 0 && (musicRunning || notesRinging)) {
      musicWritten =
          fluid_synth_write_float(s.synth, rest, restOut, 0, kChannels, restOut, 1, kChannels) == FLUID_OK;
    } else if (rest > 0 && musicWritten) {
      std::fill(restOut, out + samples, 0.0f);
    }
  }
  if (musicChecked) change.unlock();
  if (musicWritten) {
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

  // A block that found the music being changed counts as sounding. Only the
  // count is kept here; the audio thread decides what to do with it.
  const bool quiet = musicChecked && !soundMixed && !musicRunning && !notesRinging;
  if (!quiet) {
    s.quietFrames = 0;
  } else if (s.quietFrames == 0 || s.quietActivity != activityNow) {
    s.quietActivity = activityNow;
    s.quietFrames = frames;
  } else {
    s.quietFrames = std::min(s.quietFrames + frames, kQuietFramesBeforeClose);
  }
  s.quietUnder.store(s.quietFrames >= kQuietFramesBeforeClose ? s.quietActivity + 1 : 0, std::memory_order_release);
  s.renderedBlocks.fetch_add(1, std::memory_order_release);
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

// Everything below runs on the audio thread.

void AudioEngine::Impl::report(const std::string& problem) {
  if (reportProblem && !problemReported.exchange(true)) reportProblem(problem);
}

void AudioEngine::Impl::publishDriver(const char* name) {
  std::lock_guard lock(reportMutex);
  driver = name ? name : "";
}

bool AudioEngine::Impl::openDevice() {
  // No callback runs until the new device starts, so its counts are ours.
  quietFrames = 0;
  quietUnder.store(0);
  device = openDefaultOutput(this, &Impl::audioCallback);
  if (device == 0) return false;
  lastBlocks = renderedBlocks.load();
  lastProgress = std::chrono::steady_clock::now();
  SDL_PauseAudioDevice(device, 0);
  closedForQuiet.store(false);
  deviceOpen.store(true);
  openings.fetch_add(1);
  publishDriver(SDL_GetCurrentAudioDriver());
  return true;
}

void AudioEngine::Impl::closeDevice() {
  // Paused before it is closed, so that no callback is cut off halfway.
  SDL_PauseAudioDevice(device, 1);
  SDL_CloseAudioDevice(device);  // waits for a running callback and ends the thread
  device = 0;
  deviceOpen.store(false);
}

void AudioEngine::Impl::quitSubsystem() {
  if (subsystem != Driver::none) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem = Driver::none;
}

bool AudioEngine::Impl::timeToTrySystem(bool lookNow) {
  const auto now = std::chrono::steady_clock::now();
  if (systemWorked) return now - lastSystemTry >= kRetrySystemEvery;
  if (!lookNow && now - lastServerLook < kLookForServerEvery) return false;
  lastServerLook = now;
  const std::string seen = soundServersSeen(serverSockets);
  if (seen != serversAtLastTry) {
    if (!seen.empty()) return true;  // a server came, or came anew
    serversAtLastTry = seen;         // it went: nothing to try
    return false;
  }
  const auto wait = triesOnTheseServers < kQuickServerTries
                        ? std::chrono::steady_clock::duration(kRetrySystemEvery)
                        : std::chrono::steady_clock::duration(kRetryServerLater);
  return !seen.empty() && now - lastSystemTry >= wait;
}

void AudioEngine::Impl::openSystemOrDummy() {
  lastSystemTry = std::chrono::steady_clock::now();
  const std::string servers = soundServersSeen(serverSockets);
  triesOnTheseServers = servers == serversAtLastTry ? triesOnTheseServers + 1 : 1;
  serversAtLastTry = servers;
  subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? Driver::system : Driver::none;
  if (subsystem == Driver::system && openDevice()) {
    systemWorked = true;
    return;
  }
  quitSubsystem();
  if (!openDummy()) {
    // Even the dummy driver fails only for want of memory or threads.
    report(std::string("cannot start the sound, the game plays on without it: ") + SDL_GetError());
    publishDriver(nullptr);
  }
}

bool AudioEngine::Impl::openDummy() {
  // No sound card, or no sound server: the dummy driver keeps the music's
  // time running, silently. The override wins over an SDL_AUDIODRIVER in the
  // environment. Starting the dummy driver cannot hang, so the hints stay
  // locked meanwhile.
  {
    std::lock_guard hints(soundLibraryHintsLock());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? Driver::dummy : Driver::none;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (subsystem == Driver::dummy && openDevice()) return true;
  quitSubsystem();
  return false;
}

void AudioEngine::Impl::reopen() {
  // The system's output may have gone (another program took the sound card,
  // the sound server ended) since the last opening: it is tried first. While
  // the dummy driver stands in, the system's is tried only when
  // timeToTrySystem() says so, as each try may wait on a server or make the
  // sound libraries complain.
  if (subsystem == Driver::system && openDevice()) return;
  if (dummyAgainUntilTheSystemsTurn()) return;
  quitSubsystem();
  openSystemOrDummy();
}

bool AudioEngine::Impl::dummyAgainUntilTheSystemsTurn() {
  // An output that never worked in this run is tried only when a sound
  // server comes (timeToTrySystem): until then the dummy driver opens again.
  return subsystem == Driver::dummy && !systemWorked && !timeToTrySystem(true) && openDevice();
}

bool AudioEngine::Impl::deviceLost() {
  // SDL marks a device that its driver lost (the server went away) as
  // stopped, and goes on calling back at the device's pace; a driver that
  // hangs instead calls back no more.
  if (SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED) return true;
  const auto now = std::chrono::steady_clock::now();
  const std::uint64_t blocks = renderedBlocks.load(std::memory_order_acquire);
  if (blocks != lastBlocks) {
    lastBlocks = blocks;
    lastProgress = now;
    return false;
  }
  return now - lastProgress >= kStalledAfter;
}

void AudioEngine::Impl::runAudioThread() {
  keepSdlEventsUp();
  std::uint64_t served = activity.load();
  openSystemOrDummy();
  wakesServed.store(served);
  for (;;) {
    // While the device is closed nothing wakes this thread but a request.
    if (device != 0) {
      signal.try_acquire_for(kCheckPeriod);
    } else {
      signal.acquire();
    }
    if (quitting.load()) break;
    const std::uint64_t wanted = activity.load(std::memory_order_acquire);
    if (device == 0 && wanted != served) reopen();
    served = wanted;
    wakesServed.store(served, std::memory_order_release);
    if (device == 0) continue;

    if (deviceLost()) {
      closeDevice();
      // The dummy driver stalls only when the machine is too busy to run it
      // on time: it starts again as it was, and the system's output is tried
      // only when its time comes, as when the dummy driver plays on.
      if (!dummyAgainUntilTheSystemsTurn()) {
        quitSubsystem();
        openSystemOrDummy();
      }
    } else if (quietUnder.load(std::memory_order_acquire) == wanted + 1) {
      // Nothing has sounded for a tenth of a second, and nothing has been
      // asked for since: a wake after this check finds the device closed.
      closeDevice();
      closedForQuiet.store(true);
    } else if (subsystem == Driver::dummy && timeToTrySystem(false)) {
      closeDevice();
      quitSubsystem();
      openSystemOrDummy();
    }
  }
  if (device != 0) closeDevice();
  quitSubsystem();
  publishDriver(nullptr);
  // SDL keeps its error text per thread, and frees it by itself only for
  // threads that SDL started.
  SDL_TLSCleanup();
}

void AudioEngine::setProblemReport(std::function<void(const std::string&)> report) {
  impl_->reportProblem = std::move(report);
}

void AudioEngine::startOutput() {
  Impl& s = *impl_;
  if (s.started || s.leftBehind) return;
  if (s.synth == nullptr) s.report("cannot start the music, the game plays on without it: no memory for the synthesizer");
  s.quitting.store(false);
  s.closedForQuiet.store(false);
  while (s.signal.try_acquire()) {
  }
  s.openings.store(0);
  // The first opening is a request like any other: until it is served the
  // output does not count as closed while quiet.
  s.activity.fetch_add(1, std::memory_order_acq_rel);
  // std::thread cannot choose its stack.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kAudioThreadStack);
  s.serverSockets = soundServerSockets();
  auto run = [](void* share) -> void* {
    const std::unique_ptr<std::shared_ptr<Impl>> impl(static_cast<std::shared_ptr<Impl>*>(share));
    pthread_setname_np(pthread_self(), "naipera-audio");
    (*impl)->runAudioThread();
    (*impl)->threadEnded.release();
    return nullptr;
  };
  auto* share = new std::shared_ptr<Impl>(impl_);
  const int error = pthread_create(&s.audioThread, &attributes, run, share);
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    delete share;
    s.report(std::string("cannot start the sound, the game plays on without it: ") + std::strerror(error));
    return;
  }
  s.started = true;
}

bool AudioEngine::stopOutput() {
  Impl& s = *impl_;
  if (!s.started) return true;
  s.quitting.store(true);
  s.signal.release();
  s.started = false;
  if (s.threadEnded.try_acquire_for(s.stopWait)) {
    pthread_join(s.audioThread, nullptr);
    return true;
  }
  // The device's closing hangs on the sound server. The thread ends by
  // itself if the server ever answers, and lets go of its share of impl_
  // then; this engine starts no output any more, as SDL's audio is the
  // thread's until it ends.
  pthread_detach(s.audioThread);
  s.leftBehind = true;
  return false;
}

bool AudioEngine::outputLeftBehind() const { return impl_->leftBehind; }

void AudioEngine::setStopWaitLimit(std::chrono::milliseconds limit) { impl_->stopWait = limit; }

bool AudioEngine::outputRunning() const { return impl_->started; }

bool AudioEngine::outputClosedWhileQuiet() const {
  const Impl& s = *impl_;
  return s.started && !s.deviceOpen.load() && s.closedForQuiet.load() &&
         s.wakesServed.load(std::memory_order_acquire) == s.activity.load(std::memory_order_acquire);
}

std::string AudioEngine::outputDriver() const {
  std::lock_guard lock(impl_->reportMutex);
  return impl_->driver;
}

int AudioEngine::outputOpenings() const { return impl_->openings.load(); }

}  // namespace naipera::media
