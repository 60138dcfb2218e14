#include "race/RaceRecorder.h"

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Transform.h"
#include "platform/vehicle/CarController.h"
#include "race/PosedCar.h"

namespace game {

bool RaceRecorder::FindCars() {
  for (vehicle::CarController* controller : engine::SceneObject::FindAll<vehicle::CarController>()) {
    engine::SceneObject& car = controller->sceneObject();
    cars_.emplace_back(&car);
    controllers_.emplace_back(controller);
    engine::Transform* flame = car.transform().Find("NOS");
    flames_.emplace_back(flame ? &flame->sceneObject() : nullptr);
  }
  if (cars_.empty()) return false;
  buffer_ = std::make_unique<RaceRecorderBuffer>(static_cast<int>(cars_.size()));
  return true;
}

void RaceRecorder::Poses(std::vector<CarPose>& out) const {
  out.resize(cars_.size());
  for (std::size_t i = 0; i < cars_.size(); ++i)
    if (engine::SceneObject* car = cars_[i].get())  // a car taken off keeps its last pose
      out[i] = PoseOf(*car, controllers_[i].get(), flames_[i].get());
}

void RaceRecorder::OnPhysicsStep() {
  std::int64_t tick = engine::GameTime::physicsTicks();
  if (!buffer_) {
    if (!FindCars()) return;
    startTick_ = tick;
    Poses(poses_);
    sampler_.Start(poses_, *buffer_);
    return;
  }
  std::int64_t ms = (tick - startTick_) * engine::Clock::kStepMs;
  // The poses of a step are read only when a sample falls within a step of it, before or after.
  if (!sampler_.Wanted(ms)) return;
  Poses(poses_);
  sampler_.Step(ms, poses_, *buffer_);
}

}  // namespace game
