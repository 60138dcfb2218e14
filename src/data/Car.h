#pragma once
// One car of the catalog and, during a race, one racing car with its lap state.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class Car {
 public:
  enum class UserType : std::int32_t { AI = 0, PLAYER = 1 };

  Car(std::int32_t id, std::string carName, std::int32_t carPrice, float topSpeed, float nitro,
      float handling, float brakes);

  std::int32_t id;
  std::string carName;
  std::int32_t carPrice;
  // Ratings on a 0 to 20 scale.
  float topSpeed;
  float nitro;
  float handling;
  float brakes;

  // Race-time state: the car's object in the race, laps completed, the last waypoint counted, the
  // waypoints counted in this lap and the distance that ranks cars between waypoints.
  engine::Ref<engine::SceneObject> thisCarObject;
  std::int32_t currentLap = 0;
  std::int32_t currentWaypoint = 0;
  std::vector<std::int32_t> waypointsInCurrentLap;
  float distanceToPreviousWaypoint = 0.f;
  UserType carType = UserType::AI;

  // Records a waypoint crossed in the current lap and makes it the current one; a waypoint
  // already recorded in this lap changes nothing.
  void AddWaypointForLap(std::int32_t number);
  // A lap is complete: count it and empty the lap's record. The current waypoint stays.
  void IncreaseLap();
};

}  // namespace game
