#pragma once
// Reads a wave file into the engine's format: interleaved stereo float at the
// engine's sample rate.
//
// A coin sound is short, so a file past these limits is refused before it
// is converted: no data file can make the conversion take seconds or
// hundreds of megabytes (a few kilobytes at 2 Hz would otherwise resample
// into gigabytes).

#include <cstdint>
#include <string>
#include <vector>

namespace naipera::media {

constexpr std::uintmax_t kMaxWaveFileBytes = 4u << 20;
constexpr int kMinWaveRate = 4000;
constexpr int kMaxWaveRate = 192000;
constexpr int kMaxWaveChannels = 8;
// At 44100 Hz in stereo float this is at most 3.5 MB decoded.
constexpr int kMaxWaveSeconds = 10;

// Empty when the file is missing, not a regular file, unreadable, cut
// short, no wave file, or past the limits above.
std::vector<float> loadWaveAsStereoFloat(const std::string& path, int sampleRate);

}  // namespace naipera::media
