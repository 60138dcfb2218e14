#pragma once
// One whole headless race as the game runs it: the engine with Bullet and the headless back ends,
// the game's content, a quick race of a catalog level with the player's car on the virtual
// player, stepped in the game's fixed 1/60 s frames. Records when each car finishes.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/Backends.h"
#include "content/Content.h"
#include "data/GAME.h"
#include "platform/backends/bullet/InstallPhysics.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/Physics.h"
#include "race/RaceManager.h"

namespace testing_support {

class RaceRun {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  struct Finish {
    int car;     // spawn order: 0 is the player, then the opponents as they were spawned
    float time;  // seconds of game time since the race scene started
    int modelId;
  };

  // Starts catalog level `level` with car model `car` for the player. Extra engine systems (a
  // bench's stopwatches) go in through `beforePhysics` and `afterPhysics`.
  RaceRun(int level, int car, std::uint64_t seed,
          const std::function<void(engine::Engine&)>& beforePhysics = {},
          const std::function<void(engine::Engine&)>& afterPhysics = {})
      : engine(seed) {
    engine::Log::SetEcho(false);
    if (beforePhysics) beforePhysics(engine);
    engine::InstallPhysics(engine);
    if (afterPhysics) afterPhysics(engine);
    app::InstallHeadless(engine);
    content::RegisterAll(engine);
    error = content::StartQuickRace(level);
    if (!error.empty()) return;
    game::GAME::instance->user.currentCarId = car;
    pilot = engine.AddSystem(std::make_unique<app::Autopilot>(engine));
    pilot->SetOn(true);
  }
  ~RaceRun() { engine::Log::SetEcho(true); }
  RaceRun(const RaceRun&) = delete;
  RaceRun& operator=(const RaceRun&) = delete;

  // Looked up by name until found, not every frame: the reference reads as none when it goes.
  game::RaceManager* race() const {
    if (!race_)
      if (engine::SceneObject* o = engine::SceneObject::Find("RaceManager"))
        race_ = o->GetComponent<game::RaceManager>();
    return race_.get();
  }

  void Frame() {
    engine.RunFrame(kFrame);
    time += kFrame;
    game::RaceManager* r = race();
    if (!r) return;
    if (spawnOrder.empty()) spawnOrder = r->raceCars;
    while (finishes.size() < r->raceWinners.size()) {
      const game::RaceEntrant* car = r->raceWinners[finishes.size()];
      int index = static_cast<int>(std::find(spawnOrder.begin(), spawnOrder.end(), car) - spawnOrder.begin());
      finishes.push_back({index, time, car->car->id});
    }
  }

  // Runs until every car has finished (or only the player, when asked), or the time is up.
  bool RunUntilFinished(float maxSeconds, bool playerOnly = false) {
    while (time < maxSeconds) {
      Frame();
      if (playerOnly && playerPlace() > 0) return true;
      if (!spawnOrder.empty() && finishes.size() == spawnOrder.size()) return true;
    }
    return false;
  }

  // The player's finishing place, 0 while it has not finished.
  int playerPlace() const {
    for (std::size_t k = 0; k < finishes.size(); ++k)
      if (finishes[k].car == 0) return static_cast<int>(k) + 1;
    return 0;
  }
  float playerTime() const {
    for (const Finish& f : finishes)
      if (f.car == 0) return f.time;
    return 0.f;
  }

  engine::Engine engine;
  mutable engine::Ref<game::RaceManager> race_;
  app::Autopilot* pilot = nullptr;
  std::string error;
  float time = 0.f;
  std::vector<game::RaceEntrant*> spawnOrder;
  std::vector<Finish> finishes;
};

}  // namespace testing_support
