#pragma once
// Offline rendering for the audio tests: whole seconds of engine output and
// simple measures of it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/audio/audio_engine.h"

namespace naipera::media::testing {

// Renders `ms` milliseconds in the 512-frame blocks the output device uses.
inline std::vector<float> renderMs(AudioEngine& engine, int ms) {
  const int frames = AudioEngine::kSampleRate / 1000 * ms;
  std::vector<float> out(static_cast<std::size_t>(frames) * AudioEngine::kChannels);
  for (int done = 0; done < frames;) {
    const int block = std::min(AudioEngine::kOutputBufferFrames, frames - done);
    engine.render(out.data() + static_cast<std::size_t>(done) * AudioEngine::kChannels, block);
    done += block;
  }
  return out;
}

// A file's bytes; empty when it cannot be read.
inline std::vector<std::uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// FluidSynth's output never quite reaches zero: its floor is near 1e-7.
constexpr float kSilence = 1e-4f;

// The largest difference between two renderings of the same length.
inline float maxDifference(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return 1e9f;
  float largest = 0;
  for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

// The loudest sample of one channel (0 left, 1 right, -1 both).
inline float peak(const std::vector<float>& samples, int channel = -1) {
  float highest = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (channel >= 0 && static_cast<int>(i % 2) != channel) continue;
    highest = std::max(highest, std::abs(samples[i]));
  }
  return highest;
}

}  // namespace naipera::media::testing
