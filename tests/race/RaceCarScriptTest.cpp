// A car's tracker counting waypoints and laps from trigger entries, its finish reports, and the
// distance that ranks it between waypoints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/physics/BoxCollider.h"
#include "race/RaceCarScript.h"
#include "race/support/RaceParts.h"
#include "support/HeadlessWorld.h"

namespace game {
namespace {

using engine::SceneObject;
using testing::RaceParts;

// A track of ten waypoints and one car with its tracker, after the tracker's first run.
class Tracker : public ::testing::Test {
 protected:
  // The waypoints stand 20 m apart along z, so Waypoint k is at (0, 1, 20k); the distance test
  // relies on these positions. They must exist before the frame below, because the tracker
  // collects them on its first run.
  void SetUp() override {
    SceneObject* container = SceneObject::Create("Waypoints Container");
    for (int k = 0; k < kWaypoints; ++k) {
      SceneObject* wp = SceneObject::Create("Waypoint " + std::to_string(k), container);
      wp->SetTag("waypoint");
      wp->transform().SetPosition({0, 1, 20.f * static_cast<float>(k)});
      auto* box = wp->AddComponent<engine::BoxCollider>();
      box->SetIsTrigger(true);
      gates.push_back(box);
    }
    SceneObject* other = SceneObject::Create("Waypoint 3");  // a same-named trigger with another tag
    other->SetTag("Untagged");
    untagged = other->AddComponent<engine::BoxCollider>();
    parts.race->totalLaps = 2;
    car = &parts.AddCar(true);
    script = car->thisCarObject->AddComponent<RaceCarScript>();
    script->thisCar = car;
    w.Frames(1);
    script->raceManager = parts.race;  // the controller's object stays inactive in these tests
  }
  // Hands the trigger entry straight to the world without moving the car, so a test can cross
  // waypoints in whatever order it likes and set the car's position separately.
  void Cross(int number) {
    w.engine.world().DispatchTriggerEntered(*car->thisCarObject, *gates[static_cast<std::size_t>(number)]);
  }
  // Expects waypoint 0 to be counted already. Crosses 1 to 9 and then 0, which closes this lap and
  // opens the next, so calls can follow one another directly.
  void Lap() {
    for (int k = 1; k < kWaypoints; ++k) Cross(k);
    Cross(0);
  }

