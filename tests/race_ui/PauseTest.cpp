// The race stops when the player leaves it: the window losing its focus (or hidden) and the back
// button (Escape) both show the pause panel at time scale 0; Escape in the pause panel resumes.

#include <gtest/gtest.h>

#include "platform/engine/core/GameTime.h"
#include "race_ui/RaceTestWorld.h"

using testing_support::RaceTestWorld;

namespace {

bool Paused(const RaceTestWorld& r) {
  return r.At("PausePanel")->activeSelf() && engine::GameTime::timeScale() == 0.f;
}

void PressEscape(RaceTestWorld& r) {
  r.w.engine.input().QueueKeyRelease("Escape");
  r.w.Frames(1);
}

TEST(Pause, LosingTheFocusPausesAndTheRaceStaysPausedOnReturnUntilResumed) {
  RaceTestWorld r;
  r.w.RunFor(6.f);
  r.w.engine.input().focused = false;
  r.w.Frames(1);
  EXPECT_TRUE(Paused(r));
  const int seconds = r.ui().raceSeconds();
  EXPECT_TRUE(r.w.log.Has("The player left the game: race paused"));
  r.w.RunFor(6.f);  // away for six seconds
  r.w.engine.input().focused = true;
  r.w.RunFor(1.f);
  EXPECT_TRUE(Paused(r)) << "the player resumes when ready";
  EXPECT_EQ(r.ui().raceSeconds(), seconds);
  r.At<engine::ui::Button>("PausePanel/ButtonResume")->Press();
  EXPECT_FALSE(Paused(r));
  EXPECT_EQ(engine::GameTime::timeScale(), 1.f);
  r.w.RunFor(1.1f);
  EXPECT_EQ(r.ui().raceSeconds(), seconds + 1);
}

TEST(Pause, EscapeShowsThePausePanelAndInThePanelResumes) {
  RaceTestWorld r;
  r.w.RunFor(5.f);
  ASSERT_FALSE(game::AdManager::Requested(game::AdManager::Ask::Interstitial));
  PressEscape(r);
  EXPECT_TRUE(Paused(r));
  r.w.RunFor(0.5f);
  EXPECT_TRUE(Paused(r)) << "one press, one change";
  PressEscape(r);
  EXPECT_FALSE(r.At("PausePanel")->activeSelf());
  EXPECT_EQ(engine::GameTime::timeScale(), 1.f);
  EXPECT_TRUE(game::AdManager::Requested(game::AdManager::Ask::Interstitial)) << "as the resume button does";
}

// The lights run on game time: a pause during them holds the lamps and the release.
TEST(Pause, APauseDuringTheLightsHoldsThemForAsLongAsItLasts) {
  for (bool byFocus : {true, false}) {
    RaceTestWorld r;
    r.w.RunFor(2.5f);
    if (byFocus)
      r.w.engine.input().focused = false;
    else
      PressEscape(r);
    r.w.Frames(1);
    ASSERT_TRUE(Paused(r));
    EXPECT_EQ(r.race().phase(), game::RacePhase::Paused);
    EXPECT_EQ(r.race().runningPhase(), game::RacePhase::Lights);
    r.w.RunFor(5.f);
    EXPECT_EQ(r.ui().litLamps(), 2);
    EXPECT_FALSE(r.PlayerInputOn());
    r.w.engine.input().focused = true;
    PressEscape(r);
    ASSERT_FALSE(Paused(r));
    EXPECT_EQ(r.race().phase(), game::RacePhase::Lights) << "back to the phase the pause left";
    r.w.RunFor(0.6f);
    EXPECT_EQ(r.ui().litLamps(), 3) << "the third lamp 3 s of game time after the start";
    EXPECT_FALSE(r.PlayerInputOn());
    r.w.RunFor(1.1f);
    EXPECT_TRUE(r.PlayerInputOn());
    EXPECT_EQ(r.race().phase(), game::RacePhase::Racing);
  }
}

// After the finish the race is over: nothing to pause behind the result panel.
TEST(Pause, NeitherEscapeNorLeavingPausesAfterTheFinish) {
  RaceTestWorld r;
  r.w.RunFor(5.f);
  r.race().RaceComplete(*r.race().myCar);
  ASSERT_TRUE(r.At("WonPanel")->activeSelf());
  EXPECT_EQ(r.race().phase(), game::RacePhase::Finished);
  PressEscape(r);
  r.w.engine.input().focused = false;
  r.w.RunFor(0.5f);
  EXPECT_FALSE(r.At("PausePanel")->activeSelf());
  EXPECT_EQ(engine::GameTime::timeScale(), 1.f);
}

}  // namespace
