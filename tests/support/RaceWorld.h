#pragma once
// A headless engine with Bullet, the game's content and the surviving components (catalog,
// profile, sounds), ready to load a track scene and so start a race from the stored hand-off keys.

#include <string>

#include "content/Content.h"
#include "platform/backends/bullet/InstallPhysics.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/Physics.h"
#include "race/RaceManager.h"
#include "support/HeadlessWorld.h"

namespace testing_support {

class RaceWorld : public HeadlessWorld {
 public:
  explicit RaceWorld(std::uint64_t seed = 1) : HeadlessWorld(seed) {
    engine::InstallPhysics(engine);
    content::RegisterAll(engine);
    content::CreateSurvivors();
  }

  // Loads the scene and runs one frame: the race's start-up sequence has run.
  game::RaceManager& StartRace(const std::string& scene = "Track0") {
    engine.LoadScene(scene);
    Frames(1);
    return *race();
  }

  static game::RaceManager* race() {
    engine::SceneObject* o = engine::SceneObject::Find("RaceManager");
    return o ? o->GetComponent<game::RaceManager>() : nullptr;
  }
};

}  // namespace testing_support
