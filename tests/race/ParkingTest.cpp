// Where the cars that have finished stop: each pulls over off the racing line (ParkingDriver),
// clear of the cars parked before it, and sleeps there; a player still racing gets past them,
// and a reset never puts the player's car among them.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ParkingDriver.h"
#include "race/RaceMarshal.h"
#include "support/RaceRun.h"

namespace game {
namespace {

using engine::Vector3;
using testing_support::RaceRun;

float Flat(Vector3 a, Vector3 b) {
  return Vector3(a.x - b.x, 0.f, a.z - b.z).Magnitude();
}

vehicle::CarController* Controller(const RaceEntrant* car) {
  return car->thisCarObject->GetComponent<vehicle::CarController>();
}

// Every car run to its finish, then time for the last one to reach its spot.
void RunToParked(RaceRun& run) {
  ASSERT_TRUE(run.error.empty()) << run.error;
  ASSERT_TRUE(run.RunUntilFinished(900.f)) << run.finishes.size() << " of " << run.spawnOrder.size();
  const float until = run.time + 30.f;
  while (run.time < until) run.Frame();
}

struct Field {
  const char* name;
  int level;  // catalog index
  std::size_t cars;
};

class ParkedField : public testing::TestWithParam<Field> {};

TEST_P(ParkedField, StandsClearOfTheRacingLineAndOfEachOther) {
  RaceRun run(GetParam().level, 0, 1);
  RunToParked(run);
  ASSERT_EQ(run.spawnOrder.size(), GetParam().cars);
  for (const RaceEntrant* car : run.spawnOrder) {
    vehicle::CarController* c = Controller(car);
    auto* parking = car->thisCarObject->GetComponent<vehicle::ParkingDriver>();
    ASSERT_TRUE(c->parked() && parking && parking->hasSpot());
    const Vector3 at = c->transform().position();
    EXPECT_TRUE(c->rigidBody()->isSleeping()) << car->car->id << " still moving at " << at.x << ", " << at.z;
    EXPECT_GE(parking->DistanceToLine(at), 3.f) << "car " << car->car->id << " at " << at.x << ", " << at.z;
    EXPECT_LT(Flat(at, parking->spot()), 3.f) << "car " << car->car->id << " short of its spot";
    for (const RaceEntrant* other : run.spawnOrder)
      if (other != car) {
        EXPECT_GT(Flat(at, Controller(other)->transform().position()), 4.f);
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Tracks, ParkedField,
                         testing::Values(Field{"Level1", 0, 3},
                                         // Harbour Streets: right angles between walls, 11 m of road.
                                         Field{"Level46Streets", 45, 9}),
                         [](const testing::TestParamInfo<Field>& info) { return info.param.name; });

// LEVEL 50: the player's car, driven by a hand on the phone, finishes last, so it passes the
// ten parked opponents every lap after theirs; it used to be caught in their pile.
TEST(Parking, APlayerWhoFinishesLastGetsPastTheParkedCars) {
  RaceRun run(49, 0, 2);
  ASSERT_TRUE(run.error.empty()) << run.error;
  run.pilot->SetMode(app::Autopilot::Mode::Human);
  ASSERT_TRUE(run.RunUntilFinished(900.f)) << run.finishes.size() << " of " << run.spawnOrder.size();
  EXPECT_EQ(run.playerPlace(), 11);
  auto* marshal = engine::SceneObject::Find("RaceManager")->GetComponent<RaceMarshal>();
  EXPECT_LE(marshal->automaticResets() + run.pilot->resets(), 2)
      << "finished at " << run.playerTime() << " s";
}

// A reset beside a parked car, or to the waypoint nearest one, lands clear of every parked car.
TEST(Parking, AResetNearParkedCarsLandsClearOfThem) {
  RaceRun run(0, 0, 1);
  RunToParked(run);
  RaceManager* race = run.race();
  std::vector<Vector3> parked;
  for (const RaceEntrant* car : run.spawnOrder)
    if (car != race->myCar) parked.push_back(Controller(car)->transform().position());
  ASSERT_FALSE(parked.empty());
  engine::Transform& player = race->myCarController->transform();
  auto check = [&](const char* what, Vector3 from) {
    for (const Vector3& p : parked)
      EXPECT_GE(Flat(player.position(), p), RaceManager::kParkedClear)
          << what << " from " << from.x << ", " << from.z << " to " << player.position().x << ", "
          << player.position().z;
  };
  for (const Vector3& p : parked) {
    // On the road beside it before the lap's first waypoint: lifted where it stands before.
    const Vector3 beside = p + Vector3(1.5f, 0.f, 0.f);
    race->myCar->currentWaypoint = 0;
    player.SetPosition(beside);
    race->ResetCar();
    check("lifted", beside);
    EXPECT_GT(Flat(player.position(), beside), 1.f) << "moved out of the way";
    // The waypoint nearest the parked car.
    int nearest = 0;
    for (int k = 1; k < static_cast<int>(race->waypoints.size()); ++k)
      if (Flat(race->waypoints[k]->transform().position(), p) <
          Flat(race->waypoints[nearest]->transform().position(), p))
        nearest = k;
    race->myCar->currentWaypoint = std::max(nearest, 1);
    player.SetPosition(beside);
    race->ResetCar();
    check("to a waypoint", beside);
  }
}

}  // namespace
}  // namespace game
