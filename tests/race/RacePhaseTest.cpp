// The race's phase: one value, written by the race, through grid, lights, racing, finished and
// the pause that returns to the phase it left.

#include <gtest/gtest.h>

#include "platform/engine/core/GameTime.h"
#include "race/support/RaceParts.h"
#include "support/HeadlessWorld.h"

namespace game {
namespace {

using testing::RaceParts;
using testing_support::HeadlessWorld;

// Walks one race through its phases in a table of steps, each an action followed by the state
// expected after it. The steps share the race, so their order matters and a new one must fit the
// state left by the step before. Pausing stops game time and keeps the phase underneath, which
// resuming restores; a second pause must not overwrite it. An opponent's finish leaves the race
// running, and the player's ends it.
TEST(RacePhase, GridLightsRacingFinishedWithPausesBetween) {
  HeadlessWorld w;
  RaceParts parts;
  RaceEntrant& player = parts.AddCar(true);
  parts.AddCar(false);
  RaceManager& race = *parts.race;
  struct Step {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so a step can reach nothing
    // but the race and the player handed to it.
    void (*act)(RaceManager&, RaceEntrant&);
    // The second is the phase beneath a pause: Paused over Lights during the lamps, and equal to
    // the first whenever the race is not paused.
    RacePhase phase, running;
    // Turns true at the release and stays so through later pauses and the finish.
    bool released;
    float timeScale;
  } steps[] = {
      {"a new race", [](RaceManager&, RaceEntrant&) {}, RacePhase::Grid, RacePhase::Grid, false, 1.f},
      {"the lamps", [](RaceManager& r, RaceEntrant&) { r.StartLights(); }, RacePhase::Lights,
       RacePhase::Lights, false, 1.f},
      {"a pause under the lights", [](RaceManager& r, RaceEntrant&) { r.Pause(); }, RacePhase::Paused,
       RacePhase::Lights, false, 0.f},
      {"a second pause", [](RaceManager& r, RaceEntrant&) { r.Pause(); }, RacePhase::Paused,
       RacePhase::Lights, false, 0.f},
      {"resumed", [](RaceManager& r, RaceEntrant&) { r.Resume(); }, RacePhase::Lights, RacePhase::Lights,
       false, 1.f},
      {"lights again do nothing", [](RaceManager& r, RaceEntrant&) { r.StartLights(); }, RacePhase::Lights,
       RacePhase::Lights, false, 1.f},
      {"the release", [](RaceManager& r, RaceEntrant&) { r.EnableAllCars(); }, RacePhase::Racing,
       RacePhase::Racing, true, 1.f},
      {"a pause in the race", [](RaceManager& r, RaceEntrant&) { r.Pause(); }, RacePhase::Paused,
       RacePhase::Racing, true, 0.f},
      {"resumed", [](RaceManager& r, RaceEntrant&) { r.Resume(); }, RacePhase::Racing, RacePhase::Racing,
       true, 1.f},
      {"an opponent's finish", [](RaceManager& r, RaceEntrant&) { r.RaceComplete(*r.raceCars[1]); },
       RacePhase::Racing, RacePhase::Racing, true, 1.f},
      {"the player's finish", [](RaceManager& r, RaceEntrant& p) { r.RaceComplete(p); }, RacePhase::Finished,
       RacePhase::Finished, true, 1.f},
      {"a pause after it", [](RaceManager& r, RaceEntrant&) { r.Pause(); }, RacePhase::Paused,
       RacePhase::Finished, true, 0.f},
      {"resumed", [](RaceManager& r, RaceEntrant&) { r.Resume(); }, RacePhase::Finished, RacePhase::Finished,
       true, 1.f},
  };
  for (const Step& s : steps) {
    // Names the step in a failure, since all steps share the checks below.
    SCOPED_TRACE(s.what);
    s.act(race, player);
    EXPECT_EQ(race.phase(), s.phase);
    EXPECT_EQ(race.runningPhase(), s.running);
    EXPECT_EQ(race.released(), s.released);
    EXPECT_EQ(engine::GameTime::timeScale(), s.timeScale);
  }
}

}  // namespace
}  // namespace game
