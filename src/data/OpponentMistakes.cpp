#include "data/OpponentMistakes.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// By difficulty 1 to 20. Difficulty picks the opponents' cars too, and the pools run ahead of
// the cars a career's coins can buy at difficulties 3 to 5 (cars 2 to 4 against the starting
// cars) and 14 to 15 (cars 7 to 9 against a car 6 or 7): there the opponents slip more, so
// that a good player in the car they can afford wins about two races in three all the way
// through. Set with the balance lab (docs/balance.md); read with it again when the catalog, the
// pools or the driving change.
constexpr std::array<float, 20> kByDifficulty = {
    1.0f,  0.5f, 1.0f, 0.9f, 0.9f,  0.5f, 0.3f, 0.3f, 0.3f, 0.2f,  // 1 to 10
    0.25f, 0.3f, 0.3f, 0.6f, 0.55f, 0.1f, 0.1f, 0.3f, 0.4f, 0.0f,  // 11 to 20
};

}  // namespace

float OpponentMistakes(int difficulty) {
  int d = std::clamp(difficulty, 1, static_cast<int>(kByDifficulty.size()));
  return kByDifficulty[static_cast<std::size_t>(d - 1)];
}

}  // namespace game
