/*
 * Copies the game's cars and levels into plain values that outlive the engine created for the
 * loading, keeping the list order so that a car's position serves as its id.
 */
#include "balance/Catalog.h"

#include "data/GameData.h"
#include "data/OpponentPools.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "race/RaceManager.h"

namespace lab {

Catalog LoadCatalog() {
  engine::Engine engine;
  auto* data = engine::SceneObject::Create("GameData")->AddComponent<game::GameData>();
  // Loads only if creating the component has not already filled the list.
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
  return game::OpponentPool(difficulty);
}

}  // namespace lab
