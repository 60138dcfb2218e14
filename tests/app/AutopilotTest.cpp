// The virtual player drives the player's car only through the phone's input: the pointer held in
// the gas or brake region, the accelerometer's tilt, which the race turns into the car's inputs
// as it does for a person, and the HUD's buttons.

#include <gtest/gtest.h>

#include <utility>

#include "app/PlayerCommands.h"
#include "app/ScriptRunner.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/ui/Button.h"
#include "support/RaceRun.h"
#include "support/ScriptFixture.h"

namespace {

TEST(Autopilot, HoldsTheGasRegionAndTiltsToDriveThePlayersCar) {
  testing_support::RaceRun run(0, 0, 2);
  ASSERT_TRUE(run.error.empty()) << run.error;
  while (run.time < 3.f) run.Frame();
  game::RaceManager* race = run.race();
  ASSERT_TRUE(race);
  auto& in = run.engine.input();
  EXPECT_TRUE(in.pointerDown) << "on the gas while the lights count down";
  int nitroPresses = 0;
  engine::SceneObject* nos = app::ScriptRunner::FindPath("RaceUI/HUD/ButtonNOS");
  ASSERT_TRUE(nos);
  nos->GetComponent<engine::ui::Button>()->AddListener([&nitroPresses] { ++nitroPresses; });
  // Well into the lap, the next moment it is on the gas (it may be braking for a bend or for a
  // car ahead at any one moment).
  while (run.time < 16.f) run.Frame();
  while (run.time < 30.f && !(in.pointerDown && in.pointerPosition.x > race->halfX)) run.Frame();
  EXPECT_TRUE(in.pointerDown);
  EXPECT_GT(in.pointerPosition.x, race->halfX);
  EXPECT_LT(in.pointerPosition.y, race->halfY);
  vehicle::CarController& car = *race->myCarController;
  EXPECT_EQ(car.gasInput, 1.f);
  EXPECT_FLOAT_EQ(car.steeringInput, vehicle::TiltToSteering(in.acceleration.x, race->controls.tilt))
      << "steering is the tilt, through the race's controls";
  EXPECT_GT(car.speed(), 15.f);
  EXPECT_GE(race->myCar->waypointsInCurrentLap.size(), 3u) << "along the track, in order";
  EXPECT_EQ(run.pilot->resets(), 0);
  EXPECT_EQ(nitroPresses, 0) << "the starting car's nitro gives no push: its disc says \"NO NITRO\"";
}

// In a car whose nitro pushes, it taps the button on the way up a straight, at most once a second.
TEST(Autopilot, TapsTheNitroButtonOnStraights) {
  testing_support::RaceRun run(0, 2, 2);
  ASSERT_TRUE(run.error.empty()) << run.error;
  while (run.time < 3.f) run.Frame();
  int nitroPresses = 0;
  app::ScriptRunner::FindPath("RaceUI/HUD/ButtonNOS")
      ->GetComponent<engine::ui::Button>()
      ->AddListener([&nitroPresses] { ++nitroPresses; });
  while (run.time < 16.f) run.Frame();
  EXPECT_GT(nitroPresses, 0);
  EXPECT_LE(nitroPresses, 13);
}

// Before the first waypoint of a lap a reset only lifts a car on the road where it stands, so a
// car nosed into a wall there has to back out by itself, as a person would.
TEST(Autopilot, BacksOutOfAWallItIsNosedIntoAndDrivesOn) {
  testing_support::RaceRun run(0, 0, 2);
  ASSERT_TRUE(run.error.empty()) << run.error;
  while (run.time < 5.f) run.Frame();
  game::RaceManager* race = run.race();
  ASSERT_TRUE(race);
  ASSERT_EQ(race->myCar->currentWaypoint, 0);
  // Square to the wall on the right of the start line, its nose touching it.
  engine::SceneObject& car = *race->myCar->thisCarObject;
  const engine::Transform& line = engine::SceneObject::Find("Waypoint 0")->transform();
  engine::Vector3 right = line.right(), from = line.position() - line.forward() * 6.f;
  engine::RaycastHit wall;
  ASSERT_TRUE(engine::Physics::Raycast(from, right, 30.f, &wall, car.GetComponent<engine::RigidBody>()));
  car.transform().SetPosition(wall.point - right * 2.6f + engine::Vector3(0, 0.3f, 0));
  car.transform().SetRotation(engine::Quaternion::LookRotation(right));
  car.GetComponent<engine::RigidBody>()->SetVelocity({});
  const float placed = run.time;
  while (run.time < placed + 20.f && race->myCar->currentWaypoint < 1) run.Frame();
  EXPECT_GE(race->myCar->currentWaypoint, 1) << "on past the next waypoint";
  EXPECT_EQ(run.pilot->resets(), 0) << "backed out, no reset needed";
}

// Before the lap's first waypoint the reset button only lifts the car where it stands, so a car
// nosed into a wall there stays stuck however often it is pressed: the virtual player backs out.
TEST(Autopilot, BacksOutOfAWallThatAResetDoesNotFreeItFrom) {
  testing_support::RaceRun run(0, 0, 2);
  ASSERT_TRUE(run.error.empty()) << run.error;
  while (run.time < 4.2f) run.Frame();  // the cars are released, the player still behind the line
  game::RaceManager* race = run.race();
  ASSERT_TRUE(race);
  engine::SceneObject& car = *race->playerCarObject;
  auto* body = car.GetComponent<engine::RigidBody>();
  engine::Vector3 from = car.transform().position() + engine::Vector3(0, 0.7f, 0);
  engine::Vector3 side = car.transform().right();
  engine::RaycastHit wall;
  ASSERT_TRUE(engine::Physics::Raycast(from, side, 60.f, &wall, body));
  ASSERT_FALSE(wall.rigidBody) << "the track's wall, not a car";
  engine::Vector3 at = car.transform().position() + side * (wall.distance - 3.f);
  car.transform().SetPosition(at);
  car.transform().LookAt(at + side);
  body->SetVelocity({});
  ASSERT_EQ(race->myCar->currentWaypoint, 0);
  while (run.time < 40.f && race->myCar->waypointsInCurrentLap.size() < 3) run.Frame();
  EXPECT_GE(run.pilot->backOffs(), 1);
  EXPECT_GE(race->myCar->waypointsInCurrentLap.size(), 3u) << "free again and on its way round";
}

// The car held on its roof from 8 s on: when the virtual player decides to reset, and when the
// reset button is pressed, in seconds after the car went over.
std::pair<float, float> ResetAfterRoll(app::Autopilot::Mode mode) {
  testing_support::RaceRun run(0, 0, 2);
  EXPECT_TRUE(run.error.empty()) << run.error;
  run.pilot->SetMode(mode);
  while (run.time < 8.f) run.Frame();
  game::RaceManager* race = run.race();
  engine::SceneObject& car = *race->playerCarObject;
  auto* body = car.GetComponent<engine::RigidBody>();
  float pressedAt = -1.f;
  app::ScriptRunner::FindPath("RaceUI/HUD/ButtonReset")->GetComponent<engine::ui::Button>()->AddListener([&] {
    pressedAt = pressedAt < 0.f ? run.time : pressedAt;
  });
  const engine::Vector3 at = car.transform().position() + engine::Vector3(0, 1.f, 0);
  const engine::Quaternion over = car.transform().rotation() * engine::Quaternion::Euler(0, 0, 180.f);
  const float rolled = run.time;
  float decidedAt = -1.f;
  while (run.time < rolled + 20.f && pressedAt < 0.f) {
    car.transform().SetPosition(at);
    car.transform().SetRotation(over);
    body->SetVelocity({});
    run.Frame();
    if (decidedAt < 0.f && run.pilot->resets() > 0) decidedAt = run.time;
  }
  return {decidedAt - rolled, pressedAt - rolled};
}

// A person sees the car go over a reaction time late and taps reset a reaction time after deciding
// to; the flawless player decides on the present and taps at once.
TEST(Autopilot, APersonSeesTroubleLateAndTapsResetLate) {
  auto [onDecided, onPressed] = ResetAfterRoll(app::Autopilot::Mode::On);
  ASSERT_GT(onDecided, 0.f);
  EXPECT_NEAR(onPressed, onDecided, 0.02f);
  for (auto [mode, reaction] :
       {std::pair{app::Autopilot::Mode::Human, 0.25f}, std::pair{app::Autopilot::Mode::Novice, 0.35f}}) {
    auto [decided, pressed] = ResetAfterRoll(mode);
    EXPECT_NEAR(decided, onDecided + reaction, 0.05f) << "the stuck check is on the late view";
    EXPECT_NEAR(pressed, decided + reaction, 0.05f) << "the tap comes a reaction time later";
  }
}

class AutopilotCommand : public testing_support::ScriptFixture {};

TEST_F(AutopilotCommand, SwitchesItAndOffLiftsTheFinger) {
  app::AddPlayerCommands(runner, w.engine);
  EXPECT_EQ(Run("autopilot maybe\n"), 1);
  EXPECT_EQ(err, "script:1: autopilot takes on, off, human, novice or expert, not \"maybe\"\n");
  w.engine.input().pointerDown = true;
  w.engine.input().acceleration = {0.7f, 0.f, -1.f};
  EXPECT_EQ(Run("autopilot on\nframes 2\nautopilot off\n"), 0) << err;
  EXPECT_FALSE(w.engine.input().pointerDown) << "no race to drive: the finger is lifted";
  EXPECT_EQ(w.engine.input().acceleration.x, 0.f);
}

}  // namespace
