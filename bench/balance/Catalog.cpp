#include "balance/Catalog.h"

#include "data/GameData.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"

namespace lab {

Catalog LoadCatalog() {
  engine::Engine engine;
  auto* data = engine::SceneObject::Create("GameData")->AddComponent<game::GameData>();
  if (data->cars.empty()) data->LoadGameData();
  Catalog c;
  for (const game::Car& car : data->cars) {
    c.carPrices.push_back(car.carPrice);
    c.carRatings.push_back(car.topSpeed + car.nitro + car.handling + car.brakes);
  }
  for (const game::Level& l : data->levels)
    c.levels.push_back({l.title, l.trackNumber, l.difficulty, l.reward, l.opponentCars, l.totalLaps});
  return c;
}

std::vector<int> OpponentPool(int difficulty) {
  // The race's table of opponent models by difficulty; any other difficulty takes the last row.
  static const std::vector<std::vector<int>> kPools = {{0, 1},
                                                       {1},
                                                       {1, 2, 0},
                                                       {2, 3},
                                                       {2, 3},
                                                       {3, 4},
                                                       {1, 2, 3, 4},
                                                       {3, 4, 5, 6},
                                                       {3, 4, 5, 6},
                                                       {3, 4, 5, 6},
                                                       {3, 4, 5, 6},
                                                       {3, 4, 5, 6},
                                                       {4, 5, 6, 7},
                                                       {4, 5, 6, 7},
                                                       {7, 8, 9},
                                                       {3, 4, 5, 6, 7, 8, 9},
                                                       {3, 4, 5, 6, 7, 8, 9},
                                                       {3, 4, 5, 6, 7, 8, 9},
                                                       {8, 9},
                                                       {8, 9},
                                                       {8, 9},
                                                       {0, 1, 2, 3, 4, 5}};
  if (difficulty < 0 || difficulty > 20) return kPools.back();
  return kPools[static_cast<std::size_t>(difficulty)];
}

}  // namespace lab
