// One car's state in one race: waypoints of a lap, laps, and the clear at a way out.

#include <gtest/gtest.h>

#include <vector>

#include "race/RaceEntrant.h"
#include "support/HeadlessWorld.h"

namespace {

using game::Car;
using game::RaceEntrant;

// Takes one entrant through a lap and checks its lap record: a waypoint enters once, a completed
// lap empties the record, and clearing the lap state also returns lap and waypoint to zero. The
// steps share that entrant, so each check rests on the calls before it.
TEST(RaceEntrant, WaypointsAreCountedOncePerLapAndALapEmptiesTheRecord) {
  testing_support::LogCapture log;
  const Car hydra(0, "Hydra", 0, 6, 0, 5, 5);
  RaceEntrant car(hydra, Car::UserType::PLAYER);
  car.AddWaypointForLap(0);
  car.AddWaypointForLap(1);
  // The repeat leaves the record at {0, 1} and shows only in the log.
  car.AddWaypointForLap(1);
  EXPECT_EQ(car.waypointsInCurrentLap, (std::vector<int>{0, 1}));
  EXPECT_EQ(car.currentWaypoint, 1);
  EXPECT_EQ(log.Count("Waypoint already exists"), 1);
  car.IncreaseLap();
  EXPECT_EQ(car.currentLap, 1);
  EXPECT_TRUE(car.waypointsInCurrentLap.empty());
  EXPECT_EQ(car.currentWaypoint, 1) << "a lap does not move the current waypoint";
  car.AddWaypointForLap(2);
  car.ClearLapState();
  EXPECT_EQ(car.currentLap, 0);
  EXPECT_EQ(car.currentWaypoint, 0);
  EXPECT_TRUE(car.waypointsInCurrentLap.empty());
  EXPECT_EQ(car.car, &hydra) << "the catalog's record, only read";
}

}  // namespace
