#include "data/OpponentMistakes.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// By difficulty 1 to 20. Difficulty picks the opponents' cars too, and the pools run ahead of
// the cars a career's coins can buy at some difficulties (cars 2 to 4 against the starting cars
// at 3 to 5, cars 7 to 9 against a car 5 at 14 and 15) and behind them at others (cars 3 to 6
// against a car 2 to 5 at 6 to 10): there the opponents slip more, here hardly at all, so that a
// good player in the car they can afford wins about two races in three all the way through.
// Fitted with the balance lab (docs/balance.md); fit it again when the catalog, the pools or the
// driving change.
constexpr std::array<float, 20> kByDifficulty = {
    0.8f, 0.2f, 0.9f, 0.5f, 0.5f, 0.2f, 0.2f, 0.1f, 0.0f, 0.0f,  // 1 to 10
    0.0f, 0.3f, 0.0f, 0.7f, 0.6f, 0.5f, 0.1f, 0.2f, 0.4f, 0.1f,  // 11 to 20
};

}  // namespace

float OpponentMistakes(int difficulty) {
  int d = std::clamp(difficulty, 1, static_cast<int>(kByDifficulty.size()));
  return kByDifficulty[static_cast<std::size_t>(d - 1)];
}

}  // namespace game
