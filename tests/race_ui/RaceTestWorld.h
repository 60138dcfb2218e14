#pragma once
// A whole race in a headless world: the game's content and physics, a fresh in-memory profile,
// silent recording audio, and a quick race of one catalog level loaded and run to its first
// frame (every first run done, the HUD's tasks started).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "data/GAME.h"
#include "platform/backends/bullet/InstallPhysics.h"
#include "platform/backends/null/NullAudio.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/store/Prefs.h"
#include "race/RaceManager.h"
#include "race_ui/RaceUI.h"
#include "services/AdManager.h"
#include "support/HeadlessWorld.h"

namespace testing_support {

class RaceTestWorld {
 public:
  // `carId` is the profile's current car, as car selection would have left it.
  explicit RaceTestWorld(int levelIndex = 0, int carId = 0) {
    engine::InstallPhysics(w.engine);
    // Car selection makes only an owned car current, so the profile owns it too (a current car
    // that is not owned is read as the first owned one).
    engine::Prefs::SetInt("QP_Car", carId);
    engine::Prefs::SetString("QP_CarsOwned", carId == 0 ? "0," : "0," + std::to_string(carId) + ",");
    auto audio = std::make_unique<engine::NullAudio>();
    sound = audio.get();
    w.engine.SetAudio(std::move(audio));
    content::RegisterAll(w.engine);
    std::string error = content::StartQuickRace(levelIndex);
    EXPECT_EQ(error, "");
    w.Frames(1);
    start = w.engine.clock().time;
  }

  game::RaceUI& ui() const { return *engine::SceneObject::Find("RaceUI")->GetComponent<game::RaceUI>(); }
  game::RaceManager& race() const {
    return *engine::SceneObject::Find("RaceManager")->GetComponent<game::RaceManager>();
  }
  game::GAME& profile() const { return *game::GAME::instance; }
  // The object at a path below "RaceUI" ("HUD/ButtonNOS"), active or not.
  engine::SceneObject* At(const std::string& path) const {
    engine::Transform* t = engine::SceneObject::Find("RaceUI")->transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
  }
  template <class T>
  T* At(const std::string& path) const {
    engine::SceneObject* o = At(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  std::string TextAt(const std::string& path) const { return At<engine::ui::Text>(path)->text; }
  bool PlayerInputOn() const { return race().myCarController->inputEnabled; }
  engine::SceneObject* PlayerFlame() const {
    engine::Transform* t = race().myCarController->transform().Find("NOS");
    return t ? &t->sceneObject() : nullptr;
  }
  int SoundsNamed(const std::string& clip) const {
    int n = 0;
    for (const auto& p : sound->played()) n += p.clip == clip;
    return n;
  }
  // Game seconds since the HUD's first run.
  float Elapsed() { return static_cast<float>(w.engine.clock().time - start); }

  HeadlessWorld w;
  engine::NullAudio* sound = nullptr;
  double start = 0.0;  // game time of the first frame
};

}  // namespace testing_support
