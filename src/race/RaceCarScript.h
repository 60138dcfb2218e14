#pragma once
// Counts one car's waypoints and laps in a race. Added to every car at spawn, with `thisCar` set
// to its entrant. Waypoints count only in number order (waypoint 0 at any time); crossing
// waypoint 0 with every waypoint of the lap recorded completes a lap; once the car has completed
// the race's laps it reports to RaceManager::RaceComplete on every waypoint it accepts. Four
// times a second it measures the car's distance from the waypoint behind its last one, which
// ranks cars between waypoints.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Task.h"
#include "race/RaceEntrant.h"

namespace game {

class RaceManager;

class RaceCarScript : public engine::Component {
 public:
  engine::Ref<RaceManager> raceManager;
  RaceEntrant* thisCar = nullptr;
  std::vector<engine::Ref<engine::SceneObject>> waypoints;
  std::int32_t lastWaypoint = -1;

  // Timed task: one distance measurement after 0.25 s, then it starts itself again.
  engine::Task UpdateWaypointDistance();

  // The number in a waypoint's name ("Waypoint 7" gives 7); false when it does not read as one.
  static bool WaypointNumber(const std::string& name, std::int32_t& number);

 protected:
  void OnFirstRun() override;
  void OnTriggerEntered(const engine::Collider& other) override;
};

}  // namespace game
