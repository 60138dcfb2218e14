#pragma once
// Random numbers for building content: the same seed always gives the same track, trees and
// pictures, whatever the game's own random sequence is doing.

#include <cstdint>

namespace content {

class ContentRandom {
 public:
  explicit ContentRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A float from 0 (included) to 1 (excluded).
  float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  int Index(int count) {
    return count > 0 ? static_cast<int>(Next() % static_cast<std::uint64_t>(count)) : 0;
  }
  bool Chance(float p) { return Value() < p; }

 private:
  std::uint64_t state_;
};

// Smooth value noise on the plane, about -1 to 1, with features `scale` units apart.
float ValueNoise(float x, float z, float scale, std::uint32_t seed);

}  // namespace content
