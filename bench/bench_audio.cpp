// Audio costs: how soon a coin sound reaches the mixer after the game's wave
// call, and what rendering music plus a coin sound costs the CPU.
//
// The sounds and the music are the generated ones in the program folder,
// which is this program's own folder in a build tree.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "media/audio/audio_engine.h"
#include "media/audio/midi_player.h"
#include "media/audio/wave_file.h"
#include "media/effects/wave_sound.h"

namespace {

using naipera::media::AudioEngine;
using naipera::media::EngineWaveSound;
using naipera::media::MidiPlayer;

std::string programFile(const char* name) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path() / name).string();
}

bool hasSound(const std::vector<float>& block) {
  for (float v : block) {
    if (v != 0.0f) return true;
  }
  return false;
}

// From the wave call to the first block that carries the sound, rendering
// offline: the cost on the caller's side, with the file already decoded (as
// it is from the second tick of a sound timer on).
void BM_WaveCallToFirstMixedBlock(benchmark::State& state) {
  AudioEngine engine("/nonexistent.sf2");  // no music: the sound alone
  EngineWaveSound wave(engine);
  const std::string coin = programFile("cointosspoker.wav");
  if (!wave.playSoundAsync(coin)) {
    state.SkipWithError("the coin sound is missing");
    return;
  }
  std::vector<float> block(static_cast<std::size_t>(AudioEngine::kOutputBufferFrames) * AudioEngine::kChannels);
  for (auto _ : state) {
    wave.playSoundAsync(coin);
    engine.render(block.data(), AudioEngine::kOutputBufferFrames);
    if (!hasSound(block)) state.SkipWithError("no sound in the first block");
  }
  state.counters["buffer_ms"] = 1000.0 * AudioEngine::kOutputBufferFrames / AudioEngine::kSampleRate;
}
BENCHMARK(BM_WaveCallToFirstMixedBlock)->Unit(benchmark::kMicrosecond);

// The first call for a file reads and converts it.
void BM_DecodeCoinSound(benchmark::State& state) {
  const std::string coin = programFile("cointosspoker.wav");
  for (auto _ : state) {
    auto samples = naipera::media::loadWaveAsStereoFloat(coin, AudioEngine::kSampleRate);
    if (samples.empty()) state.SkipWithError("the coin sound is missing");
    benchmark::DoNotOptimize(samples.data());
  }
}
BENCHMARK(BM_DecodeCoinSound)->Unit(benchmark::kMicrosecond);

// The whole road through a running output device (SDL's dummy driver unless
// SDL_AUDIODRIVER names another): wall time from the call until the audio
// callback has mixed the sound's first frames. The calls fall at varied
// moments of the device's period, as a timer's do; max_ms is the worst seen.
// With the argument 1 every call finds the device closed, as after a moment
// with nothing sounding: the call has to wake it first.
void BM_WaveCallToDevice(benchmark::State& state) {
  const bool fromPaused = state.range(0) == 1;
  AudioEngine engine("/nonexistent.sf2");
  EngineWaveSound wave(engine);
  const std::string coin = programFile("cointosspoker2.wav");
  if (!wave.playSoundAsync(coin)) {
    state.SkipWithError("no coin sound");
    return;
  }
  engine.startOutput();
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::microseconds(1000000LL * AudioEngine::kOutputBufferFrames / AudioEngine::kSampleRate);
  double worst = 0;
  std::uint32_t step = 0;
  for (auto _ : state) {
    if (fromPaused) {
      state.PauseTiming();
      engine.stopSound();
      while (!engine.outputClosedWhileQuiet()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      state.ResumeTiming();
    }
    step = step * 1103515245u + 12345u;
    std::this_thread::sleep_for(period * ((step >> 16) % 100) / 100);
    const auto start = Clock::now();
    wave.playSoundAsync(coin);
    while (engine.soundFramesMixed() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["max_ms"] = worst * 1000;
  state.SetLabel(engine.outputDriver());
  engine.stopOutput();
}
BENCHMARK(BM_WaveCallToDevice)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100)->Arg(0)->Arg(1);

// One second of output: the background music, and a coin sound restarted
// every 10 ms for the first half second as the sound timer does, then
// playing out. The time per iteration is the time per second of audio;
// core_share is the same as the part of one core that it takes.
void BM_RenderOneSecondMusicAndCoin(benchmark::State& state) {
  AudioEngine engine;
  MidiPlayer player(engine);
  EngineWaveSound wave(engine);
  const std::string coin = programFile("cointosspoker.wav");
  if (!engine.hasSoundfont() || !player.load(programFile("last_ride_in.mid")) || !wave.playSoundAsync(coin)) {
    state.SkipWithError("soundfont, music or coin sound missing");
    return;
  }
  player.play(0, player.lengthTicks());
  constexpr int kBlock = AudioEngine::kOutputBufferFrames;
  std::vector<float> block(static_cast<std::size_t>(kBlock) * AudioEngine::kChannels);
  for (auto _ : state) {
    if (!player.playing()) player.play(0, player.lengthTicks());
    int sinceRestart = 0;
    for (int frames = 0; frames < AudioEngine::kSampleRate; frames += kBlock) {
      sinceRestart += kBlock;
      if (frames < AudioEngine::kSampleRate / 2 && sinceRestart >= AudioEngine::kSampleRate / 100) {
        wave.playSoundAsync(coin);
        sinceRestart = 0;
      }
      engine.render(block.data(), kBlock);
    }
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["core_share"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderOneSecondMusicAndCoin)->Unit(benchmark::kMillisecond);

}  // namespace
