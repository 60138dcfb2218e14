// Help for a lost player in a whole race: the "WRONG WAY" sign and the automatic reset of a car
// that is stuck with the gas held or lies on its side or roof.

#include <gtest/gtest.h>

#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/RigidBody.h"
#include "race/RaceCarScript.h"
#include "race/RaceMarshal.h"
#include "race_ui/RaceTestWorld.h"

using engine::SceneObject;
using engine::Vector3;
using testing_support::RaceTestWorld;

namespace {

Vector3 WaypointAt(int n) {
  return SceneObject::Find("Waypoint " + std::to_string(n))->transform().position();
}

// The field released; the player's car has counted waypoints 0 to 3 and stands at waypoint 3
// facing `towards`, still, the right way up unless `upsideDown`.
struct LostCar {
  explicit LostCar(int towards, bool upsideDown = false) {
    r.w.RunFor(4.2f);
    game::RaceEntrant& car = *r.race().myCar;
    for (int n = 0; n <= 3; ++n) car.AddWaypointForLap(n);
    car.thisCarObject->GetComponent<game::RaceCarScript>()->lastWaypoint = 3;
    engine::Transform& body = car.thisCarObject->transform();
    Vector3 forward = (WaypointAt(towards) - WaypointAt(3));
    forward.y = 0;
    body.SetPosition(WaypointAt(3) + Vector3(0, 0.5f, 0));
    body.SetRotation(
        engine::Quaternion::LookRotation(forward.Normalized(), upsideDown ? Vector3::Down() : Vector3::Up()));
    auto* rigid = car.thisCarObject->GetComponent<engine::RigidBody>();
    rigid->SetVelocity(Vector3::Zero());
    rigid->SetAngularVelocity(Vector3::Zero());
  }
  void HoldGas() {
    auto& in = r.w.engine.input();
    in.scriptControl = true;
    in.pointerDown = true;
    in.pointerPosition = {engine::Screen::width() * 0.75f, engine::Screen::height() / 6.f};
  }
  int resets() const {
    return SceneObject::Find("RaceManager")->GetComponent<game::RaceMarshal>()->automaticResets();
  }
  engine::Transform& body() const { return r.race().myCar->thisCarObject->transform(); }
  // Runs until `done` holds, at most `limit` seconds; the seconds it took.
  template <class F>
  float RunUntil(F done, float limit) {
    float t = 0;
    while (!done() && t < limit) {
      r.w.Frames(1);
      t += testing_support::HeadlessWorld::kFrame;
    }
    return t;
  }

  RaceTestWorld r;
};

TEST(LostCar, DrivingAgainstTheRouteShowsWrongWayAfterTwoSecondsAndTheResetTurnsTheCarRound) {
  LostCar lost(2);
  lost.HoldGas();
  SceneObject* sign = lost.r.At("HUD/WrongWay");
  float shown = lost.RunUntil([&] { return sign->activeSelf(); }, 8.f);
  EXPECT_GT(shown, 2.f) << "two seconds of it first";
  EXPECT_LT(shown, 3.2f) << "moving against the route within a second of the gas";
  EXPECT_EQ(lost.r.TextAt("HUD/WrongWay/TextWrongWay"), "WRONG WAY");
  EXPECT_EQ(lost.resets(), 0);

  // Going the wrong way is no progress either: the reset puts it on waypoint 3 facing 4.
  float reset = lost.RunUntil([&] { return lost.resets() > 0; }, 8.f);
  EXPECT_GE(shown + reset, 5.f);
  EXPECT_LT(shown + reset, 6.f);
  EXPECT_TRUE(lost.r.w.log.Has("Automatic reset of the player's car"));
  Vector3 ahead = (WaypointAt(4) - WaypointAt(3)).Normalized();
  EXPECT_GT(Vector3::Dot(lost.body().forward(), ahead), 0.9f);
  lost.RunUntil([&] { return !sign->activeSelf(); }, 1.f);
  EXPECT_FALSE(sign->activeSelf());
}

TEST(LostCar, AWallAheadWithTheGasHeldGetsAResetAfterFiveSeconds) {
  LostCar lost(4);
  Vector3 ahead = (WaypointAt(4) - WaypointAt(3)).Normalized();
  SceneObject* wall = SceneObject::Create("TestWall");
  wall->transform().SetPosition(WaypointAt(3) + ahead * 4.f);
  wall->transform().SetRotation(engine::Quaternion::LookRotation(ahead));
  wall->AddComponent<engine::BoxCollider>()->SetSize({30, 6, 1});
  lost.HoldGas();
  float reset = lost.RunUntil([&] { return lost.resets() > 0; }, 10.f);
  EXPECT_GE(reset, 5.f) << "five seconds against the wall, after driving up to it";
  EXPECT_LT(reset, 7.f);
  EXPECT_FALSE(lost.r.At("HUD/WrongWay")->activeSelf());
}

// The cars' chassis rights itself from most tumbles, so the test holds the car on its roof.
TEST(LostCar, ACarOnItsRoofIsResetOntoItsWheelsAfterTwoSeconds) {
  LostCar lost(4, true);
  const engine::Quaternion roof = lost.body().rotation();
  const Vector3 at = lost.body().position();
  float reset = lost.RunUntil(
      [&] {
        if (lost.resets() > 0) return true;
        lost.body().SetPosition(at);
        lost.body().SetRotation(roof);
        return false;
      },
      6.f);
  EXPECT_NEAR(reset, 2.f, 0.15f);
  EXPECT_GT(lost.body().up().y, 0.99f) << "put on its wheels, facing waypoint 4";
  lost.RunUntil([] { return false; }, 2.f);
  EXPECT_GT(lost.body().up().y, 0.9f);
  EXPECT_EQ(lost.resets(), 1);
}

TEST(LostCar, NoHelpOnTheGridOrForACarThatRaces) {
  RaceTestWorld r;
  r.w.RunFor(3.5f);  // held on the grid, gas or not
  auto& in = r.w.engine.input();
  in.scriptControl = true;
  in.pointerDown = true;
  in.pointerPosition = {engine::Screen::width() * 0.75f, engine::Screen::height() / 6.f};
  r.w.RunFor(0.4f);
  EXPECT_EQ(SceneObject::Find("RaceManager")->GetComponent<game::RaceMarshal>()->automaticResets(), 0);
  EXPECT_FALSE(r.At("HUD/WrongWay")->activeSelf());
}

}  // namespace
