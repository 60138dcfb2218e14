#pragma once
// Records the race on the scene object "RaceManager": from the first physics step that finds the
// cars, every car's pose (its body, the front wheels' angle, the nitro flame) 20 times a second
// of race time into a RaceRecorderBuffer. A sample falls between two physics steps; it is taken
// between the poses of the two, so the samples are evenly spaced whatever the step. The
// recording lives as long as the race scene: the next race starts a new one.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "race/PosedCar.h"
#include "race/RaceRecording.h"

namespace vehicle {
class CarController;
}

namespace game {

class RaceRecorder : public engine::Component {
 public:
  // The recording so far; none before the cars are on the grid.
  const RaceRecorderBuffer* buffer() const { return buffer_.get(); }
  // The cars in the order of the recording: the order they were created in.
  const std::vector<engine::Ref<engine::SceneObject>>& cars() const { return cars_; }

 protected:
  void OnPhysicsStep() override;

 private:
  bool FindCars();
  void Poses(std::vector<CarPose>& out) const;

  std::unique_ptr<RaceRecorderBuffer> buffer_;
  std::vector<engine::Ref<engine::SceneObject>> cars_;
  std::vector<engine::Ref<vehicle::CarController>> controllers_;
  std::vector<engine::Ref<engine::SceneObject>> flames_;
  std::vector<CarPose> poses_;
  StepSampler sampler_;
  std::int64_t startTick_ = 0;
};

}  // namespace game
