#include "common/TrackRace.h"

#include <memory>

#include "content/Content.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/store/MemoryStore.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"

namespace bench {

void PrepareContent(engine::Engine& engine) {
  engine.SetStore(std::make_unique<engine::MemoryStore>());
  content::RegisterAll(engine);
  content::CreateSurvivors();
}

std::vector<vehicle::AIDriver*> LoadRacingTrack(engine::Engine& engine, int number) {
  engine.LoadScene("Track" + std::to_string(number));
  std::vector<vehicle::AIDriver*> drivers;
  for (vehicle::CarController* car : engine::SceneObject::FindAll<vehicle::CarController>()) {
    car->inputEnabled = true;
    engine::SceneObject& object = car->sceneObject();
    auto* driver = object.GetComponent<vehicle::AIDriver>();
    if (!driver) driver = object.AddComponent<vehicle::AIDriver>();
    drivers.push_back(driver);
  }
  return drivers;
}

}  // namespace bench
