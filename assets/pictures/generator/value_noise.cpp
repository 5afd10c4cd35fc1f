/*
 * Hashes integer grid points into repeatable values, blends them smoothly between points, and sums
 * finer layers for detail. The seed is the only state and is never changed here.
 */
#include "assets/pictures/generator/value_noise.h"

#include <cmath>

namespace naipera::assets {

double ValueNoise::lattice(std::int64_t ix, std::int64_t iy) const {
  std::uint64_t h = static_cast<std::uint64_t>(ix) * 0x9E3779B97F4A7C15ull ^
                    static_cast<std::uint64_t>(iy) * 0xC2B2AE3D27D4EB4Full ^ (std::uint64_t{seed_} << 17);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  // The top 53 bits fit a double exactly, so the quotient stays below 1.
  return static_cast<double>(h >> 11) / static_cast<double>(std::uint64_t{1} << 53);
}

double ValueNoise::at(double x, double y) const {
  // Floor, unlike a cast, also works for negative input: -0.25 belongs to cell -1 with fraction
  // 0.75.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx);
  const auto iy = static_cast<std::int64_t>(fy);
  const auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
  const double tx = smooth(x - fx);
  const double ty = smooth(y - fy);
  const double top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
  const double bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
  return top + (bottom - top) * ty;
}

double ValueNoise::fractal(double x, double y, int octaves) const {
  double sum = 0.0;
  double weight = 0.5;
  double total = 0.0;
  for (int i = 0; i < octaves; ++i) {
    sum += at(x, y) * weight;
    total += weight;
    x *= 2.0;
    y *= 2.0;
    weight *= 0.5;
  }
  // Dividing by the summed weights, 0.875 for three octaves, restores the range; octaves must be
  // at least 1.
  return sum / total;
}

}  // namespace naipera::assets
