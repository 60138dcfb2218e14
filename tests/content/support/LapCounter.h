#pragma once
// Counts a car's waypoints and laps by the race's rules, for tests that race on the track scenes:
// waypoint 0 at any time, otherwise only the next one; a lap when waypoint 0 is crossed with
// every waypoint of the lap recorded. Times are physics-step seconds since the counter was added.

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/Collider.h"

namespace content::testing {

class LapCounter : public engine::Component {
 public:
  int waypoints = 0;
  int last = -1;
  std::vector<int> lap;
  int skipped = 0;  // waypoints met out of order
  std::vector<float> lapEnds;
  float clock = 0;

 protected:
  void OnPhysicsStep() override { clock += engine::Clock::kStepSeconds; }
  void OnTriggerEntered(const engine::Collider& other) override {
    if (!other.sceneObject().CompareTag("waypoint")) return;
    int number = std::stoi(other.sceneObject().name().substr(std::string("Waypoint ").size()));
    if (number != last + 1 && number != 0) {
      ++skipped;
      return;
    }
    if (number == 0 && static_cast<int>(lap.size()) == waypoints) lapEnds.push_back(clock);
    if (number == 0) lap.clear();
    lap.push_back(number);
    last = number;
  }
};

}  // namespace content::testing
