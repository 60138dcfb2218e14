#include "platform/engine/core/Random.h"

#include <random>

namespace engine {
namespace {

// std::mt19937_64 produces the same sequence everywhere; the reductions below are ours, so the
// numbers do not depend on the standard library's distributions.
std::mt19937_64& Generator() {
  static std::mt19937_64 gen(1);
  return gen;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  Generator().seed(seed);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-shift with rejection: unbiased and cheap.
  std::uint64_t x = Generator()() >> 32;
  std::uint64_t m = x * span;
  std::uint64_t low = m & 0xffffffffu;
  if (low < span) {
    std::uint64_t threshold = (0x100000000ull - span) % span;
    while (low < threshold) {
      x = Generator()() >> 32;
      m = x * span;
      low = m & 0xffffffffu;
    }
  }
  return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
  return static_cast<float>(Generator()() >> 40) / static_cast<float>(1ull << 24);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace engine
