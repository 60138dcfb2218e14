// The race display on the fixed clock: the start lights, the race timer, the labels, the time
// texts and the best lap.

#include <gtest/gtest.h>

#include "platform/engine/core/GameTime.h"
#include "race_ui/RaceTestWorld.h"

using game::RaceUI;
using testing_support::RaceTestWorld;

namespace {

// Runs frames until `done` holds (at most `limit` game seconds) and returns the game time since
// the HUD's first run at which it first held.
template <class F>
float RunUntil(RaceTestWorld& r, F done, float limit = 20.f) {
  while (!done() && r.Elapsed() < limit) r.w.Frames(1);
  return r.Elapsed();
}

// A task resumes in the first frame after its wait is over, so an event due at t seconds shows
// in the frame that starts within one frame after t.
constexpr float kFrame = testing_support::HeadlessWorld::kFrame;

TEST(RaceUI, LampsLightAtOneTwoAndThreeSecondsAndTheCarsGoAtFour) {
  RaceTestWorld r;
  ASSERT_EQ(r.ui().lights.size(), 3u);
  EXPECT_FALSE(r.PlayerInputOn()) << "the field waits on the grid";
  for (int lamp = 0; lamp < 3; ++lamp) {
    float t = RunUntil(r, [&] { return r.ui().lights[lamp]->activeSelf(); });
    EXPECT_NEAR(t, lamp + 1.f, kFrame) << "lamp " << lamp;
    EXPECT_FALSE(r.PlayerInputOn());
  }
  EXPECT_TRUE(r.ui().startLights->activeSelf());
  float go = RunUntil(r, [&] { return r.PlayerInputOn(); });
  EXPECT_NEAR(go, 4.f, kFrame);
  EXPECT_FALSE(r.ui().startLights->activeSelf()) << "the lights go with the release";
  for (auto* car : r.race().raceCars)
    EXPECT_TRUE(car->thisCarObject->GetComponent<vehicle::CarController>()->inputEnabled)
        << car->car->carName;
  EXPECT_TRUE(r.ui().lights[2]->activeSelf()) << "lamps are never switched off one by one";
}

TEST(RaceUI, APauseDuringTheLightsHoldsTheReleaseForAsLongAsItLasts) {
  RaceTestWorld r;
  r.w.RunFor(1.5f);
  r.ui().ShowPausePanel();
  EXPECT_EQ(engine::GameTime::timeScale(), 0.f);
  r.w.RunFor(3.f);  // wall-clock seconds; no game time passes
  EXPECT_EQ(r.ui().litLamps(), 1);
  EXPECT_FALSE(r.PlayerInputOn());
  r.ui().HidePausePanel();
  int unscaledFrames = 0;
  while (!r.PlayerInputOn() && unscaledFrames < 600) {
    r.w.Frames(1);
    ++unscaledFrames;
  }
  EXPECT_NEAR(unscaledFrames * kFrame, 2.5f, 2 * kFrame) << "4 s of game time in all, the pause not counted";
}

// The race time is the race's clock from its first run, the start lights counted, in whole
// seconds as a stopwatch shows them (it used to run a second ahead: "00:01" in the first frame).
TEST(RaceUI, RaceTimeIsTheRacesClockFromTheFirstRun) {
  RaceTestWorld r;
  EXPECT_EQ(r.ui().raceSeconds(), 0);
  r.w.Frames(1);
  EXPECT_EQ(r.ui().raceSeconds(), 0);
  r.w.RunFor(1.f);
  EXPECT_EQ(r.ui().raceSeconds(), 1);
  r.w.RunFor(2.5f);
  EXPECT_EQ(r.ui().raceSeconds(), 3) << "the start lights count too";
  EXPECT_EQ(r.race().raceTimeMilliseconds() % 20, 0) << "whole physics steps";
}

TEST(RaceUI, LabelsShowWhatTheSceneSetUntilTheFirstRefreshAfterAFifthOfASecond) {
  RaceTestWorld r;  // level index 0: two opponents, two laps
  std::string position = r.TextAt("HUD/TextPosition");
  std::string lap = r.TextAt("HUD/TextCurrentLap");
  float t = RunUntil(r, [&] { return r.TextAt("HUD/TextPosition") != position; });
  EXPECT_NEAR(t, 0.2f, kFrame);
  EXPECT_EQ(r.TextAt("HUD/TextCurrentLap"), "1/2") << "laps completed + 1, then the race's laps";
  EXPECT_NE(r.TextAt("HUD/TextCurrentLap"), lap);
  EXPECT_EQ(r.TextAt("HUD/TextPosition"), std::to_string(r.race().currentPosition) + "/3");
  EXPECT_EQ(r.TextAt("HUD/TextTimer"), "00:00");
  r.w.RunFor(3.f);
  EXPECT_EQ(r.TextAt("HUD/TextTimer"), "00:03");
}

TEST(RaceUI, TheLapTimeStringKeepsWholeHours) {
  struct Case {
    int seconds;
    const char* timeString;
  } cases[] = {{0, "0:00"},     {5, "0:05"},     {75, "1:15"},
               {3599, "59:59"}, {3600, "60:00"}, {36000 + 61, "601:01"}};
  for (const Case& c : cases) EXPECT_EQ(RaceUI::GetTimeString(c.seconds), c.timeString) << c.seconds;
}

TEST(RaceUI, BestLapKeepsTheSmallestTime) {
  RaceTestWorld r;
  EXPECT_EQ(r.ui().bestLapTime(), -1) << "none yet";
  r.ui().UpdateBestLap(50);
  r.ui().UpdateBestLap(40);
  r.ui().UpdateBestLap(45);
  EXPECT_EQ(r.ui().bestLapTime(), 40);
}

TEST(RaceUI, CameraAndResetButtonsAskTheRace) {
  RaceTestWorld r;
  r.At<engine::ui::Button>("HUD/ButtonCamera")->Press();
  EXPECT_EQ(r.race().currentCamera, 1);
  engine::Vector3 before = r.race().myCarController->transform().position();
  r.At<engine::ui::Button>("HUD/ButtonReset")->Press();
  EXPECT_NEAR(r.race().myCarController->transform().position().y, before.y + 3.f, 1e-3f);
}

}  // namespace
