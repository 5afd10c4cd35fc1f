#pragma once
// Smooth, repeatable noise for the textures: the same seed always gives the
// same picture, on every machine (no library random distributions).

#include <cstdint>

namespace naipera::assets {

class ValueNoise {
 public:
  explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

  // Smoothly interpolated lattice noise in [0, 1).
  double at(double x, double y) const;
  // Several octaves of at(), each twice as fine and half as strong, in [0, 1).
  double fractal(double x, double y, int octaves) const;
  // A hash of one lattice point in [0, 1): white noise for fine speckle.
  double lattice(std::int64_t ix, std::int64_t iy) const;

 private:
  std::uint32_t seed_;
};

}  // namespace naipera::assets
