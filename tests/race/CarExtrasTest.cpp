// A car's own nitro: its reserve, thresholds and cap by frame time, key N, and the push.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/ui/Image.h"
#include "race/CarExtras.h"
#include "support/PhysicsTestWorld.h"

using engine::SceneObject;
using engine::Vector3;
using game::CarExtras;

namespace {

// A floating body facing +X (no gravity, nothing to hit) with a flame and a gauge.
struct NitroCar {
  NitroCar() {
    car = SceneObject::Create("Car");
    // A yaw of 90 degrees turns the car's forward axis onto +X, so a push shows in velocity().x
    // and the other two components should stay near zero.
    car->transform().SetEulerAngles({0, 90, 0});
    body = car->AddComponent<engine::RigidBody>();
    body->SetMass(1500.f);
    body->SetUseGravity(false);
    // Keeps the body awake through the seconds it waits at rest for the reserve to fill.
    body->SetSleepingAllowed(false);
    flame = SceneObject::Create("NOS", car);
    flame->SetActive(false);
    gauge = SceneObject::Create("Gauge")->AddComponent<engine::ui::Image>();
    extras = car->AddComponent<CarExtras>();
    extras->nos = flame;
    extras->nosSprite = gauge;
  }
  // The boost is keyed to the release of N, and a queued release is read by the frame that runs
  // after it.
  void PressN() {
    w.engine.input().QueueKeyRelease("N");
    w.Frames(1);
  }

  testing_support::PhysicsTestWorld w;
  SceneObject* car = nullptr;
  SceneObject* flame = nullptr;
  engine::RigidBody* body = nullptr;
  engine::ui::Image* gauge = nullptr;
  CarExtras* extras = nullptr;
};

TEST(CarExtras, KeyNStartsABoostOnlyAboveAReserveOfFiveHundredths) {
  NitroCar c;
  // The reserve fills by 0.01 a second: 4.9 s give 0.049, under the 0.05 needed, and the further
  // 0.3 s bring it to about 0.052.
  c.w.RunFor(4.9f);
  c.PressN();
  EXPECT_FALSE(c.extras->isRunning()) << "0.049 in reserve is not enough";
  EXPECT_FALSE(c.flame->activeSelf());
  c.w.RunFor(0.3f);
  c.PressN();
  EXPECT_TRUE(c.extras->isRunning()) << "just over 5 s of refill starts it";
  EXPECT_TRUE(c.flame->activeSelf());
  EXPECT_TRUE(c.w.log.Has("IsnosstartedTrue"));
  EXPECT_FLOAT_EQ(c.gauge->fillAmount, c.extras->reserve());
}

TEST(CarExtras, ReserveStopsAtFullAndAFullReserveLastsTwentySeconds) {
  NitroCar c;
  // At 0.01 a second, 110 s would give 1.1 without the cap.
  c.w.RunFor(110.f);
  EXPECT_FLOAT_EQ(c.extras->reserve(), 1.f) << "never above 1";
  EXPECT_FLOAT_EQ(c.gauge->fillAmount, 1.f);

  c.extras->startNos();
  // A boost drains 0.05 a second, so 19.9 s leave 0.005 and the next 0.2 s run past empty.
  c.w.RunFor(19.9f);
  EXPECT_TRUE(c.extras->isRunning());
  c.w.RunFor(0.2f);
  EXPECT_FALSE(c.extras->isRunning());
  EXPECT_FALSE(c.flame->activeSelf());
  EXPECT_LT(c.extras->reserve(), 0.f) << "the frame that finds it empty still drains it";
  EXPECT_GT(c.extras->reserve(), -0.01f);
  EXPECT_TRUE(c.w.log.Has("IsnosstartedFalse")) << "the push task's last pass";

  float before = c.extras->reserve();
  c.extras->startNos();
  EXPECT_FALSE(c.extras->isRunning()) << "empty: no new boost";
  c.w.Frames(60);
  EXPECT_GT(c.extras->reserve(), before) << "refilling again";
}

TEST(CarExtras, PushesAlongTheCarsForwardAxisEveryTenthOfASecond) {
  NitroCar c;
  // Six seconds store 0.06; the 1.05 s of boost below use 0.0525 of it, so the boost does not run
  // out before the speed is read.
  c.w.RunFor(6.f);
  c.extras->startNos();
  c.w.RunFor(1.05f);
  // Each push is 40 m/s² over one 0.02 s physics step, whatever the mass: 0.8 m/s.
  Vector3 v = c.body->velocity();
  float pushes = v.x / (40.f * 0.02f);
  EXPECT_NEAR(pushes, std::round(pushes), 0.01f) << "whole pushes only";
  pushes = std::round(pushes);
  EXPECT_GE(pushes, 8.f) << "one every 0.1 s of game time, resumed on the next frame after";
  EXPECT_LE(pushes, 10.f);
  EXPECT_NEAR(v.z, 0.f, 1e-3f) << "the car faces +X";
  EXPECT_NEAR(v.y, 0.f, 1e-3f);
}

}  // namespace
