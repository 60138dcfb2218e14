// The time trial, driven by the virtual player on Track0: alone, laps without end, nothing paid
// or unlocked; each best lap saved with a ghost that replays the lap where it was driven; a ghost
// whose recording is damaged or foreign ignored with a log line; the deltas' sign and form.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/ProfileKeys.h"
#include "data/RaceTime.h"
#include "data/TrialRecords.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/store/Prefs.h"
#include "platform/engine/ui/Text.h"
#include "race/RaceRecording.h"
#include "race/TimeTrial.h"
#include "support/RaceRun.h"

namespace game {
namespace {

using engine::Prefs;
using testing_support::RaceRun;

TimeTrial* TrialOf(const RaceRun& run) {
  RaceManager* race = run.race();
  return race ? race->sceneObject().GetComponent<TimeTrial>() : nullptr;
}

std::string TextAt(const char* path) {
  engine::SceneObject* o = engine::SceneObject::Find(path);
  auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
  return t ? t->text : "(none)";
}

TEST(TimeTrial, DeltasAreSignedHundredthsAgainstTheGhost) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {-420, "\u22120.42"}, {1050, "+1.05"},          {0, "0.00"},    {-8, "0.00"},
      {20, "+0.02"},        {-75'400, "\u221275.40"}, {999, "+0.99"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(TimeTrial::FormatDelta(ms), text) << ms;
  EXPECT_EQ(TimeTrial::SectorEnds(24), (std::array<int, 2>{8, 16}));
  EXPECT_EQ(TimeTrial::SectorEnds(10), (std::array<int, 2>{3, 6}));
}

TEST(TimeTrial, LapsAloneAgainstTheGhostOfTheBestLapAndPaysNothing) {
  TrialRecords::Request(0);
  RaceRun run(0, 0, 1);
  ASSERT_TRUE(run.error.empty()) << run.error;
  run.Frame();
  TimeTrial* trial = TrialOf(run);
  ASSERT_TRUE(trial && trial->active());
  RaceManager* race = run.race();
  EXPECT_EQ(race->raceCars.size(), 1u) << "no opponents";
  EXPECT_FALSE(trial->hasGhost());
  const std::int32_t coins = Prefs::GetInt(kCoinsKey);
  // Where the player's car was at each moment of each lap.
  std::vector<std::vector<std::pair<float, engine::Vector3>>> where(4);
  std::vector<std::int32_t> laps;
  while (run.time < 200.f && trial->lapsDone() < 3) {
    run.Frame();
    if (trial->lapSeconds() > 0.f && trial->lapsDone() < 3)
      where[static_cast<std::size_t>(trial->lapsDone())].emplace_back(
          trial->lapSeconds(), race->playerCarObject->transform().position());
    if (trial->lapsDone() > static_cast<int>(laps.size())) {
      laps.push_back(trial->lastLapMs());
      if (laps.size() > 1) {
        ASSERT_TRUE(trial->lastDeltaMs());
        std::int32_t best = laps[0];
        for (std::size_t k = 1; k + 1 < laps.size(); ++k) best = std::min(best, laps[k]);
        EXPECT_EQ(*trial->lastDeltaMs(), laps.back() - best) << "lap " << laps.size() << " on the best";
      }
    }
  }
  ASSERT_EQ(laps.size(), 3u);
  for (int k = 0; k < 20; ++k) run.Frame();  // the HUD's next refresh
  EXPECT_EQ(TextAt("TextCurrentLap"), "4") << "a trial's lap has no total";
  const std::int32_t best = *std::min_element(laps.begin(), laps.end());
  EXPECT_EQ(TrialRecords::BestLap(0), best);
  EXPECT_EQ(trial->bestLapMs(), best);
  EXPECT_TRUE(trial->hasGhost());
  ASSERT_TRUE(trial->ghostCar());
  EXPECT_TRUE(trial->ghostCar()->activeSelf()) << "the ghost drives the lap being driven";
  EXPECT_EQ(TextAt("TextTrialBest"), "GHOST LAP " + FormatRaceTime(best));

  // The ghost, from the profile, is where the car was in the best lap.
  std::optional<TrialGhost> ghost = TrialRecords::LoadGhost(0);
  ASSERT_TRUE(ghost);
  EXPECT_LT(TrialRecords::EncodeGhost(*ghost).size(), 8'000u) << "a lap's ghost is small";
  std::string error;
  auto poses = RaceRecording::Decode(ghost->recording, error);
  ASSERT_TRUE(poses) << error;
  const auto bestLap = static_cast<std::size_t>(std::min_element(laps.begin(), laps.end()) - laps.begin());
  ASSERT_GT(where[bestLap].size(), 1000u);
  float worst = 0.f;
  // (the lap's end is seen at the step after it: a frame may show the car past the line first)
  for (const auto& [t, at] : where[bestLap])
    if (t <= poses->duration())
      worst = std::max(worst, engine::Vector3::Distance(poses->PoseAt(0, t).position, at));
  EXPECT_LT(worst, 0.15f) << "metres between the ghost and the lap it recorded";
  EXPECT_NEAR(poses->duration(), best / 1000.f, 0.05f);

  // Nothing reaches the career: no coins, no unlock, no level's best time, even at a finish.
  race->RaceComplete(*race->myCar);
  EXPECT_EQ(race->result().place, 0);
  EXPECT_TRUE(race->raceWinners.empty());
  EXPECT_EQ(Prefs::GetInt(kCoinsKey), coins);
  EXPECT_FALSE(Prefs::HasKey(LevelUnlockedKey(1)));
  EXPECT_FALSE(Prefs::HasKey(BestLapKey(0)));
  EXPECT_FALSE(Prefs::HasKey(BestRaceKey(0)));
}

TEST(TimeTrial, AGhostWhoseRecordingIsDamagedOrForeignIsIgnoredWithALogLine) {
  TrialGhost base;
  base.track = 0;
  base.carId = 0;
  base.lapMs = 30'000;
  base.sectorMs = {10'000, 20'000};
  RaceRecorderBuffer oneCar(1), twoCars(2);
  const CarPose still[2] = {};
  for (int k = 0; k <= 600; ++k) oneCar.Append(still), twoCars.Append(still);
  struct Case {
    const char* what;
    int waypoints;
    std::vector<std::uint8_t> recording;
    const char* why;
  } cases[] = {
      {"bytes of no recording", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "not a race recording"},
      {"a recording of two cars", 0, twoCars.Bytes(), "a recording of 2 cars"},
      {"a track whose waypoints changed", 3, oneCar.Bytes(), "waypoints, not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    int sink =
        engine::Log::AddSink([&log](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
    TrialRecords::Request(0);
    RaceRun run(0, 0, 1);
    ASSERT_TRUE(run.error.empty()) << run.error;
    TrialGhost ghost = base;
    ghost.recording = c.recording;
    Prefs::SetInt(TrialBestLapKey(0), ghost.lapMs);
    ghost.waypoints = c.waypoints;
    if (ghost.waypoints == 0) {  // the track's own count, found once the scene runs
      run.Frame();
      ghost.waypoints = static_cast<int>(run.race()->waypoints.size());
      TrialRecords::Request(0);
      Prefs::SetString(TrialGhostKey(0), TrialRecords::EncodeGhost(ghost));
      run.engine.LoadScene("Track0");
    } else {
      Prefs::SetString(TrialGhostKey(0), TrialRecords::EncodeGhost(ghost));
    }
    for (int k = 0; k < 30; ++k) run.Frame();
    run.race_ = nullptr;
    TimeTrial* trial = TrialOf(run);
    ASSERT_TRUE(trial && trial->active());
    EXPECT_FALSE(trial->hasGhost());
    EXPECT_EQ(trial->ghostCar(), nullptr);
    EXPECT_EQ(trial->bestLapMs(), 30'000) << "the best lap stands";
    std::string line;
    for (const std::string& l : log)
      if (l.find("Trial_Ghost_Track0 is ignored") != std::string::npos) line = l;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
    engine::Log::RemoveSink(sink);
  }
}

}  // namespace
}  // namespace game
