/*
 * Builds a complete RIFF file in memory, header first, with all sizes worked out from the frame
 * count.
 */
#pragma once
// Small wave files written by the tests: 16-bit PCM of a square tone.

#include <cstdint>
#include <vector>

namespace naipera::media::testing {

inline std::vector<std::uint8_t> squareWave(std::uint32_t rate, std::uint16_t channels, std::uint32_t frames) {
  std::vector<std::uint8_t> out;
  // Little-endian, lowest byte first, as RIFF requires.
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  const std::uint32_t dataBytes = frames * channels * 2;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The 36 header bytes that follow this field, plus the samples.
  put(36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);
  put(1, 2);  // PCM
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * 2, 4);
  put(channels * 2u, 2);
  put(16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put(dataBytes, 4);
  for (std::uint32_t frame = 0; frame < frames; ++frame) {
    // Swings between -16384 and 16384 every 50 frames: 441 Hz at a rate of 44100.
    const std::uint16_t level = (frame / 50) % 2 ? 0x4000 : 0xC000;
    for (std::uint16_t c = 0; c < channels; ++c) put(level, 2);
  }
  return out;
}

}  // namespace naipera::media::testing
