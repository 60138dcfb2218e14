/*
 * Keeps one car's lap count and the distinct waypoints crossed in its current lap.
 */
#include "race/RaceEntrant.h"

#include <algorithm>

#include "platform/engine/core/Log.h"

namespace game {

void RaceEntrant::AddWaypointForLap(std::int32_t number) {
  // A repeat would lengthen the list, and RaceManager::UpdatePositions ranks cars on the same lap
  // by its size.
  if (std::find(waypointsInCurrentLap.begin(), waypointsInCurrentLap.end(), number) !=
      waypointsInCurrentLap.end()) {
    engine::Log::Info("Waypoint already exists");
    return;
  }
  waypointsInCurrentLap.push_back(number);
  currentWaypoint = number;
}

void RaceEntrant::IncreaseLap() {
  ++currentLap;
  waypointsInCurrentLap.clear();
}

void RaceEntrant::ClearLapState() {
  currentLap = 0;
  currentWaypoint = 0;
  waypointsInCurrentLap.clear();
}

}  // namespace game
