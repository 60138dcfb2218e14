// What the race's sound does: where an opponent is heard, what counts as a knock, and in a real
// race the switch, the pause, the nitro, a knock and the finish.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/GAME.h"
#include "platform/backends/null/NullAudio.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/physics/RigidBody.h"
#include "race/RaceSounds.h"
#include "support/AudioAnalysis.h"
#include "support/RaceRun.h"

namespace game {
namespace {

using engine::Vector3;
using testing_support::RaceRun;

// The listener sits at the origin with {1, 0, 0} as its right, so a positive x must pan to the
// right. The two fading cases fit 6 / distance: 6 / 12 = 0.5 and 6 / 30 = 0.2.
TEST(RaceSoundsPlace, PansByDirectionAndFadesWithDistance) {
  struct Case {
    Vector3 at;
    float volume, panLow, panHigh;
  } cases[] = {
      {{0, 0, 0}, 1.f, 0.f, 0.f},         // in the car itself
      {{3, 0, 0}, 1.f, 0.8f, 0.9f},       // close on the right: full, to the right
      {{-12, 0, 0}, 0.5f, -0.9f, -0.8f},  // twice as far on the left: half
      {{0, 0, 30}, 0.2f, 0.f, 0.f},       // straight ahead
      {{0, 0, 200}, 0.f, -1.f, 1.f},      // out of earshot
  };
  for (const Case& c : cases) {
    engine::VoiceParams p = RaceSounds::Place({0, 0, 0}, {1, 0, 0}, c.at, 1.f);
    EXPECT_NEAR(p.volume, c.volume, 0.01f) << c.at.x << "," << c.at.z;
    // The 1e-4 slack absorbs float rounding where both bounds are 0. The silent case takes the
    // full range from -1 to 1, since its pan cannot be heard.
    EXPECT_GE(p.pan, c.panLow - 1e-4f);
    EXPECT_LE(p.pan, c.panHigh + 1e-4f);
  }
}

TEST(RaceSoundsKnock, OnlyAJumpBeyondWhatDrivingGivesIsAKnockAndItGrowsWithMass) {
  EXPECT_EQ(RaceSounds::KnockImpulse({0, 0, 20}, {0, 0, 20.8f}, 1500.f), 0.f) << "a nitro push";
  EXPECT_EQ(RaceSounds::KnockImpulse({0, 0, 20}, {0, 0, 18.5f}, 1500.f), 0.f) << "hard braking";
  // A sideways change of 5 at mass 1500 is 7500 of momentum. Asking only for more than 5000 leaves
  // room for a part forgiven as driving.
  float side = RaceSounds::KnockImpulse({0, 0, 20}, {5, 0, 20}, 1500.f);
  EXPECT_GT(side, 5000.f);
  EXPECT_GT(RaceSounds::KnockImpulse({0, 0, 20}, {5, 0, 20}, 3000.f), side * 1.9f);
}

class RaceSoundsInRace : public ::testing::Test {
 protected:
  // Recording starts before the first frame, so the buffer covers the whole race. The short run
  // must come before the lookup, which needs the race to exist.
  RaceSoundsInRace() : run(4, 0, 1) {
    audio = dynamic_cast<engine::NullAudio*>(&run.engine.audio());
    audio->StartRecording();
    Run(0.1f);
    sounds = run.race()->sceneObject().GetComponent<RaceSounds>();
  }
  void Run(float seconds) {
    // Ends on the first frame at or past the target, so `run.time` has to advance even while the
    // game's time scale is 0.
    float until = run.time + seconds;
    while (run.time < until) run.Frame();
  }
  // The loudness of the last `seconds` of the recording.
  float RecentRms(float seconds) {
    auto frames = static_cast<std::size_t>(seconds * audio->sampleRate());
    // Two interleaved samples make one frame. At least `seconds` must have been recorded already,
    // because `end - frames` is unsigned.
    std::size_t end = audio->recording().size() / 2;
    return testing_support::Rms(testing_support::MonoWindow(audio->recording(), end - frames, frames));
  }
  int Count(const std::string& clip) {
    int n = 0;
    // Counts every play since the start, so a test of one event compares with an earlier count.
    for (const auto& p : audio->played()) n += p.clip == clip;
    return n;
  }
  // A loop held at volume 0 still counts as live; only a stopped one is passed over.
  const engine::NullAudio::Loop* LiveLoop(const std::string& clip) {
    for (const auto& l : audio->loops())
      if (l.clip == clip && !l.stopped) return &l;
    return nullptr;
  }
  RaceRun run;
  engine::NullAudio* audio = nullptr;
  RaceSounds* sounds = nullptr;
};

TEST_F(RaceSoundsInRace, TheSoundSwitchSilencesEverythingAndBringsItBack) {
  ASSERT_TRUE(sounds);
  Run(5.f);
  EXPECT_GT(RecentRms(0.5f), 0.02f);
  GAME::instance->UpdateSound(false);
  Run(1.f);
  // The window is 0.1 s shorter than the run, which keeps sound from before the switch out of an
  // exact comparison with zero.
  EXPECT_EQ(RecentRms(0.9f), 0.f);
  GAME::instance->UpdateSound(true);
  Run(0.5f);
  EXPECT_GT(RecentRms(0.4f), 0.02f) << "the engines and the music were only held";
}

TEST_F(RaceSoundsInRace, OnlyTheNearestOpponentsAreHeardEachOnItsOwnLoop) {
  sounds->opponentVoices = 2;
  for (int k = 0; k < 20; ++k) {
    Run(0.5f);
    EXPECT_LE(sounds->opponentsHeard(), 2);
    int engines = 0;
    // `rfind` from position 0 matches only a clip name that begins with "engine".
    for (const auto& l : audio->loops()) engines += !l.stopped && l.clip.rfind("engine", 0) == 0;
    EXPECT_EQ(engines, 1 + sounds->opponentsHeard());
  }
  EXPECT_EQ(LiveLoop("engine0") != nullptr, true) << "the player's car 0";
}

TEST_F(RaceSoundsInRace, ThePausePanelQuietensTheLoopsAndTheNitroRoarsWhileItBurns) {
  Run(5.f);
  run.race()->raceUI->isNOSOn = true;
  Run(0.5f);
  const auto* roar = LiveLoop("roar");
  ASSERT_TRUE(roar);
  EXPECT_GT(roar->params.volume, 0.3f);
  run.race()->raceUI->isNOSOn = false;
  Run(0.5f);
  EXPECT_EQ(roar->params.volume, 0.f);
  engine::GameTime::SetTimeScale(0.f);
  Run(0.2f);
  // The engine's loop must be muted, not stopped, or `LiveLoop` would find nothing here.
  EXPECT_EQ(LiveLoop("engine0")->params.volume, 0.f);
  engine::GameTime::SetTimeScale(1.f);
  Run(0.2f);
  EXPECT_GT(LiveLoop("engine0")->params.volume, 0.1f);
}

TEST_F(RaceSoundsInRace, AKnockThumpsButAResetDoesNot) {
  Run(6.f);
  int before = Count("thump");
  engine::RigidBody* body = run.race()->myCarController->rigidBody();
  // Adding 8 sideways between two frames is a jump steering does not give, so it reads as a hit.
  body->SetVelocity(body->velocity() + run.race()->myCarController->transform().right() * 8.f);
  Run(0.1f);
  EXPECT_EQ(Count("thump"), before + 1);
  Run(1.f);
  // Counted afresh, so that thumps from the second after the knock are not blamed on the reset.
  before = Count("thump");
  run.race()->ResetCar();
  Run(0.5f);
  EXPECT_EQ(Count("thump"), before) << "a car put back on the road was not hit";
}

TEST_F(RaceSoundsInRace, TheFinishPlaysTheFanfareForAWinAndTheStingOtherwise) {
  ASSERT_TRUE(run.RunUntilFinished(400.f, true));
  Run(0.1f);
  // Either result is accepted; the place decides which clip must have played once and which not at
  // all.
  bool won = run.playerPlace() == 1;
  EXPECT_EQ(Count("fanfare"), won ? 1 : 0);
  EXPECT_EQ(Count("sting"), won ? 0 : 1);
}

}  // namespace
}  // namespace game
