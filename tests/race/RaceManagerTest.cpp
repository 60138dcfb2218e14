// RaceManager's rules one at a time: the opponent table, car settings from ratings, the finish
// and its panels, the standings, the touch regions, the reset, the cameras and the nitro push.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GAME.h"
#include "data/GameData.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/store/Prefs.h"
#include "race/support/RaceParts.h"
#include "support/HeadlessWorld.h"
#include "support/PhysicsTestWorld.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;
using testing::RaceParts;
using testing_support::HeadlessWorld;

// ---- opponent table ----

struct PoolCase {
  // Written to the race before the opponents are chosen; it selects the row.
  int difficulty;
  // Expected catalog ids. Whole vectors are compared, so a missing, extra or reordered opponent
  // fails the case.
  std::vector<int> ids;
};

class OpponentPool : public ::testing::TestWithParam<PoolCase> {};

TEST_P(OpponentPool, HoldsTheCatalogRecordsOfItsRowInOrder) {
  HeadlessWorld w;
  // The catalog has to exist before the opponents are chosen, because the records are compared by
  // address with those that GameData::instance hands out.
  SceneObject::Create("GameData")->AddComponent<GameData>();
  RaceParts parts;
  parts.race->difficulty = GetParam().difficulty;
  parts.race->CreateCarsAccordingToDifficulty();
  std::vector<int> ids;
  for (const Car* car : parts.race->allAICars) {
    ids.push_back(car->id);
    EXPECT_EQ(car, GameData::instance->GetCarById(car->id)) << "the catalog record, not a copy";
  }
  EXPECT_EQ(ids, GetParam().ids);
}

// A row need not be sorted or start at car 0: difficulty 2 gives {1, 2, 0}. Difficulties 21 and -1
// give the same six cars, ids 0 to 5.
INSTANTIATE_TEST_SUITE_P(Rows, OpponentPool,
                         ::testing::Values(PoolCase{0, {0, 1}}, PoolCase{1, {1}}, PoolCase{2, {1, 2, 0}},
                                           PoolCase{6, {1, 2, 3, 4}}, PoolCase{14, {7, 8, 9}},
                                           PoolCase{15, {3, 4, 5, 6, 7, 8, 9}}, PoolCase{20, {8, 9}},
                                           PoolCase{21, {0, 1, 2, 3, 4, 5}},
                                           PoolCase{-1, {0, 1, 2, 3, 4, 5}}));

// ---- car settings ----

struct ValuesCase {
  const char* name;
  bool player;
  // Ratings put into the car's record before the settings are worked out.
  float topSpeed, nitro, handling, brakes;
  // Settings expected afterwards. The first four are read from the controller, nitroPower from the
  // race.
  float steering, brakeTorque, maxSpeed, engineTorque, nitroPower;
};

class CarValues : public ::testing::TestWithParam<ValuesCase> {};

// For the player each rating is divided by ten and then scaled: steering by 70, brake torque by
// 8000, top speed by 500, engine torque by 10000, nitro by 100. Car0 with handling 5 gets 5 / 10 *
// 70 = 35 and with top speed 6 gets 300 and 6000. The comparisons are exact, so another order of
// the arithmetic can fail through rounding alone.
TEST_P(CarValues, ComeFromTheRatingsDividedByTenFirst) {
  const ValuesCase& c = GetParam();
  HeadlessWorld w;
  RaceParts parts;
  RaceEntrant& car = parts.AddCar(c.player);
  // The newest record belongs to the car just added, so the ratings written here are the ones
  // ApplyCarValues reads for it.
  Car& model = parts.records.back();
  model.topSpeed = c.topSpeed;
  model.nitro = c.nitro;
  model.handling = c.handling;
  model.brakes = c.brakes;
  auto& controller = RaceParts::ControllerOf(car);
  // Both start at the opposite of what an opponent ends with, so the checks below tell a value
  // that was changed from one left alone.
  controller.speedSensitiveSteering = false;
  controller.driveType = vehicle::CarController::DriveType::RearWheels;
  parts.race->ApplyCarValues(controller, car);
  EXPECT_EQ(controller.baseSteeringAngle, c.steering);
  EXPECT_EQ(controller.brakeTorque, c.brakeTorque);
  EXPECT_EQ(controller.maxSpeed, c.maxSpeed);
  EXPECT_EQ(controller.engineTorque, c.engineTorque);
  // The nitro power is kept once for the whole race, not per car. An opponent must leave it at 1,
  // or it would replace the player's push.
  EXPECT_EQ(parts.race->currentNitroPower, c.nitroPower);
  // Opponents steer with speed and drive the front wheels; the player's car keeps its own.
  EXPECT_EQ(controller.speedSensitiveSteering, !c.player);
  EXPECT_EQ(controller.driveType, c.player ? vehicle::CarController::DriveType::RearWheels
                                           : vehicle::CarController::DriveType::FrontWheels);
  EXPECT_EQ(w.log.Count("AI Car Steering"), c.player ? 0 : 1);
}

