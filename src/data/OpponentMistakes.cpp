#include "data/OpponentMistakes.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kEasiest = 1.f;   // difficulty 1 and below: a beginner
constexpr float kHardest = 0.1f;  // difficulty 20 and above: a driver who seldom slips
constexpr int kTop = 20;

}  // namespace

float OpponentMistakes(int difficulty) {
  float t = static_cast<float>(std::clamp(difficulty, 1, kTop) - 1) / static_cast<float>(kTop - 1);
  return kEasiest + (kHardest - kEasiest) * t;
}

}  // namespace game
