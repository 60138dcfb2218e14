/*
 * Sets up the game's content in an engine, starts a quick race with the autopilot driving, and
 * answers questions about the running race. PrepareContent must come before StartRace, which uses
 * the pilot it stored. The race's objects are looked up anew on each query, so no pointer to them
 * outlives a restart.
 */
#include "common/TrackRace.h"

#include <memory>

#include "app/Autopilot.h"
#include "content/Content.h"
#include "data/GameData.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/store/MemoryStore.h"
#include "platform/vehicle/AIDriver.h"
#include "race/RaceManager.h"

namespace bench {
namespace {

// Not owned here: the engine is handed the pilot, so this pointer must not be used after that
// engine is gone.
app::Autopilot* g_pilot = nullptr;

// The level of the catalog on that track with the most opponents: the fullest grid.
int LevelFor(int track) {
  const auto& levels = game::GameData::instance->levels;
  int best = -1;
  // The strict comparison keeps the earliest level on a tie: opponent counts 3, 10, 10 pick the
  // second. Without a level on the track the result is -1.
  for (int i = 0; i < static_cast<int>(levels.size()); ++i)
    if (levels[static_cast<std::size_t>(i)].trackNumber == track &&
        (best < 0 || levels[static_cast<std::size_t>(i)].opponentCars >
                         levels[static_cast<std::size_t>(best)].opponentCars))
      best = i;
  return best;
}

game::RaceManager* Race() {
  engine::SceneObject* o = engine::SceneObject::Find("RaceManager");
  return o ? o->GetComponent<game::RaceManager>() : nullptr;
}

}  // namespace

void PrepareContent(engine::Engine& engine) {
  engine.SetStore(std::make_unique<engine::MemoryStore>());
  content::RegisterAll(engine);
  content::CreateSurvivors();
  g_pilot = engine.AddSystem(std::make_unique<app::Autopilot>(engine));
}

void StartRace(engine::Engine&, int number) {
  content::StartQuickRace(LevelFor(number));
  g_pilot->SetOn(true);
}

std::vector<vehicle::AIDriver*> Drivers() {
  return engine::SceneObject::FindAll<vehicle::AIDriver>();
}

bool RaceFinished() {
  game::RaceManager* race = Race();
  // Before the cars are spawned both lists can be empty and equal in size, so the empty check
  // keeps a race that has not begun from counting as finished.
  return race && !race->raceCars.empty() && race->raceWinners.size() == race->raceCars.size();
}

}  // namespace bench