  static constexpr int kWaypoints = 10;
  testing_support::HeadlessWorld w;
  RaceParts parts;
  // Indexed by waypoint number: gates[k] is the trigger of Waypoint k. The pointers are not owned
  // here.
  std::vector<engine::BoxCollider*> gates;
  engine::BoxCollider* untagged = nullptr;
  RaceEntrant* car = nullptr;
  RaceCarScript* script = nullptr;
};

TEST_F(Tracker, FindsTheTracksWaypointsInOrderAtItsFirstRun) {
  ASSERT_EQ(script->waypoints.size(), static_cast<std::size_t>(kWaypoints));
  EXPECT_EQ(script->waypoints[7]->name(), "Waypoint 7");
  // With -1 the next number in sequence is 0, so a car has to start at waypoint 0.
  EXPECT_EQ(script->lastWaypoint, -1);
  EXPECT_TRUE(script->IsTaskRunning("UpdateWaypointDistance"));
}

TEST_F(Tracker, CountsOnlyTheNextWaypointOrWaypointZero) {
  Cross(1);
  EXPECT_EQ(script->lastWaypoint, -1) << "the first waypoint it can count is 0";
  Cross(0);
  Cross(1);
  Cross(2);
  Cross(3);
  Cross(5);  // out of sequence: ignored
  EXPECT_EQ(script->lastWaypoint, 3);
  // Ignored crossings leave no trace: neither the early 1 nor the 5 after 3 is in the list.
  EXPECT_EQ(car->waypointsInCurrentLap, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(car->currentWaypoint, 3);
  w.engine.world().DispatchTriggerEntered(*car->thisCarObject, *untagged);
  EXPECT_EQ(script->lastWaypoint, 3) << "a trigger with another tag";
}

TEST_F(Tracker, WaypointZeroMidLapIsAcceptedButCountsNoLap) {
  Cross(0);
  Cross(1);
  Cross(2);
  Cross(0);
  EXPECT_TRUE(w.log.Has("Waypoint already exists"));
  EXPECT_EQ(script->lastWaypoint, 0);
  EXPECT_EQ(car->currentLap, 0);
  // The repeated 0 moves the sequence back but is not added again, and the waypoints already
  // recorded stay.
  EXPECT_EQ(car->waypointsInCurrentLap, (std::vector<int>{0, 1, 2}));
  Cross(1);
  EXPECT_EQ(script->lastWaypoint, 1) << "then waypoint 1 is next again";
}

TEST_F(Tracker, AMissedWaypointSpoilsTheLap) {
  Cross(0);
  // After 5 the tracker waits for 6, so 7, 8 and 9 are ignored too. The closing 0 then finds a lap
  // with only 0 to 5 in it.
  for (int k = 1; k < kWaypoints; ++k)
    if (k != 6) Cross(k);
  Cross(0);
  EXPECT_EQ(car->currentLap, 0);
}

TEST_F(Tracker, CompletesLapsAndReportsTheFinishOnEveryLaterWaypoint) {
  // The first crossing only opens lap one; with totalLaps at 2, the finish comes at the end of the
  // second Lap().
  Cross(0);
  Lap();
  EXPECT_EQ(car->currentLap, 1);
  EXPECT_EQ(car->waypointsInCurrentLap, (std::vector<int>{0})) << "the new lap starts with waypoint 0";
  EXPECT_TRUE(parts.hud->calls.empty());
  Lap();
  EXPECT_EQ(parts.race->raceWinners, std::vector<RaceEntrant*>{car});
  ASSERT_EQ(parts.hud->calls.size(), 1u);
  // The finish cleared the lap state; a further waypoint is not a second finish.
  Cross(1);
  EXPECT_EQ(parts.race->raceWinners.size(), 1u);
  EXPECT_EQ(parts.hud->calls.size(), 1u);
}

TEST_F(Tracker, WithOneLapTheSecondCrossingOfTheLineFinishes) {
  parts.race->totalLaps = 1;
  RaceEntrant& rival = parts.AddCar(false, 1);
  auto* rivalScript = rival.thisCarObject->AddComponent<RaceCarScript>();
  rivalScript->thisCar = &rival;
  // Gives the rival's tracker its first run, as SetUp did for the player's, before the race is
  // assigned to it.
  w.Frames(1);
  rivalScript->raceManager = parts.race;
  Cross(0);
  EXPECT_TRUE(parts.race->raceWinners.empty());
  // An opponent that has finished keeps reporting on each accepted waypoint; it counts once.
  for (int k = 0; k < kWaypoints; ++k)
    w.engine.world().DispatchTriggerEntered(*rival.thisCarObject, *gates[static_cast<std::size_t>(k)]);
  // The rival's second crossing of 0 ends its only lap; the entry at 1 after it is accepted and
  // reports again, yet the winners list still holds it once.
  w.engine.world().DispatchTriggerEntered(*rival.thisCarObject, *gates[0]);
  w.engine.world().DispatchTriggerEntered(*rival.thisCarObject, *gates[1]);
  EXPECT_EQ(parts.race->raceWinners, std::vector<RaceEntrant*>{&rival});
  Lap();
  EXPECT_EQ(parts.race->raceWinners, (std::vector<RaceEntrant*>{&rival, car}));
  EXPECT_EQ(parts.race->myCarEndPosition, 2);
}

TEST_F(Tracker, MeasuresTheDistanceFromTheWaypointBehindFourTimesASecond) {
  // Measured from Waypoint 1 at z = 20, the car is 3 m aside and 4 m on, so the distance is 5.
  // With waypoint 2 counted last, the reference is the one before it.
  car->thisCarObject->transform().SetPosition({3, 1, 24});
  w.RunFor(0.3f);
  EXPECT_EQ(car->distanceToPreviousWaypoint, 0.f) << "at waypoint 0 the distance is not refreshed";
  Cross(0);
  Cross(1);
  Cross(2);
  w.RunFor(0.3f);
  EXPECT_FLOAT_EQ(car->distanceToPreviousWaypoint, 5.f) << "from Waypoint 1 at (0, 1, 20)";
  car->thisCarObject->transform().SetPosition({0, 1, 50});
  // Refreshes come every 0.25 s. About 0.6 s have run when the car moves, so 0.1 s more falls
  // short of the one near 0.75 s, and the next 0.2 s passes it: 50 - 20 = 30.
  w.RunFor(0.1f);
  EXPECT_FLOAT_EQ(car->distanceToPreviousWaypoint, 5.f) << "not yet refreshed";
  w.RunFor(0.2f);
  EXPECT_FLOAT_EQ(car->distanceToPreviousWaypoint, 30.f);
}

struct NameCase {
  const char* name;
  bool reads;
  int number;
};

// What remains once every "Waypoint" is taken out must be a number, spaces around it allowed:
// "WaypointWaypoint 4" leaves 4, while "Gate 2" keeps its other word and fails.
TEST(WaypointNames, ReadTheNumberWithTheWordRemoved) {
  for (NameCase c :
       {NameCase{"Waypoint 7", true, 7}, NameCase{"Waypoint 12", true, 12}, NameCase{"Waypoint  3 ", true, 3},
        NameCase{"WaypointWaypoint 4", true, 4}, NameCase{"Waypoint", false, 0},
        NameCase{"Waypoint x", false, 0}, NameCase{"Gate 2", false, 0}}) {
    std::int32_t n = -1;
    EXPECT_EQ(RaceCarScript::WaypointNumber(c.name, n), c.reads) << c.name;
    // The number is compared only for names that read; for the others the table's 0 is a filler.
    if (c.reads) {
      EXPECT_EQ(n, c.number) << c.name;
    }
  }
}

}  // namespace
}  // namespace game
