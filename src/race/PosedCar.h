#pragma once
// What the replay's cars and the time trial's ghost share: a car's look without its behaviour,
// put where a recording says, and the sampling that makes recordings.
//
// A PosedCar copies the visible parts of a car (its "Chassis" with the wheels, and the nitro flame
// "NOS") under an object of its own, with no physics or scripts, and poses them: the body, the
// front wheels turned, every wheel rolled by the distance driven since the last pose, the flame
// shown or not. A StepSampler turns poses read at the physics steps (20 ms apart) into samples
// 50 ms apart, each taken between the two steps around it.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "race/RaceRecording.h"

namespace engine {
struct Material;
}
namespace vehicle {
class CarController;
}

namespace game {

class PosedCar {
 public:
  // The material a copied part draws with, given the car's own.
  using Restyle = std::function<std::shared_ptr<engine::Material>(const std::shared_ptr<engine::Material>&)>;

  PosedCar() = default;
  // A copy of `car`'s look under a new scene object named `name`; without `restyle` each part
  // keeps its own material.
  PosedCar(const engine::SceneObject& car, std::string name, const Restyle& restyle = {});

  engine::SceneObject* root() const { return root_.get(); }
  void Pose(const CarPose& pose);
  // The next pose starts afresh: no distance rolled from the one before.
  void Restart() { posed_ = false; }

 private:
  engine::Ref<engine::SceneObject> root_, flame_;
  engine::Ref<engine::SceneObject> wheels_[4];
  engine::Quaternion wheelRest_[4];
  engine::Vector3 last_;
  float rolled_ = 0.f;  // metres, for the wheels' spin
  bool posed_ = false;
};

// The pose a car shows now: its body, its front wheels' angle (from its controller, when it has
// one) and whether its flame shows.
CarPose PoseOf(const engine::SceneObject& car, const vehicle::CarController* controller,
               const engine::SceneObject* flame);

class StepSampler {
 public:
  // The first sample: the poses at the start.
  void Start(std::span<const CarPose> poses, RaceRecorderBuffer& out);
  // Whether the poses of the step `ms` after the start are wanted: a sample falls within a step
  // of it (before or after). Only wanted steps need be given to Step.
  bool Wanted(std::int64_t ms) const;
  // The poses of the step `ms` after the start; appends the samples due by then.
  void Step(std::int64_t ms, std::span<const CarPose> poses, RaceRecorderBuffer& out);

 private:
  std::vector<CarPose> last_, now_, sample_;
  std::int64_t next_ = 0;  // the next sample's number
};

}  // namespace game
