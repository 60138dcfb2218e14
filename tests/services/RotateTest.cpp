// The turntable: 100 degrees a second of game time about the vertical, from the scene's
// orientation.

#include <gtest/gtest.h>

#include "menu/MenuWorld.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/SceneObject.h"
#include "services/Rotate.h"
#include "support/HeadlessWorld.h"

namespace {

// Checks how far the Rotate component turns by counting frames, since each headless frame lasts
// 1/60 s. The helper registers a scene that builds a tilted car, loads it and runs one frame, then
// stores the angle reached as the baseline. Tests then run more frames and compare the growth of
// the angle, and the car's forward direction, with that baseline. One test does the same on the
// menu's own turntable.
class Turntable {
 public:
  Turntable() {
    w.engine.scenes().Register(0, "Garage", [this] {
      car = engine::SceneObject::Create("Display Car");
      car->transform().SetEulerAngles({10, 30, 0});
      car->AddComponent<game::Rotate>();
    });
    w.engine.LoadScene(0);
    w.Frames(1);  // first run and one frame's turn
    start = car->GetComponent<game::Rotate>()->angle.y;
  }
  float Turned() const { return car->GetComponent<game::Rotate>()->angle.y - start; }

  testing_support::HeadlessWorld w;
  engine::SceneObject* car = nullptr;
  float start = 0;
};

TEST(Rotate, TurnsAHundredDegreesAboutTheVerticalInOneSecondAndKeepsItsTilt) {
  Turntable t;
  t.w.Frames(60);
  EXPECT_NEAR(t.Turned(), 100.f, 1e-3f);
  engine::Quaternion expected = engine::Quaternion::Euler({10, t.start + 100.f, 0});
  engine::Vector3 f = t.car->transform().forward(), e = expected * engine::Vector3::Forward();
  EXPECT_NEAR(f.x, e.x, 1e-4f);
  EXPECT_NEAR(f.y, e.y, 1e-4f);
  EXPECT_NEAR(f.z, e.z, 1e-4f);
  // With the 60 frames above this makes 600, or 10 s at 100 degrees a second. The tolerance is
  // wider because rounding adds up over the frames.
  t.w.Frames(60 * 9);
  EXPECT_NEAR(t.Turned(), 1000.f, 0.05f) << "the angle is not wrapped";
}

TEST(Rotate, StandsStillWhileTheTimeScaleIsZero) {
  Turntable t;
  engine::GameTime::SetTimeScale(0.f);
  engine::Vector3 before = t.car->transform().forward();
  t.w.Frames(60);
  // Restored before the checks, so normal time is back whatever they find.
  engine::GameTime::SetTimeScale(1.f);
  EXPECT_EQ(t.Turned(), 0.f);
  EXPECT_NEAR(t.car->transform().forward().x, before.x, 1e-6f);
}

TEST(Rotate, TurnsTheGaragesDisplayCarOnTheMainPanel) {
  menu_testing::MenuWorld m;
  engine::SceneObject* turntable = engine::SceneObject::Find("Garage");
  ASSERT_NE(turntable, nullptr);
  auto* rotate = turntable->transform().Find("Turntable")->sceneObject().GetComponent<game::Rotate>();
  ASSERT_NE(rotate, nullptr);
  // The menu may have turned it already, so only the growth from here counts.
  float before = rotate->angle.y;
  m.w.Frames(60);
  EXPECT_NEAR(rotate->angle.y - before, 100.f, 1e-3f);
}

}  // namespace

TEST(Rotate, WithAStepTurnsTheObjectOnlyOnTheFramesThatStartAStep) {
  Turntable t;
  auto* rotate = t.car->GetComponent<game::Rotate>();
  // Two frames of 1/60 s to a step, so about 30 of the 60 frames move the car; the phase of the
  // first step can shift that by one.
  rotate->stepSeconds = 1.f / 30;
  int moved = 0;
  engine::Vector3 last = t.car->transform().forward();
  for (int i = 0; i < 60; ++i) {
    t.w.Frames(1);
    engine::Vector3 now = t.car->transform().forward();
    moved += engine::Vector3::Distance(now, last) > 1e-6f;
    last = now;
  }
  EXPECT_NEAR(moved, 30, 1);
  EXPECT_NEAR(t.Turned(), 100.f, 1e-3f) << "the angle still grows every frame";
  engine::Vector3 e = engine::Quaternion::Euler({10, t.start + 100.f, 0}) * engine::Vector3::Forward();
  // The shown orientation may lag the angle by up to one step: 100 / 30 = 3.3 degrees, which moves
  // the tip of the forward vector by about 0.057.
  EXPECT_LT(engine::Vector3::Distance(t.car->transform().forward(), e), 0.06f);
}
