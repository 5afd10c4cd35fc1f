#pragma once
// Reads a wave file into the engine's format: interleaved stereo float at the
// engine's sample rate.

#include <string>
#include <vector>

namespace naipera::media {

// Empty when the file is missing, unreadable, cut short or no wave file.
std::vector<float> loadWaveAsStereoFloat(const std::string& path, int sampleRate);

}  // namespace naipera::media
