// Writes the two coin sounds of the win effects into the given folder:
//   cointosspoker.wav   big win: a cascade of coins after a bright ring
//   cointosspoker2.wav  small win: one coin landing and bouncing
// Each clink is a few decaying inharmonic partials with a short click, which
// is what makes a small metal disc sound like one. 16-bit PCM, 44100 Hz,
// stereo; the same bytes on every build.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(double seconds)
      : left(static_cast<std::size_t>(seconds * kRate)), right(left.size()) {}
};

// A small deterministic generator, so that every build writes the same file.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}
  double next() {  // in [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xFFFFFF) / double(0x1000000);
  }
  double between(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t state_;
};

// One coin striking: partials of a thin disc, the higher ones dying sooner.
void addClink(Stereo& out, double start, double baseHz, double gain, double pan, Random& random) {
  static constexpr double kRatios[] = {1.0, 1.594, 2.136, 2.653, 3.156, 4.07};
  static constexpr double kLevels[] = {1.0, 0.7, 0.55, 0.4, 0.3, 0.18};
  static constexpr double kDecaySeconds[] = {0.32, 0.22, 0.16, 0.11, 0.08, 0.05};
  const double leftGain = gain * std::cos(pan * std::numbers::pi / 2);
  const double rightGain = gain * std::sin(pan * std::numbers::pi / 2);
  const auto first = static_cast<std::size_t>(start * kRate);
  const std::size_t length = static_cast<std::size_t>(0.45 * kRate);
  double phases[6];
  for (double& p : phases) p = random.between(0, 2 * std::numbers::pi);
  double noiseLow = 0;
  for (std::size_t n = 0; n < length && first + n < out.left.size(); ++n) {
    const double t = double(n) / kRate;
    double v = 0;
    for (int k = 0; k < 6; ++k) {
      const double hz = baseHz * kRatios[k];
      if (hz > kRate * 0.45) continue;
      v += kLevels[k] * std::exp(-t / kDecaySeconds[k]) * std::sin(2 * std::numbers::pi * hz * t + phases[k]);
    }
    // The strike itself: 3 ms of high-passed noise.
    const double noise = random.between(-1, 1);
    noiseLow += 0.3 * (noise - noiseLow);
    v += 0.8 * (noise - noiseLow) * std::exp(-t / 0.003);
    // A 1 ms attack avoids a click at the very start.
    v *= std::min(1.0, t / 0.001);
    out.left[first + n] += static_cast<float>(v * leftGain);
    out.right[first + n] += static_cast<float>(v * rightGain);
  }
}

// A bell-like ring: two harmonic tones with a slow decay.
void addRing(Stereo& out, double start, double hz, double gain) {
  const auto first = static_cast<std::size_t>(start * kRate);
  for (std::size_t n = 0; first + n < out.left.size(); ++n) {
    const double t = double(n) / kRate;
    const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.35);
    const double v = env * (std::sin(2 * std::numbers::pi * hz * t) + 0.35 * std::sin(2 * std::numbers::pi * 2.01 * hz * t) +
                            0.15 * std::sin(2 * std::numbers::pi * 3.02 * hz * t));
    out.left[first + n] += static_cast<float>(v * gain);
    out.right[first + n] += static_cast<float>(v * gain);
  }
}

void fadeOutAndNormalise(Stereo& sound, double peak) {
  const std::size_t fade = kRate / 20;
  const std::size_t size = sound.left.size();
  for (std::size_t i = 0; i < fade && i < size; ++i) {
    const float g = float(i) / float(fade);
    sound.left[size - 1 - i] *= g;
    sound.right[size - 1 - i] *= g;
  }
  float highest = 0;
  for (std::size_t i = 0; i < size; ++i) {
    highest = std::max({highest, std::abs(sound.left[i]), std::abs(sound.right[i])});
  }
  if (highest <= 0) return;
  const float scale = static_cast<float>(peak) / highest;
  for (std::size_t i = 0; i < size; ++i) {
    sound.left[i] *= scale;
    sound.right[i] *= scale;
  }
}

void putLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeWave(const std::string& path, const Stereo& sound) {
  const std::uint32_t frames = static_cast<std::uint32_t>(sound.left.size());
  const std::uint32_t dataBytes = frames * 4;
  std::string bytes = "RIFF";
  putLittleEndian(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  putLittleEndian(bytes, 16, 4);
  putLittleEndian(bytes, 1, 2);  // PCM
  putLittleEndian(bytes, 2, 2);  // channels
  putLittleEndian(bytes, kRate, 4);
  putLittleEndian(bytes, kRate * 4, 4);
  putLittleEndian(bytes, 4, 2);
  putLittleEndian(bytes, 16, 2);
  bytes += "data";
  putLittleEndian(bytes, dataBytes, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    for (float v : {sound.left[i], sound.right[i]}) {
      const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
      putLittleEndian(bytes, static_cast<std::uint16_t>(s), 2);
    }
  }
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

Stereo bigWin() {
  Stereo sound(1.2);
  Random random(0xC0135u);
  addRing(sound, 0.0, 1318.5, 0.35);   // E6
  addRing(sound, 0.07, 1760.0, 0.3);   // A6
  // Coins pour out, thick at first and thinning towards the end.
  double t = 0.05;
  for (int i = 0; i < 18 && t < 0.95; ++i) {
    addClink(sound, t, random.between(2300, 4200), random.between(0.45, 1.0), random.between(0.15, 0.85), random);
    t += 0.025 + 0.06 * (double(i) / 18) + random.between(0, 0.03);
  }
  fadeOutAndNormalise(sound, 0.7);
  return sound;
}

Stereo smallWin() {
  Stereo sound(0.8);
  Random random(0x5EEDu);
  // One coin landing: each bounce sooner and softer than the one before.
  const double times[] = {0.0, 0.17, 0.29, 0.37, 0.42, 0.455};
  const double gains[] = {1.0, 0.6, 0.42, 0.28, 0.18, 0.1};
  for (int i = 0; i < 6; ++i) addClink(sound, times[i], 2900 * (1 + 0.004 * i), gains[i], 0.5, random);
  fadeOutAndNormalise(sound, 0.6);
  return sound;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  if (!writeWave(folder + "/cointosspoker.wav", bigWin()) || !writeWave(folder + "/cointosspoker2.wav", smallWin())) {
    std::fprintf(stderr, "cannot write the coin sounds into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
