// The start-up sequence of a race on a real track: hand-off keys and their defaults, the opponent
// pool, the grid, the spawned field with its settings, the camera, and what a second race finds.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/GAME.h"
#include "data/GameData.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/store/Prefs.h"
#include "platform/vehicle/AIDriver.h"
#include "race/RaceCarScript.h"
#include "race/RaceLoader.h"
#include "support/RaceWorld.h"

namespace game {
namespace {

using engine::SceneObject;
using testing_support::RaceWorld;

// No key is written before the start, so the values below are the race's own defaults.
TEST(RaceStart, WithNoHandOffKeysRacesLevelIndexTwoOnTrackZero) {
  RaceWorld w;
  RaceManager& race = w.StartRace();
  EXPECT_EQ(race.levelID, 2);
  EXPECT_EQ(race.totalLaps, 2);
  EXPECT_EQ(race.trackNumber, 0);
  EXPECT_EQ(race.difficulty, 0);
  // Read from the catalog, so a change to the level's field does not break the test; the player
  // makes the one car more.
  const int opponents = GameData::instance->levels[2].opponentCars;
  EXPECT_EQ(race.totalOpponentCars, opponents);
  ASSERT_EQ(race.raceCars.size(), static_cast<std::size_t>(opponents + 1));
  EXPECT_TRUE(w.log.Has("Initializing 12 Start Positions"));
  EXPECT_EQ(w.log.Count("AI Car Steering"), opponents);
  // Difficulty 0: models 0 and 1, the catalog records themselves.
  ASSERT_EQ(race.allAICars.size(), 2u);
  // Comparing addresses shows that the pool points at the catalog's records and holds no copies of
  // them.
  EXPECT_EQ(race.allAICars[0], &GameData::instance->cars[0]);
  EXPECT_EQ(race.allAICars[1], &GameData::instance->cars[1]);
}

TEST(RaceStart, SpawnsThePlayerFirstThenTheOpponentsHeldOnFreeSlotsFacingTheLine) {
  // Level index 0 brings two opponents, so three cars race. The keys must be set before
  // `StartRace`, which reads them.
  RaceWorld w;
  engine::Prefs::SetInt("QP_Level", 0);
  engine::Prefs::SetInt("QP_Difficulty", 1);
  engine::Prefs::SetInt("QP_TotalLaps", 3);
  RaceManager& race = w.StartRace();
  const Car* catalogCar = GameData::instance->GetCarById(GAME::instance->user.currentCarId);
  ASSERT_EQ(race.raceCars.size(), 3u);
  // The same address, not merely equal values: a write through this pointer would change the
  // catalog for later races.
  EXPECT_EQ(race.raceCars[0]->car, catalogCar) << "the player races as the catalog record, only read";
  EXPECT_EQ(race.myCar, race.raceCars[0]);
  EXPECT_EQ(race.myCar->carType, Car::UserType::PLAYER);
  EXPECT_EQ(race.playerCarObject.get(), race.myCar->thisCarObject.get());
  EXPECT_EQ(race.myCarController.get(), race.playerCarObject->GetComponent<vehicle::CarController>());
  // The player and both opponents each draw a slot and remove it, which is what keeps two cars
  // from sharing one.
  EXPECT_EQ(race.startPositions.size(), 12u - 3u) << "slots drawn are taken off the grid";
  EXPECT_EQ(race.totalLaps, 3);
  SceneObject* goal = SceneObject::Find("Waypoint 0");
  std::set<const SceneObject*> objects;
  for (std::size_t k = 0; k < race.raceCars.size(); ++k) {
    RaceEntrant* car = race.raceCars[k];
    SceneObject* o = car->thisCarObject.get();
    ASSERT_TRUE(o);
    // A set drops duplicates, so a size of 3 after the loop proves that no two entrants share a
    // scene object.
    objects.insert(o);
    EXPECT_FALSE(o->GetComponent<vehicle::CarController>()->inputEnabled) << "held until the lights";
    EXPECT_EQ(o->GetComponent<RaceCarScript>()->thisCar, car);
    // Only the opponents, from index 1 on, carry an AI driver; the player's car at index 0 must
    // have none.
    EXPECT_EQ(o->GetComponent<vehicle::AIDriver>() != nullptr, k > 0);
    engine::Vector3 to = (goal->transform().position() - o->transform().position()).Normalized();
    // Both vectors have length 1, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.5 degrees.
    EXPECT_GT(engine::Vector3::Dot(to, o->transform().forward()), 0.999f) << "facing Waypoint 0";
    EXPECT_TRUE(o->transform().Find(k == 0 ? "BlueTarget(Clone)" : "RedTarget(Clone)"));
    if (k == 0) continue;
    EXPECT_EQ(car->carType, Car::UserType::AI);
    EXPECT_EQ(car->car, &GameData::instance->cars[1]) << "difficulty 1 races model 1 only";
  }
  EXPECT_EQ(objects.size(), 3u);
  // Both opponents race the same catalog record, so only separate entrants keep their laps and
  // waypoints apart.
  EXPECT_NE(race.raceCars[1], race.raceCars[2]) << "each opponent its own entrant";
}

TEST(RaceStart, ReleasesEveryCarFourSecondsAfterTheStart) {
  RaceWorld w;
  RaceManager& race = w.StartRace();
  // The two looks, at 3.9 s and 4.1 s, bracket the release: no car may go early and none may still
  // be held.
  w.RunFor(3.9f);
  for (RaceEntrant* car : race.raceCars)
    EXPECT_FALSE(car->thisCarObject->GetComponent<vehicle::CarController>()->inputEnabled);
  w.RunFor(0.2f);
  for (RaceEntrant* car : race.raceCars)
    EXPECT_TRUE(car->thisCarObject->GetComponent<vehicle::CarController>()->inputEnabled);
}

TEST(RaceStart, PointsTheChaseCameraAtThePlayerWithPresetZeroAndMeasuresTheScreen) {
  RaceWorld w;
  // An odd width shows the rounding, as 1921 / 2 gives 960. It is set before the start because the
  // race measures the screen while setting up.
  w.engine.SetScreenSize(1921, 1080);
  RaceManager& race = w.StartRace();
  ASSERT_TRUE(race.chaseCamera);
  EXPECT_EQ(race.chaseCamera->target.get(), race.playerCarObject.get());
  EXPECT_FLOAT_EQ(race.chaseCamera->distance, 3.3f);
  EXPECT_FLOAT_EQ(race.chaseCamera->height, 1.25f);
  EXPECT_EQ(race.currentCamera, 0);
  EXPECT_EQ(race.halfX, 960) << "1921 / 2 in whole pixels";
  EXPECT_EQ(race.halfY, 360) << "a third of the height";
  EXPECT_TRUE(race.raceUI);
  ASSERT_EQ(race.waypoints.size(), SceneObject::Find("Waypoints Container")->transform().children().size());
  // The order matters as well as the count: index 3 has to be the waypoint named 3.
  EXPECT_EQ(race.waypoints[3]->name(), "Waypoint 3");
}

TEST(RaceStart, TheSetUpBringsTheDisplaysWidgetTreeWithResultPanelsHidden) {
  RaceWorld w;
  w.StartRace();
  SceneObject* ui = SceneObject::Find("RaceUI");
  ASSERT_TRUE(ui);
  // Paths run from RaceUI through child names, so renaming or moving a widget fails here. Those
  // under the three result and pause panels must be found although their panel is inactive.
  for (const char* path : {"HUD/ButtonPause",
                           "HUD/ButtonNOS",
                           "HUD/ButtonCamera",
                           "HUD/ButtonReset",
                           "HUD/TextPosition",
                           "HUD/TextCurrentLap",
                           "HUD/TextTimer",
                           "HUD/ImageNOS",
                           "HUD/StartLights",
                           "PausePanel/ButtonResume",
                           "PausePanel/ButtonRestart",
                           "PausePanel/ButtonHome",
                           "WonPanel/ButtonNextLevel",
                           "WonPanel/ButtonHome",
                           "WonPanel/ButtonLeaderboard",
                           "WonPanel/ButtonShare",
                           "WonPanel/TextLevelTitle",
                           "WonPanel/TextReward",
                           "WonPanel/TextPosition",
                           "WonPanel/TextTime",
                           "LostPanel/ButtonHome",
                           "LostPanel/ButtonRestart",
                           "LostPanel/ButtonLeaderboard",
                           "LostPanel/TextLevelTitle",
                           "LostPanel/TextReward",
                           "LostPanel/TextPosition",
                           "LostPanel/TextTime"})
    EXPECT_TRUE(ui->transform().Find(path)) << path;
  // Hidden means present but inactive; a missing panel would already have failed in the loop
  // above.
  for (const char* panel : {"PausePanel", "WonPanel", "LostPanel"})
    EXPECT_FALSE(ui->transform().Find(panel)->sceneObject().activeSelf()) << panel;
}

TEST(RaceStart, TheGridMarkersAreADebugDrawingOffInTheGame) {
  RaceWorld w;
  w.StartRace();
  EXPECT_FALSE(SceneObject::Find("GridMarkers"));
  // The list is worked out from the grid in the scene whether or not drawing is switched on.
  std::vector<RaceManager::GridMarker> markers = RaceManager::GridMarkers();
  ASSERT_EQ(markers.size(), 24u) << "two spheres for each of the 12 slots";
  SceneObject* grid = SceneObject::Find("StartPositions");
  for (std::size_t k = 0; k < 12; ++k) {
    engine::Vector3 slot = grid->transform().GetChild(static_cast<int>(k)).position();
    EXPECT_EQ(markers[k].center, slot);
    EXPECT_EQ(markers[k].radius, 2.f);
    EXPECT_EQ(markers[k].color.a, 0.5f);
    // The list holds all 12 large spheres first and then the 12 small ones, so slot k owns entries
    // k and 12 + k. For slot 3 those are 3 and 15.
    EXPECT_EQ(markers[12 + k].center, slot);
    EXPECT_EQ(markers[12 + k].radius, 0.2f);
    EXPECT_EQ(markers[12 + k].color.r, 1.f);
  }
  // The flag is static and outlives this world. It is read during the start, so it can be cleared
  // straight after, and before an assertion that could leave the test early.
  RaceManager::drawGridMarkers = true;
  w.StartRace();
  RaceManager::drawGridMarkers = false;
  ASSERT_TRUE(SceneObject::Find("GridMarkers"));
  EXPECT_EQ(SceneObject::Find("GridMarkers")->transform().childCount(), 24);
}

TEST(RaceStart, AStoredLevelOutsideTheCatalogRacesTheNearestLevel) {
  RaceWorld w;
  // Index 57 lies past the end of the catalog, whose last index is 49.
  engine::Prefs::SetInt("QP_Level", 57);
  RaceManager& race = w.StartRace();
  EXPECT_EQ(race.levelID, 49);
  // The opponents must come from level 49 too, so the index has to be corrected before the level
  // is looked up.
  EXPECT_EQ(race.totalOpponentCars, GameData::instance->levels[49].opponentCars);
  EXPECT_TRUE(w.log.Has("Stored level index 57 is not in the catalog; racing level index 49"));
}

// Each race has its own entrants: what the last race counted, even after its finish as the car
// rolled on, never reaches the next one, and the catalog's car is as the catalog says.
TEST(RaceStart, ASecondRaceStartsEveryCarFromNothing) {
  RaceWorld w;
  RaceManager& first = w.StartRace();
  RaceEntrant* player = first.myCar;
  first.RaceComplete(*player);
  // None of these values fits a car on the grid, so anything carried over would show in the checks
  // below.
  player->currentLap = 1;
  player->currentWaypoint = 6;
  player->waypointsInCurrentLap = {1, 2, 3, 4, 5, 6};
  player->distanceToPreviousWaypoint = 120.f;
  // Kept before the second start, so that nothing is read through the first race's entrant
  // afterwards. The catalog record itself serves both races.
  const Car* catalogCar = player->car;
  RaceManager& second = w.StartRace("Track0");
  ASSERT_TRUE(second.myCar);
  EXPECT_EQ(second.myCar->car, catalogCar);
  EXPECT_EQ(second.myCar->currentLap, 0);
  EXPECT_EQ(second.myCar->currentWaypoint, 0);
  EXPECT_TRUE(second.myCar->waypointsInCurrentLap.empty());
  EXPECT_EQ(second.myCar->distanceToPreviousWaypoint, 0.f) << "no standing carried over from the last race";
  EXPECT_EQ(second.raceWinners.size(), 0u);
}

// A small track whose grid has two slots.
void BuildTwoSlotTrack() {
  SceneObject* ground = SceneObject::Create("Ground");
  auto* floor = ground->AddComponent<engine::BoxCollider>();
  floor->SetSize({200, 1, 200});
  // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
  floor->SetCenter({0, -0.5f, 0});
  SceneObject* waypoints = SceneObject::Create("Waypoints Container");
  for (int k = 0; k < 4; ++k) {
    SceneObject* wp = SceneObject::Create("Waypoint " + std::to_string(k), waypoints);
    wp->SetTag("waypoint");
    // The waypoints stand in a straight line at z = 20, 40, 60 and 80, ahead of both slots.
    wp->transform().SetPosition({0, 1, 20.f + 20.f * static_cast<float>(k)});
  }
  // The race finds the grid by this object's name and takes its children as slots, here at x = 0
  // and x = 4.
  SceneObject* grid = SceneObject::Create("StartPositions");
  for (int k = 0; k < 2; ++k)
    SceneObject::Create("StartPosition " + std::to_string(k), grid)
        ->transform()
        .SetPosition({4.f * static_cast<float>(k), 0.3f, 0});
  // Forty points 5 apart give the opponents a straight route from z = 0 to z = 195.
  SceneObject* route = SceneObject::Create("AIRoute");
  for (int k = 0; k < 40; ++k)
    SceneObject::Create("Point", route)->transform().SetPosition({0, 0, 5.f * static_cast<float>(k)});
  SceneObject::Create("ChaseCamera")->AddComponent<vehicle::ChaseCamera>();
  SceneObject::Create("RaceLoader")->AddComponent<RaceLoader>();
}

TEST(RaceStart, AGridTooSmallForTheFieldRacesTheCarsThatFit) {
  RaceWorld w;
  // The scene has to be registered before `StartRace` can load it by name.
  w.engine.scenes().Register(20, "TwoSlots", BuildTwoSlotTrack);
  engine::Prefs::SetInt("QP_Level", 2);  // three opponents
  RaceManager& race = w.StartRace("TwoSlots");
  EXPECT_TRUE(w.log.Has("Initializing 2 Start Positions"));
  // Three opponents and the player make four cars for two slots, so two opponents are dropped and
  // 3 - 2 = 1 is left.
  EXPECT_TRUE(w.log.Has("Not enough start positions: 2 opponent cars left out"));
  ASSERT_EQ(race.raceCars.size(), 2u);
  EXPECT_EQ(race.totalOpponentCars, 1) << "the HUD counts the cars that race";
  // The slots differ only in x, so unequal x values show that the two cars did not get the same
  // slot.
  EXPECT_NE(race.raceCars[0]->thisCarObject->transform().position().x,
            race.raceCars[1]->thisCarObject->transform().position().x);
}

}  // namespace
}  // namespace game
