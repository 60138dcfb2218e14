// The replay of a race from its result panel: it plays the recording in copies of the cars with
// the race's cars hidden, keeps to its speed, follows the car tapped, holds its last frame, and
// Back puts the race as it was (cars, camera, HUD, the panel) and pays nothing again.

#include <gtest/gtest.h>

#include "data/GAME.h"
#include "platform/engine/core/Transform.h"
#include "race_ui/RaceReplay.h"
#include "support/RaceRun.h"

namespace game {
namespace {

using engine::SceneObject;

SceneObject* ResultPanel() {
  SceneObject* won = SceneObject::Find("WonPanel");
  return won ? won : SceneObject::Find("LostPanel");
}

RaceReplay* Replay() {
  SceneObject* ui = SceneObject::Find("RaceUI");
  engine::Transform* t = ui ? ui->transform().Find("ReplayPanel") : nullptr;
  return t ? t->sceneObject().GetComponent<RaceReplay>() : nullptr;
}

TEST(Replay, PlaysTheRaceInCopiesAndBackPutsTheRaceAsItWas) {
  testing_support::RaceRun run(0, 0, 4);
  ASSERT_TRUE(run.error.empty()) << run.error;
  ASSERT_TRUE(run.RunUntilFinished(600.f, true));
  for (int i = 0; i < 30 && !ResultPanel(); ++i) run.Frame();
  SceneObject* panel = ResultPanel();
  ASSERT_NE(panel, nullptr);
  RaceReplay* replay = Replay();
  ASSERT_NE(replay, nullptr);
  int coins = GAME::instance->user.coins;
  SceneObject* car = run.race()->playerCarObject.get();
  ASSERT_TRUE(car->transform().Find("Chassis")->sceneObject().activeSelf());

  ASSERT_TRUE(replay->Open(*panel));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(car->transform().Find("Chassis")->sceneObject().activeSelf()) << "the race's car is hidden";
  ASSERT_NE(replay->copy(0), nullptr);
  engine::Vector3 grid = replay->copy(0)->transform().position();
  for (int i = 0; i < 60 * 10; ++i) run.Frame();
  EXPECT_NEAR(replay->clock(), 10.f, 0.05f);
  EXPECT_GT((replay->copy(0)->transform().position() - grid).Magnitude(), 20.f)
      << "the copy drives off the grid";

  replay->Double();
  for (int i = 0; i < 60; ++i) run.Frame();
  EXPECT_NEAR(replay->clock(), 12.f, 0.05f) << "twice as fast";
  replay->Half();
  for (int i = 0; i < 60; ++i) run.Frame();
  EXPECT_NEAR(replay->clock(), 12.5f, 0.05f) << "half as fast";
  replay->PlayPause();
  for (int i = 0; i < 60; ++i) run.Frame();
  EXPECT_NEAR(replay->clock(), 12.5f, 0.05f) << "paused";
  replay->Follow(2);
  EXPECT_EQ(replay->followed(), 2);
  replay->Follow(99);
  EXPECT_EQ(replay->followed(), 2) << "no such car: no change";
  replay->PlayPause();
  replay->Double();
  for (int i = 0; i < 60 * 120 && !replay->paused(); ++i) run.Frame();
  EXPECT_TRUE(replay->paused()) << "the end holds";

  replay->Back();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(replay->isOpen());
  EXPECT_TRUE(car->transform().Find("Chassis")->sceneObject().activeSelf());
  for (int i = 0; i < 10; ++i) run.Frame();
  EXPECT_EQ(GAME::instance->user.coins, coins) << "the panel shown again pays nothing more";
  EXPECT_EQ(SceneObject::Find("Replay 0"), nullptr) << "the copies are gone";
}

}  // namespace
}  // namespace game