// Opponent9 has the ratings of Car9 and shares its 900 and 18000, but steers by 63 instead of 98
// and brakes with 7200 instead of 14400.
INSTANTIATE_TEST_SUITE_P(
    Cars, CarValues,
    ::testing::Values(ValuesCase{"Car0", true, 6, 0, 5, 5, 35, 4000, 300, 6000, 0},
                      ValuesCase{"Car9", true, 18, 18, 14, 18, 98, 14400, 900, 18000, 180},
                      // 3 / 10 * 100 in single precision is 30.000002.
                      ValuesCase{"Car3Nitro", true, 10, 3, 7, 10, 49, 8000, 500, 10000, 3.f / 10.f * 100.f},
                      // An opponent: fixed steering and brakes, the nitro power left at 1.
                      ValuesCase{"Opponent9", false, 18, 18, 14, 18, 63, 7200, 900, 18000, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The Car3Nitro row repeats the expression and so cannot show what it amounts to. This pins the
// number itself, whose digits the nitro log check further down also expects.
TEST(CarValues, ThreeTenthsOfAHundredIsThePushOfNitroRatingThree) {
  EXPECT_EQ(3.f / 10.f * 100.f, 30.000002f);
}

// ---- the finish ----

TEST(RaceComplete, ThePlayerFirstOpensTheWinPanelOnceAndClearsItsLapState) {
  HeadlessWorld w;
  RaceParts parts;
  RaceEntrant& player = parts.AddCar(true);
  RaceEntrant& other = parts.AddCar(false);
  // The opponent gets a lap state worth losing, so a finish that cleared every car would be
  // noticed.
  other.currentLap = 1;
  other.currentWaypoint = 7;
  other.waypointsInCurrentLap = {0, 1, 2, 3, 4, 5, 6, 7};
  player.currentLap = 2;
  parts.race->RaceComplete(player);
  // The second call must add neither a panel nor a winner: the counts below are still one.
  parts.race->RaceComplete(player);  // a further waypoint after the finish
  ASSERT_EQ(parts.hud->calls.size(), 1u);
  EXPECT_EQ(parts.hud->calls[0].panel, "won");
  EXPECT_EQ(parts.race->raceWinners, std::vector<RaceEntrant*>{&player});
  // A win leaves the end position at 0. Behind other cars it counts from one: 2 after one
  // finisher, 3 after two.
  EXPECT_EQ(parts.race->myCarEndPosition, 0);
  EXPECT_FALSE(RaceParts::ControllerOf(player).inputEnabled);
  EXPECT_TRUE(RaceParts::ControllerOf(other).inputEnabled) << "only the finishing car stops";
  EXPECT_EQ(player.currentLap, 0);
  EXPECT_EQ(player.currentWaypoint, 0);
  EXPECT_TRUE(player.waypointsInCurrentLap.empty());
  EXPECT_EQ(other.currentLap, 1) << "the opponent still racing keeps its count";
  EXPECT_EQ(other.currentWaypoint, 7);
  EXPECT_EQ(other.waypointsInCurrentLap.size(), 8u);
}

// Laps count from the release; the won race on the race display's clock, which counts the start
// lights too, so the best time matches the time the win panel showed. Both reach the store at the
// finish, in the career's one change.
TEST(BestTimes, LapsAreTimedFromTheReleaseAndTheWinOnTheDisplaysClock) {
  HeadlessWorld w;
  SceneObject::Create("GameData")->AddComponent<GameData>();
  SceneObject::Create("GAME")->AddComponent<game::GAME>();
  RaceParts parts;
  RaceEntrant& player = parts.AddCar(true);
  RaceEntrant& other = parts.AddCar(false);
  RaceManager& race = *parts.race;
  // The level number ends the store's keys, hence the Level3 in the names below.
  race.levelID = 3;
  // Sixty frames make a second, so these 30 put the display's clock about 500 ms ahead of the one
  // that starts at the release.
  w.Frames(30);
  race.LapCompleted(player);  // before the lights go out nothing is timed
  // Lap timing starts here: 60 frames later raceMilliseconds reads about 1000.
  race.EnableAllCars();
  w.Frames(60);
  const int firstLap = race.raceMilliseconds();
  EXPECT_NEAR(firstLap, 1000, 40);
  race.LapCompleted(other);  // an opponent's lap is not the player's best
  race.LapCompleted(player);
  // The player's laps take 60, 90 and 30 frames, about 1000, 1500 and 500 ms. The best is
  // therefore set by the first, kept through the second and replaced by the third.
  w.Frames(90);
  const int second = race.raceMilliseconds();
  race.LapCompleted(player);  // a slower lap keeps the best
  w.Frames(30);
  race.LapCompleted(player);  // a faster one replaces it
  // A lap is the difference of two readings of the race clock. Taking both right at the lap calls,
  // with no frame between, allows an exact comparison with the stored time.
  const int fastest = race.raceMilliseconds() - second;
  EXPECT_FALSE(engine::Prefs::HasKey("Best_LapMs_Level3")) << "nothing is kept before the finish";
  race.RaceComplete(player);
  EXPECT_EQ(race.result().lapMs, fastest);
  EXPECT_EQ(engine::Prefs::GetInt("Best_LapMs_Level3"), fastest);
  // By now 180 frames have passed since the release, about 3000 ms, so the race time is near 3500.
  EXPECT_NEAR(race.result().raceMs, race.raceMilliseconds() + 500, 40);  // the 30 frames before GO
  EXPECT_EQ(race.result().raceMs, race.raceTimeMilliseconds());
  EXPECT_EQ(engine::Prefs::GetInt("Best_RaceMs_Level3"), race.result().raceMs);
  EXPECT_TRUE(race.result().newBestRace && race.result().newBestLap);
}

TEST(RaceComplete, TwoOpponentsAheadGiveThirdPlaceAndTheLostPanelAfterTheReset) {
  HeadlessWorld w;
  RaceParts parts;
  RaceEntrant& player = parts.AddCar(true);
  RaceEntrant& a = parts.AddCar(false);
  RaceEntrant& b = parts.AddCar(false);
  // The cars finish in the order b, a, against their spawning order, so the list of winners has to
  // follow the finishes and not the grid.
  parts.race->RaceComplete(b);
  EXPECT_TRUE(parts.hud->calls.empty()) << "an opponent's finish opens no panel";
  EXPECT_FALSE(RaceParts::ControllerOf(b).inputEnabled);
  parts.race->RaceComplete(a);
  // A car already home is not entered again; a second entry for b would make the player fourth.
  parts.race->RaceComplete(b);
  // Without a lap and a waypoint to clear, the panel's note that the lap states were cleared would
  // prove nothing.
  player.currentLap = 2;
  player.waypointsInCurrentLap = {0};
  parts.race->RaceComplete(player);
  EXPECT_EQ(parts.race->raceWinners, (std::vector<RaceEntrant*>{&b, &a, &player}));
  EXPECT_EQ(parts.race->myCarEndPosition, 3);
  ASSERT_EQ(parts.hud->calls.size(), 1u);
  EXPECT_EQ(parts.hud->calls[0].panel, "lost");
  EXPECT_EQ(parts.hud->calls[0].endPosition, 3) << "the place is set before the panel opens";
  EXPECT_TRUE(parts.hud->calls[0].lapStatesCleared) << "and the lap states already cleared";
}

// The player's finish clears the lap state of the cars home by then only: an opponent still
// racing that lost its count started its laps again and, on LEVEL 50, finished about 500 s into
// a 250 s race.
TEST(RaceComplete, ThePlayersFinishLeavesTheCountOfOpponentsStillRacing) {
  HeadlessWorld w;
  RaceParts parts;
  RaceEntrant& player = parts.AddCar(true);
  RaceEntrant& ahead = parts.AddCar(false);
  RaceEntrant& racing = parts.AddCar(false);
  ahead.currentLap = 5;
  ahead.waypointsInCurrentLap = {0};
  parts.race->RaceComplete(ahead);
  // This car never goes through RaceComplete, so it is not among the winners when the player
  // finishes. That is what sets it apart from the car ahead, and why lap 4 and its seven waypoints
  // must survive.
  racing.currentLap = 4;
  racing.currentWaypoint = 6;
  racing.waypointsInCurrentLap = {0, 1, 2, 3, 4, 5, 6};
  player.currentLap = 5;
  player.waypointsInCurrentLap = {0};
  parts.race->RaceComplete(player);
  EXPECT_EQ(parts.race->myCarEndPosition, 2);
  // Being home is what counts here, not being the player: the opponent that finished first is
  // cleared as well.
  for (const RaceEntrant* home : {&player, &ahead}) {
    EXPECT_EQ(home->currentLap, 0);
    EXPECT_TRUE(home->waypointsInCurrentLap.empty());
  }
  EXPECT_EQ(racing.currentLap, 4) << "an opponent still racing keeps its laps";
  EXPECT_EQ(racing.currentWaypoint, 6);
  EXPECT_EQ(racing.waypointsInCurrentLap.size(), 7u);
  parts.race->ResetAllCars();  // leaving the race clears every car
  EXPECT_EQ(racing.currentLap, 0);
  EXPECT_TRUE(racing.waypointsInCurrentLap.empty());
}

TEST(RaceManager, ResetAllCarsClearsOnlyTheLapState) {
  HeadlessWorld w;
  RaceParts parts;
  RaceEntrant& player = parts.AddCar(true);
  player.currentLap = 1;
  player.currentWaypoint = 3;
  player.waypointsInCurrentLap = {0, 1, 2, 3};
  // The distance and the list of winners lie outside the lap state. Both get a value here, so a
  // reset that went too far would show.
  player.distanceToPreviousWaypoint = 12.f;
  parts.race->raceWinners.push_back(&player);
  parts.race->ResetAllCars();
  EXPECT_EQ(player.currentLap, 0);
  EXPECT_EQ(player.currentWaypoint, 0);
  EXPECT_TRUE(player.waypointsInCurrentLap.empty());
  EXPECT_EQ(player.distanceToPreviousWaypoint, 12.f);
  EXPECT_EQ(parts.race->raceWinners.size(), 1u);
}

TEST(RaceManager, EnableAllCarsSwitchesEveryControllerOn) {
  HeadlessWorld w;
  RaceParts parts;
  RaceEntrant& player = parts.AddCar(true);
  RaceEntrant& other = parts.AddCar(false);
  // The controllers of these parts start with input on, so they are switched off first; otherwise
  // the test would pass without EnableAllCars doing anything.
  RaceParts::ControllerOf(player).inputEnabled = false;
  RaceParts::ControllerOf(other).inputEnabled = false;
  parts.race->EnableAllCars();
  EXPECT_TRUE(RaceParts::ControllerOf(player).inputEnabled);
  EXPECT_TRUE(RaceParts::ControllerOf(other).inputEnabled);
  EXPECT_EQ(parts.race->phase(), game::RacePhase::Racing);
}

// ---- standings ----

struct Standing {
  // The second number is how many waypoints the lap record holds, not the index of one.
  int lap, waypoints;
  float distance;
};
struct StandingsCase {
  const char* name;
  Standing player, first, second;  // the spawning order: player, then two opponents
  std::vector<int> order;          // spawning indices in standings order
  // The player's place counted from one. In the order {1, 0, 2} spawning index 0 stands second, so
  // the place is 2.
  int position;
};

class Standings : public ::testing::TestWithParam<StandingsCase> {};

// The later lap wins, then the longer lap record, then the larger distance from the previous
// waypoint. A car on lap 1 with one waypoint therefore beats the player on lap 0 with nine and a
// distance of 50.
TEST_P(Standings, RankByLapThenWaypointsThenDistanceKeepingTies) {
  const StandingsCase& c = GetParam();
  HeadlessWorld w;
  RaceParts parts;
  // UpdatePositions reorders raceCars, so the spawning order is remembered here. The calls in a
  // braced list run from left to right, which makes the player index 0.
  std::vector<RaceEntrant*> spawned = {&parts.AddCar(true), &parts.AddCar(false, 1), &parts.AddCar(false, 2)};
  const Standing* s[] = {&c.player, &c.first, &c.second};
  for (int k = 0; k < 3; ++k) {
    spawned[static_cast<std::size_t>(k)]->currentLap = s[k]->lap;
    // Ranking looks at the length of the record, so zeros will do for its entries. The race has no
    // waypoint objects in this test, and the order rests on the distances set by hand.
    spawned[static_cast<std::size_t>(k)]->waypointsInCurrentLap.assign(
        static_cast<std::size_t>(s[k]->waypoints), 0);
    spawned[static_cast<std::size_t>(k)]->distanceToPreviousWaypoint = s[k]->distance;
  }
  parts.race->UpdatePositions();
  std::vector<int> order;
  // Turns the sorted pointers back into spawning indices, so a failed case prints readable
  // numbers.
  for (RaceEntrant* car : parts.race->raceCars)
    order.push_back(static_cast<int>(std::find(spawned.begin(), spawned.end(), car) - spawned.begin()));
  EXPECT_EQ(order, c.order);
  EXPECT_EQ(parts.race->currentPosition, c.position);
}

// MoreWaypoints sets counts of 3, 4 and 5 against distances of 40, 1 and 0: the counts decide,
// giving {2, 1, 0}. In the last case both opponents stand at 20 and stay in spawning order, ahead
// of the player at 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, Standings,
    ::testing::Values(StandingsCase{"AllEqualPlayerFirst", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 2}, 1},
                      StandingsCase{"LaterLapFirst", {0, 9, 50}, {1, 1, 0}, {0, 2, 0}, {1, 0, 2}, 2},
                      StandingsCase{"MoreWaypoints", {1, 3, 40}, {1, 4, 1}, {1, 5, 0}, {2, 1, 0}, 3},
                      StandingsCase{"LargerDistance", {0, 4, 10}, {0, 4, 30}, {0, 4, 20}, {1, 2, 0}, 3},
                      StandingsCase{
                          "EqualDistanceKeepsOrder", {0, 4, 10}, {0, 4, 20}, {0, 4, 20}, {1, 2, 0}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Ties are settled by the order the last refresh left in raceCars, not by the spawning order. The
// player spawned first but fell behind, and drawing level does not give the place back; without
// this, level cars could swap places from one refresh to the next.
TEST(Standings, TiesKeepThePreviousRefreshsOrder) {
  HeadlessWorld w;
  RaceParts parts;
  RaceEntrant& player = parts.AddCar(true);
  RaceEntrant& other = parts.AddCar(false);
  other.waypointsInCurrentLap = {0, 1};
  parts.race->UpdatePositions();
  EXPECT_EQ(parts.race->currentPosition, 2);
  player.waypointsInCurrentLap = {0, 1};  // level again: the last order stands
  parts.race->UpdatePositions();
  EXPECT_EQ(parts.race->raceCars[0], &other);
  EXPECT_EQ(parts.race->currentPosition, 2);
}

// A straight of three waypoints, the grid on the stretch from the last back to waypoint 0:
// with the waypoint counts level, the car further along its stretch ranks first.
struct RouteCase {
  const char* name;
  int waypoints;                // counted by every car in this lap
  float player, first, second;  // positions along the straight (z)
  // The player's expected place, counted from one.
  int position;
};

class StandingsAlongTheRoute : public ::testing::TestWithParam<RouteCase> {};

// A car that has counted n waypoints this lap is on the stretch leading to waypoint n. With none
// counted that stretch runs from the last waypoint at z -60 to waypoint 0 at z 0, so a car at -10
// leads one at -20, although it is farther from the waypoint behind it.
TEST_P(StandingsAlongTheRoute, OrderCarsWithLevelCountsByHowFarTheyAreAlongTheirStretch) {
  const RouteCase& c = GetParam();
  HeadlessWorld w;
  RaceParts parts;
  for (float z : {0.f, 50.f, -60.f}) {  // waypoints 0, 1, 2
    SceneObject* wp = SceneObject::Create("Waypoint");
    // The waypoints stand at x 3 and the cars at x -4, 0 and 4, so no car drives exactly on the
    // line between them.
    wp->transform().SetPosition({3.f, 0.f, z});
    parts.race->waypoints.emplace_back(wp);
  }
  RaceEntrant* cars[] = {&parts.AddCar(true), &parts.AddCar(false, 1), &parts.AddCar(false, 2)};
  const float at[] = {c.player, c.first, c.second};
  for (int k = 0; k < 3; ++k) {
    cars[k]->thisCarObject->transform().SetPosition({k * 4.f - 4.f, 0.f, at[k]});  // side by side
    // Every car records the same waypoints and stays on lap 0, which leaves only the place along
    // the stretch to decide.
    for (int n = 0; n < c.waypoints; ++n) cars[k]->AddWaypointForLap(n);
  }
  parts.race->UpdatePositions();
  EXPECT_EQ(parts.race->currentPosition, c.position);
}

// In the overshoot case the player at z 70 has passed waypoint 1 at z 50 without counting it. It
// ranks as if at 50, the end of its stretch, which still beats the opponent at 45.
INSTANTIATE_TEST_SUITE_P(Cases, StandingsAlongTheRoute,
                         ::testing::Values(RouteCase{"OnTheGridCarsAheadCount", 0, -20.f, -10.f, -30.f, 2},
                                           RouteCase{"OnTheGridAtTheBack", 0, -40.f, -10.f, -30.f, 3},
                                           RouteCase{"OnTheGridOnPole", 0, -5.f, -10.f, -30.f, 1},
                                           RouteCase{"PastWaypointZero", 1, 30.f, 40.f, 10.f, 2},
                                           RouteCase{"AnUncountedWaypointOvershotRanksAtItsStretchsEnd", 1,
                                                     70.f, 45.f, 10.f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- touch regions ----

struct TouchCase {
  const char* name;
  bool held;
  float x, y;
  float gas, brake;  // expected; -1 keeps the value the inputs had
};

class TouchRegions : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchRegions, OnA1920By1080Screen) {
  const TouchCase& c = GetParam();
  HeadlessWorld w;
  RaceParts parts;
  RaceEntrant& player = parts.AddCar(true);
  // These are the borders in pixels: halfX is 960, the middle column, and halfY is 360, the top of
  // the bottom third and not half the height.
  parts.race->halfX = 1920 / 2;
  parts.race->halfY = 1080 / 3;
  auto& controller = RaceParts::ControllerOf(player);
  // Three different starting values that no touch produces, so an input left alone can be told
  // from one that was written.
  controller.gasInput = 0.5f;
  controller.brakeInput = 0.25f;
  controller.handbrakeInput = 0.75f;
  auto& in = w.engine.input();
  in.pointerDown = c.held;
  in.pointerPosition = {c.x, c.y};
  in.acceleration = {-0.4f, 0.f, -1.f};
  in.scriptControl = true;  // a script's tilt, as the virtual player's
  parts.race->Controls();
  EXPECT_EQ(controller.gasInput, c.gas < 0 ? 0.5f : c.gas);
  EXPECT_EQ(controller.brakeInput, c.brake < 0 ? 0.25f : c.brake);
  // The handbrake follows the pedals: it is released whenever gas and brake are written, and keeps
  // its 0.75 when they are kept.
  EXPECT_EQ(controller.handbrakeInput, c.gas < 0 ? 0.75f : 0.f);
  EXPECT_FLOAT_EQ(controller.steeringInput, vehicle::TiltToSteering(-0.4f, parts.race->controls.tilt))
      << "the accelerometer's x through the tilt response, in every case";
}

// The borders belong to neither pedal: x 961 is gas, 959 is brake and 960 changes nothing, and y
// 360 already lies outside the pedal area. A lifted finger clears everything even when its last
// position was over the gas.
INSTANTIATE_TEST_SUITE_P(Pixels, TouchRegions,
                         ::testing::Values(TouchCase{"Gas", true, 961, 100, 1, 0},
                                           TouchCase{"Brake", true, 959, 100, 0, 1},
                                           TouchCase{"MiddleColumnKeeps", true, 960, 100, -1, -1},
                                           TouchCase{"UpperAreaKeeps", true, 1500, 400, -1, -1},
                                           TouchCase{"TopOfTheBottomThirdKeeps", true, 1500, 360, -1, -1},
                                           TouchCase{"LiftedClearsAll", false, 1500, 100, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Heights 500 and 900 lie above the border at 360. A held touch there writes no pedal, so the gas
// from the first point stays at 1 until the pointer is up.
TEST(TouchRegions, SlidingUpFromGasKeepsGasUntilLifted) {
  HeadlessWorld w;
  RaceParts parts;
  RaceEntrant& player = parts.AddCar(true);
  parts.race->halfX = 960;
  parts.race->halfY = 360;
  auto& in = w.engine.input();
  auto& controller = RaceParts::ControllerOf(player);
  in.pointerDown = true;
  for (engine::Vector2 p : {engine::Vector2{1500, 100}, {1500, 500}, {1500, 900}}) {
    in.pointerPosition = p;
    parts.race->Controls();
    EXPECT_EQ(controller.gasInput, 1.f);
  }
  in.pointerDown = false;
  parts.race->Controls();
  EXPECT_EQ(controller.gasInput, 0.f);
}

// ---- cameras ----

TEST(Cameras, FourPressesGivePresetsOneTwoZeroOne) {
  HeadlessWorld w;
  RaceParts parts;
  auto* chase = SceneObject::Create("ChaseCamera")->AddComponent<vehicle::ChaseCamera>();
  parts.race->chaseCamera = chase;
  // The default is preset 0, the starting point from which the presses below count.
  parts.race->SetDefaultCamera();
  EXPECT_EQ(chase->distance, 3.3f);
  EXPECT_EQ(chase->height, 1.25f);
  struct Preset {
    int index;
    float distance, height;
  };
  // Each press moves one preset on, and after preset 2 comes 0. The fourth press shows that the
  // cycle carries on after the wrap.
  for (Preset p :
       {Preset{1, 1.6f, 0.9f}, Preset{2, 5.f, 3.f}, Preset{0, 3.3f, 1.25f}, Preset{1, 1.6f, 0.9f}}) {
    parts.race->ChangeCamera();
    EXPECT_EQ(parts.race->currentCamera, p.index);
    EXPECT_EQ(chase->distance, p.distance);
    EXPECT_EQ(chase->height, p.height);
  }
}

// ---- reset ----

class CarReset : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject* container = SceneObject::Create("Waypoints Container");
    for (int k = 0; k < 10; ++k) {
      SceneObject* wp = SceneObject::Create("Waypoint " + std::to_string(k), container);
      // Waypoint k stands at (10k, 1, k * k), a bend and not a line. Every stretch has its own
      // direction, so a car facing along the wrong one can be told apart.
      wp->transform().SetPosition({10.f * static_cast<float>(k), 1.f, static_cast<float>(k * k)});
      parts.race->waypoints.emplace_back(wp);
    }
    // A slab of road whose top is at height 0, under the car's place.
    SceneObject* road = SceneObject::Create("Road");
    road->transform().SetPosition({0, -0.5f, 0});
    // The slab reaches 15 units from the origin in x and z. The car's place at (-5, 0.5, -5) is
    // over it, while a car at x 40 has no road beneath.
    road->AddComponent<engine::BoxCollider>()->SetSize({30, 1, 30});
    player = &parts.AddCar(true);
    player->thisCarObject->transform().SetPosition({-5, 0.5f, -5});
  }
  // Looks the waypoint up by name on every call and uses the result unchecked, so k must name one
  // that still exists.
  Vector3 At(int k) const {
    return SceneObject::Find("Waypoint " + std::to_string(k))->transform().position();
  }
  Vector3 carPosition() const { return player->thisCarObject->transform().position(); }
  Vector3 carForward() const { return player->thisCarObject->transform().forward(); }

  // Members are built in this order and destroyed in reverse, so the world is there before the
  // race's objects are made and outlives them. Keep it first.
  testing_support::PhysicsTestWorld w;
  RaceParts parts;
  RaceEntrant* player = nullptr;
};

TEST_F(CarReset, PutsTheCarThreeUnitsAboveItsWaypointFacingTheNext) {
  // Waypoint 4 has an ordinary successor; 9 is the last, whose next is waypoint 0.
  for (int k : {4, 9}) {
    player->currentWaypoint = k;
    parts.race->ResetCar();
    // For waypoint 4 at (40, 1, 16) the car lands at (40, 4, 16).
    EXPECT_EQ(carPosition(), At(k) + Vector3(0, 3, 0));
    Vector3 to = (At(k == 9 ? 0 : k + 1) - At(k)).Normalized();
    // A dot product above 0.99 allows about 8 degrees between the two directions.
    EXPECT_GT(Vector3::Dot(to, carForward()), 0.99f) << "waypoint " << k;
    EXPECT_EQ(player->currentWaypoint, k) << "the lap state stays";
  }
}

// Before the first waypoint a car on the road is lifted where it stands, and faces along the
// route whichever way it faced: towards waypoint 0, or along the route once level with it.
TEST_F(CarReset, AtWaypointZeroTheCarIsLiftedWhereItStandsFacingAlongTheRoute) {
  struct Place {
    Vector3 position;
    Vector3 facing;  // along the route afterwards
  };
  // From (-5, 0.5, -5) the way to waypoint 0 is the diagonal (1, 0, 1). At x 3 the car is already
  // past that waypoint, so it faces along the stretch to waypoint 1, which runs as (10, 0, 1).
  for (float yaw : {0.f, 90.f, 180.f, 250.f})
    for (Place p : {Place{{-5, 0.5f, -5}, (At(0) - Vector3(-5, 1, -5)).Normalized()},
                    Place{{3, 0.5f, 0}, Vector3(1, 0, 0.1f).Normalized()}}) {
      player->thisCarObject->transform().SetPosition(p.position);
      player->thisCarObject->transform().SetEulerAngles({0, yaw, 0});
      player->currentWaypoint = 0;
      parts.race->ResetCar();
      // Only the height changes: the first place becomes (-5, 3.5, -5).
      EXPECT_EQ(carPosition(), p.position + Vector3(0, 3, 0));
      Vector3 flat = Vector3(p.facing.x, 0, p.facing.z).Normalized();
      EXPECT_GT(Vector3::Dot(flat, carForward()), 0.99f) << "facing " << yaw << " at " << p.position.x;
      EXPECT_GT(player->thisCarObject->transform().up().y, 0.99f);
    }
}

// Lifted where it stands, such a car would fall back where it cannot get out of.
TEST_F(CarReset, AtWaypointZeroACarOffTheRoadBelowItOrOverturnedGoesToTheStartLine) {
  struct Lost {
    Vector3 position;
    float roll;
  };
  // The first car is beside the slab, the next two are below it, and the last two are over the
  // road but on the roof and on one side. Each has to end at waypoint 0 plus three units, (0, 4,
  // 0).
  for (Lost lost : {Lost{{40, 0.5f, 0}, 0}, Lost{{-5, -4, -5}, 0}, Lost{{-5, -40, -5}, 0},
                    Lost{{-5, 0.8f, -5}, 180}, Lost{{-5, 0.8f, -5}, 90}}) {
    player->thisCarObject->transform().SetPosition(lost.position);
    // A yaw of 30 degrees is well off the way to waypoint 1, so the facing check passes only if
    // the reset turns the car.
    player->thisCarObject->transform().SetEulerAngles({0, 30, lost.roll});
    player->currentWaypoint = 0;
    parts.race->ResetCar();
    EXPECT_EQ(carPosition(), At(0) + Vector3(0, 3, 0))
        << lost.position.x << " " << lost.position.y << " roll " << lost.roll;
    EXPECT_GT(Vector3::Dot((At(1) - At(0)).Normalized(), carForward()), 0.99f);
    EXPECT_GT(player->thisCarObject->transform().up().y, 0.99f) << "on its wheels";
    EXPECT_EQ(player->currentWaypoint, 0);
  }
}

TEST_F(CarReset, AMissingWaypointLiftsTheCarWhereItStands) {
  SceneObject::Destroy(SceneObject::Find("Waypoint 6"));
  // A frame passes so that the waypoint is gone when the reset looks for it. The car does not move
  // meanwhile: the expected height of 3.5 is its 0.5 plus the lift of 3.
  w.Frames(1);
  player->currentWaypoint = 6;
  parts.race->ResetCar();
  EXPECT_EQ(carPosition(), Vector3(-5, 3.5f, -5));
}

// ---- nitro push ----

TEST(NitroPush, PushesThePlayersCarForwardOncePerStepWhileTheBoostRuns) {
  HeadlessWorld w;
  RaceParts parts;
  RaceEntrant& player = parts.AddCar(true);
  // Gives the car the body the push acts on. The test itself watches the log line, not the motion.
  player.thisCarObject->AddComponent<engine::RigidBody>();
  parts.race->currentNitroPower = 50.f;
  parts.race->NOS();
  EXPECT_FALSE(w.log.Has("Adding nitro power of 50")) << "no boost, no push";
  // The HUD's flag alone decides whether NOS pushes; the power was already 50 in the silent call
  // before.
  parts.hud->isNOSOn = true;
  parts.race->NOS();
  EXPECT_TRUE(w.log.Has("Adding nitro power of 50"));
  // The same expression as for nitro rating 3. The log has to print enough digits: six significant
  // ones would show just 30.
  parts.race->currentNitroPower = 3.f / 10.f * 100.f;
  parts.race->NOS();
  EXPECT_TRUE(w.log.Has("Adding nitro power of 30.000002"));
}

TEST(NitroPush, TheFlameIsThePlayersCarsChildNOS) {
  HeadlessWorld w;
  RaceParts parts;
  RaceEntrant& player = parts.AddCar(true);
  SceneObject* flame = SceneObject::Create("NOS", player.thisCarObject.get());
  // The flame starts hidden, so that NOSOn has something to change. It is a child of the player's
  // car, and the name NOS is how it is found.
  flame->SetActive(false);
  parts.race->NOSOn();
  EXPECT_TRUE(flame->activeSelf());
  parts.race->NOSOff();
  EXPECT_FALSE(flame->activeSelf());
}

}  // namespace
}  // namespace game
