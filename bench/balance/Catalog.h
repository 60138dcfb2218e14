#pragma once
// What the lab needs of the game's catalog and race rules, as plain values: the cars' prices,
// the levels, the opponent pools by difficulty and the career's coins.

#include <string>
#include <vector>

namespace lab {

struct LevelInfo {
  std::string title;
  int track = 0, difficulty = 0, reward = 0, opponents = 0, laps = 0;
};

struct Catalog {
  std::vector<int> carPrices;     // by car id
  std::vector<float> carRatings;  // by car id: top speed, nitro, handling and brakes added up
  std::vector<LevelInfo> levels;
};

inline constexpr int kStartingCoins = 2500;
inline constexpr int kLossCoins = 50;

// The catalog as the game builds it.
Catalog LoadCatalog();
// The car ids the opponents of a race of this difficulty are drawn from.
std::vector<int> OpponentPool(int difficulty);

}  // namespace lab
