#pragma once
// One car in one race: the catalog car it races as (only read: the catalog's records stay what
// the catalog says) and the race's state of it, owned by the race and gone with the scene.

#include <cstdint>
#include <vector>

#include "data/Car.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"

namespace game {

class RaceEntrant {
 public:
  RaceEntrant(const Car& car, Car::UserType type) : car(&car), carType(type) {}

  // The catalog's record of the car raced.
  const Car* car;
  // Who drives it.
  Car::UserType carType;
  // The car's object in the race, laps completed, the last waypoint counted, the waypoints
  // counted in this lap and the distance that ranks cars between waypoints.
  engine::Ref<engine::SceneObject> thisCarObject;
  std::int32_t currentLap = 0;
  std::int32_t currentWaypoint = 0;
  std::vector<std::int32_t> waypointsInCurrentLap;
  float distanceToPreviousWaypoint = 0.f;

  // Records a waypoint crossed in the current lap and makes it the current one; a waypoint
  // already recorded in this lap changes nothing.
  void AddWaypointForLap(std::int32_t number);
  // A lap is complete: count it and empty the lap's record. The current waypoint stays.
  void IncreaseLap();
  // Laps, the current waypoint and the lap's record back to the start.
  void ClearLapState();
};

}  // namespace game
