// What the sound costs while the table sits idle, and at start-up: one
// second of output with and without the music playing, and building the
// engine with and without loading Debian's soundfont. tools/measure/measure.sh
// sets these beside the whole program's own figures (docs/performance.md).

#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media/audio/audio_engine.h"
#include "media/audio/midi_player.h"

namespace {

using naipera::media::AudioEngine;
using naipera::media::MidiPlayer;

std::string programFile(const char* name) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path() / name).string();
}

void renderOneSecond(AudioEngine& engine, std::vector<float>& block) {
  for (int frames = 0; frames < AudioEngine::kSampleRate; frames += AudioEngine::kOutputBufferFrames)
    engine.render(block.data(), AudioEngine::kOutputBufferFrames);
  benchmark::DoNotOptimize(block.data());
}

void dryOutput(AudioEngine& engine) {
  fluid_synth_reverb_on(engine.synth(), -1, 0);
  fluid_synth_chorus_on(engine.synth(), -1, 0);
}

// core_share: the part of one core that rendering in real time takes.
void addCoreShare(benchmark::State& state) {
  state.counters["core_share"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The background music playing, as while the table is open; with the
// argument 1, without the synthesizer's reverb and chorus, which cost a
// good part of the rendering whether anything sounds or not.
void BM_IdleSecondWithMusic(benchmark::State& state) {
  AudioEngine engine;
  if (state.range(0) == 1) dryOutput(engine);
  MidiPlayer player(engine);
  if (!engine.hasSoundfont() || !player.load(programFile("last_ride_in.mid"))) {
    state.SkipWithError("soundfont or music missing");
    return;
  }
  std::vector<float> block(static_cast<std::size_t>(AudioEngine::kOutputBufferFrames) * AudioEngine::kChannels);
  player.play(0, player.lengthTicks());
  for (auto _ : state) {
    if (!player.playing()) player.play(0, player.lengthTicks());
    renderOneSecond(engine, block);
  }
  addCoreShare(state);
}
BENCHMARK(BM_IdleSecondWithMusic)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// After the piece has ended, or with the music switched off: nothing sounds,
// yet the output device still asks for every block.
void BM_IdleSecondOfSilence(benchmark::State& state) {
  AudioEngine engine;
  if (state.range(0) == 1) dryOutput(engine);
  if (!engine.hasSoundfont()) {
    state.SkipWithError("soundfont missing");
    return;
  }
  std::vector<float> block(static_cast<std::size_t>(AudioEngine::kOutputBufferFrames) * AudioEngine::kChannels);
  for (auto _ : state) renderOneSecond(engine, block);
  addCoreShare(state);
}
BENCHMARK(BM_IdleSecondOfSilence)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// The engine as the program builds it before the splash shows: the
// synthesizer with Debian's soundfont.
void BM_EngineWithSoundfont(benchmark::State& state) {
  for (auto _ : state) {
    AudioEngine engine;
    if (!engine.hasSoundfont()) state.SkipWithError("soundfont missing");
  }
}
BENCHMARK(BM_EngineWithSoundfont)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EngineWithoutSoundfont(benchmark::State& state) {
  for (auto _ : state) {
    AudioEngine engine("/nonexistent.sf2");
    benchmark::DoNotOptimize(&engine);
  }
}
BENCHMARK(BM_EngineWithoutSoundfont)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
