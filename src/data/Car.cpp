/*
 * Holds a car's ratings and tracks its lap progress by recording each waypoint once per lap.
 */
#include "data/Car.h"

#include <algorithm>

#include "platform/engine/core/Log.h"

namespace game {

Car::Car(std::int32_t id_, std::string carName_, std::int32_t carPrice_, float topSpeed_, float nitro_,
         float handling_, float brakes_)
    : id(id_),
      carName(std::move(carName_)),
      carPrice(carPrice_),
      topSpeed(topSpeed_),
      nitro(nitro_),
      handling(handling_),
      brakes(brakes_) {}

void Car::AddWaypointForLap(std::int32_t number) {
  // A repeat leaves currentWaypoint alone too, so crossing an earlier waypoint again does not move
  // the car back.
  if (std::find(waypointsInCurrentLap.begin(), waypointsInCurrentLap.end(), number) !=
      waypointsInCurrentLap.end()) {
    engine::Log::Info("Waypoint already exists");
    return;
  }
  waypointsInCurrentLap.push_back(number);
  currentWaypoint = number;
}

void Car::IncreaseLap() {
  ++currentLap;
  // Without this, the next lap's waypoints would be taken for repeats.
  waypointsInCurrentLap.clear();
}

}  // namespace game
