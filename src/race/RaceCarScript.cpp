/*
 * Trigger entries advance one car's waypoint sequence and laps, while a timed task measures its
 * distance to a waypoint every quarter second. Both rely on the list gathered at the first run:
 * its size decides when a lap is full, and its order gives the index for the distance. Progress is
 * written to thisCar, and the race manager, if found, is told of laps and the finish.
 */
#include "race/RaceCarScript.h"

#include <charconv>

#include "platform/engine/physics/Collider.h"
#include "race/RaceManager.h"

namespace game {

using engine::SceneObject;

void RaceCarScript::OnFirstRun() {
  waypoints.clear();
  if (SceneObject* container = SceneObject::Find("Waypoints Container"))
    for (engine::Transform* child : container->transform().children())
      waypoints.emplace_back(&child->sceneObject());
  StartTask("UpdateWaypointDistance", UpdateWaypointDistance());
  SceneObject* manager = SceneObject::Find("RaceManager");
  raceManager = manager ? manager->GetComponent<RaceManager>() : nullptr;
}

bool RaceCarScript::WaypointNumber(const std::string& name, std::int32_t& number) {
  std::string digits = name;
  static const std::string kWord = "Waypoint";
  for (auto at = digits.find(kWord); at != std::string::npos; at = digits.find(kWord))
    digits.erase(at, kWord.size());
  const auto first = digits.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const auto last = digits.find_last_not_of(" \t");
  const char* begin = digits.data() + first;
  const char* end = digits.data() + last + 1;
  auto [ptr, error] = std::from_chars(begin, end, number);
  // The number must fill all the remaining text, so "Waypoint 12" gives 12, while "Waypoint 3b" or
  // a value too big for 32 bits is refused.
  return error == std::errc() && ptr == end;
}

// Runs inside the physics step, when one of the car's colliders enters a trigger volume. A
// finish is reported synchronously, so a result panel opens within this call.
void RaceCarScript::OnTriggerEntered(const engine::Collider& other) {
  // Before its first run the tracker does not know the track's waypoints yet.
  if (!other.sceneObject().CompareTag("waypoint") || !thisCar || waypoints.empty()) return;
  std::int32_t number = 0;
  if (!WaypointNumber(other.sceneObject().name(), number)) return;
  // After waypoint 4 only 5 or 0 counts, so a skipped or repeated waypoint changes nothing; 0 is
  // accepted at any time and restarts the sequence.
  if (number != lastWaypoint + 1 && number != 0) return;
  if (number == 0 && thisCar->waypointsInCurrentLap.size() == waypoints.size()) {
    thisCar->IncreaseLap();
    if (raceManager) raceManager->LapCompleted(*thisCar);
  }
  // Added after the lap step, because the size check above must see the lap's entries without this
  // crossing.
  thisCar->AddWaypointForLap(number);
  // With totalLaps 3, this first holds when currentLap reaches 3.
  if (raceManager && thisCar->currentLap + 1 > raceManager->totalLaps) raceManager->RaceComplete(*thisCar);
  lastWaypoint = number;
}

engine::Task RaceCarScript::UpdateWaypointDistance() {
  co_await engine::WaitSeconds(0.25f);
  if (thisCar && thisCar->currentWaypoint >= 1) {
    // The waypoint before the current one: currentWaypoint 1 reads element 0, and 0 is excluded
    // above because it would give -1.
    auto index = static_cast<std::size_t>(thisCar->currentWaypoint - 1);
    if (index < waypoints.size() && waypoints[index])
      thisCar->distanceToPreviousWaypoint =
          engine::Vector3::Distance(transform().position(), waypoints[index]->transform().position());
  }
  // Started again even when nothing was measured, so a car set later is still picked up.
  StartTask("UpdateWaypointDistance", UpdateWaypointDistance());
}

}  // namespace game
