/*
 * ValueNoise blends pseudo-random values from the four corners of the grid cell around a point.
 * Lattice works them out from the coordinates and seed alone, so neighbouring cells agree on
 * shared corners and no table is stored.
 */
#include "content/geometry/ContentRandom.h"

#include <cmath>

namespace content {

namespace {
float Lattice(int x, int z, std::uint32_t seed) {
  // Unsigned arithmetic lets negative coordinates and large products wrap, where signed overflow
  // would be undefined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits map 0 to -1 and the largest value to about 1.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.f;
}
// Its slope is zero at 0 and 1, which hides creases at cell borders.
float Fade(float t) {
  return t * t * (3 - 2 * t);
}
}  // namespace

float ValueNoise(float x, float z, float scale, std::uint32_t seed) {
  float fx = x / scale, fz = z / scale;
  // floor, not truncation, keeps cells even below zero: -0.25 falls in cell -1 with fraction 0.75.
  // scale must not be 0.
  int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
  float tx = Fade(fx - ix), tz = Fade(fz - iz);
  float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
  float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

}  // namespace content
