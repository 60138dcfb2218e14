#pragma once
// The engine's random numbers, seeded once from the command line so a run is reproducible.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // An integer from min (included) up to max (excluded); min when the range is empty.
  static int Range(int min, int max);
  // A float from min to max, both included.
  static float Range(float min, float max);
  // A float from 0 to 1.
  static float Value();
};

}  // namespace engine
