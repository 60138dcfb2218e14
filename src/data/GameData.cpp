/*
 * Builds the catalog from fixed tables and answers lookups into it. Creation claims the single
 * instance, copies the store link, fills the cars, avatars and levels, then checks the cars
 * against the number of models in the run settings. Those settings must therefore be in place
 * before the component is created; a later change reaches neither the links nor the check.
 */
#include "data/GameData.h"

#include "data/ResourceNames.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SurvivorSingleton.h"

namespace game {

void GameData::OnCreated() {
  // A copy brought by a reload of the menu scene builds nothing and goes away.
  if (!engine::ClaimSurvivor(*this, instance)) return;
  moreGamesLink = runSettings().storeLink;
  rateLink = runSettings().storeLink;
  LoadGameData();
  // Must follow the load: over an empty car list the check would find nothing to report.
  CheckCarModels();
}

GameData::RunSettings& GameData::runSettings() {
  return engine::Engine::Current().RunState<RunSettings>();
}

void GameData::CheckCarModels() const {
  const int carModels = runSettings().carModels;
  // Without this return an unknown count of -1 would report every car, since each id is at least
  // 0.
  if (carModels < 0) return;
  // A mismatch is only logged and the car stays in the catalog. With 8 models, cars 8 and 9 are
  // reported.
  for (const Car& car : cars)
    if (car.id < 0 || car.id >= carModels)
      engine::Log::Error("Catalog car " + std::to_string(car.id) + " (" + car.carName +
                         ") has no car model " + CarResourceName(car.id) + ": the content builds " +
                         std::to_string(carModels) + " models, so it can be neither shown nor raced");
}

// A second call would append every record again; the lookups would still return the first copies,
// but the level list would double.
void GameData::LoadGameData() {
  AddDefaultCars();
  AddDefaultAvatars();
  AddDefaultLevels();
}

std::string GameData::TrackName(int trackNumber) const {
  if (trackNumber >= 0 && trackNumber < static_cast<int>(trackNames.size()))
    return trackNames[static_cast<std::size_t>(trackNumber)];
  return "Track " + std::to_string(trackNumber);
}

// Searches by id rather than position, and an unknown id gives null, which the profile uses to
// skip owned entries that name no car.
Car* GameData::GetCarById(int id) {
  for (Car& c : cars)
    if (c.id == id) return &c;
  return nullptr;
}

UserAvatar* GameData::GetAvatarById(int id) {
  for (UserAvatar& a : avatars)
    if (a.id == id) return &a;
  return nullptr;
}

// Saved profiles refer to cars by these ids, so renumbering a row changes what a player owns. Car
// 0 must exist, as a first run starts with it. Ratings become settings in TuningFor: a top speed
// of 6 gives 6 / 10 * 500 = 300.
void GameData::AddDefaultCars() {
  // id, name, price, top speed, nitro, handling, brakes
  cars.emplace_back(0, "Hydra", 0, 6.f, 0.f, 5.f, 5.f);
  cars.emplace_back(1, "Onyx", 5000, 7.f, 3.f, 4.f, 7.f);
  cars.emplace_back(2, "Dominion", 25000, 9.f, 5.f, 7.f, 9.f);
  cars.emplace_back(3, "Prodigy", 75000, 10.f, 7.f, 7.f, 10.f);
  cars.emplace_back(4, "Phantom", 150000, 10.f, 8.f, 7.f, 11.f);
  cars.emplace_back(5, "Behemoth", 300000, 12.f, 10.f, 8.f, 12.f);
  cars.emplace_back(6, "Viper", 500000, 13.f, 2.f, 3.f, 18.f);
  cars.emplace_back(7, "Hercules", 750000, 15.f, 8.f, 4.f, 10.f);
  cars.emplace_back(8, "Daydream", 1000000, 16.f, 15.f, 10.f, 17.f);
  cars.emplace_back(9, "Supremacy", 1500000, 18.f, 18.f, 14.f, 18.f);
}

void GameData::AddDefaultAvatars() {
  // A price's position is its avatar's id, so 7000 belongs to avatar 4; inserting a price in the
  // middle shifts all later ids.
  static constexpr int kPrices[] = {0,     1000,  2000,  5000,  7000,  8000,  8000,  8000,  10000, 12500,
                                    15000, 17500, 20000, 25000, 30000, 35000, 40000, 45000, 50000, 75000};
  int id = 0;
  for (int price : kPrices) avatars.emplace_back(id++, price);
}

void GameData::AddDefaultLevels() {
  struct Row {
    int track, difficulty, reward, opponents, laps;
  };
  // One row per level, in order; the title is "LEVEL " followed by the index plus 1.
  static constexpr Row kLevels[] = {
      {0, 1, 500, 2, 2},     {1, 2, 1000, 2, 2},    {0, 3, 1000, 3, 2},    {2, 4, 2000, 4, 2},
      {4, 4, 5000, 2, 2},    {2, 5, 10000, 3, 2},   {5, 6, 15000, 3, 2},   {3, 6, 15000, 3, 2},
      {6, 6, 15000, 3, 2},   {2, 7, 25000, 3, 3},   {1, 7, 25000, 3, 2},   {0, 7, 25000, 3, 2},
      {2, 8, 25000, 3, 2},   {3, 8, 25000, 3, 2},   {4, 8, 25000, 3, 2},   {5, 9, 25000, 3, 2},
      {6, 9, 25000, 3, 2},   {1, 9, 25000, 3, 3},   {0, 10, 30000, 3, 3},  {2, 10, 30000, 3, 3},
      {0, 10, 30000, 3, 3},  {2, 10, 30000, 3, 4},  {5, 10, 35000, 3, 4},  {3, 11, 35000, 4, 4},
      {7, 11, 35000, 3, 3},  {6, 11, 35000, 6, 2},  {5, 12, 35000, 6, 2},  {4, 12, 35000, 4, 2},
      {7, 13, 35000, 2, 2},  {6, 14, 35000, 3, 5},  {1, 14, 45000, 3, 3},  {0, 15, 45000, 1, 2},
      {2, 15, 45000, 3, 2},  {3, 15, 45000, 4, 1},  {6, 15, 45000, 5, 2},  {5, 15, 45000, 6, 3},
      {6, 16, 50000, 3, 2},  {5, 16, 50000, 3, 5},  {6, 16, 50000, 4, 4},  {1, 17, 50000, 5, 5},
      {2, 17, 50000, 6, 4},  {3, 17, 50000, 7, 4},  {4, 18, 50000, 5, 5},  {5, 18, 50000, 6, 3},
      {6, 18, 50000, 7, 2},  {1, 19, 50000, 8, 2},  {0, 19, 50000, 10, 3}, {2, 20, 50000, 10, 3},
      {3, 20, 50000, 10, 7}, {4, 20, 50000, 10, 5},
  };
  int index = 0;
  for (const Row& r : kLevels) {
    // The row keeps reward before opponents while the constructor takes opponents first; both are
    // integers, so a swap would still compile. The first row becomes "LEVEL 1" on track 0, with 2
    // opponents, 500 coins and 2 laps.
    levels.emplace_back(r.track, "LEVEL " + std::to_string(++index), r.difficulty, r.opponents, r.reward,
                        r.laps);
  }
}

}  // namespace game
