/*
 * Fills the start grid with cars when the component is created. It finds the slots, the waypoint
 * they face and the camera by name, so those objects must already be in the scene.
 */
#include "content/GridShowcase.h"

#include <string>

#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Scenes.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"

namespace content {

using engine::SceneObject;

void GridShowcase::OnCreated() {
  SceneObject* grid = SceneObject::Find("StartPositions");
  SceneObject* goal = SceneObject::Find("Waypoint 0");
  SceneObject* camera = SceneObject::Find("ChaseCamera");
  // The camera is optional, unlike the grid and the waypoint.
  if (!grid || !goal) return;
  const auto& slots = grid->transform().children();
  SceneObject* followedCar = nullptr;
  for (int k = 0; k < cars && k < static_cast<int>(slots.size()); ++k) {
    // Every model takes part; which one the camera follows changes from track to track.
    int model = (k * 7 + 3 + engine::Scenes::ActiveIndex()) % 10;
    // Slot 6 in scene 1 gets (42 + 3 + 1) % 10, model 6. Steps of 7 give the first ten slots
    // different models; the eleventh repeats the first.
    const engine::Prefab* prefab = engine::Resources::Load("Cars/" + std::to_string(model));
    if (!prefab) return;
    SceneObject* car = SceneObject::Clone(*prefab);
    car->transform().SetPosition(slots[static_cast<std::size_t>(k)]->position());
    car->transform().LookAt(goal->transform().position());
    if (auto* controller = car->GetComponent<vehicle::CarController>()) controller->inputEnabled = false;
    if (k == followed) followedCar = car;
  }
  auto* chase = camera ? camera->GetComponent<vehicle::ChaseCamera>() : nullptr;
  // With six slots or fewer, the default followed slot 6 is not reached and the camera keeps its
  // target.
  if (chase && followedCar) chase->target = followedCar;
}

}  // namespace content
