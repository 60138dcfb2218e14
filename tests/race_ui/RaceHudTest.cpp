// What the HUD tells the player besides the lights and the time: "GO!" at the release with its
// hooks, lap times, the speed, the place change, and the labels frozen at the finish.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/GameTime.h"
#include "race_ui/LapClock.h"
#include "race_ui/RaceTestWorld.h"

using game::RaceUI;
using testing_support::RaceTestWorld;

namespace {

// One fixed frame of the test clock. It serves as the tolerance below because polling sees an
// event up to one frame after it is due.
constexpr float kFrame = testing_support::HeadlessWorld::kFrame;

// Tests `done` before running anything, so a condition that already holds costs no frame. `limit`
// counts from the HUD's first run, not from the call: a limit of 5 given at 4.3 s leaves 0.7 s.
// Running out of time is not reported, so the caller has to check the state or the returned time.
// Game time must be running, or the limit is not reached.
template <class F>
float RunUntil(RaceTestWorld& r, F done, float limit = 20.f) {
  while (!done() && r.Elapsed() < limit) r.w.Frames(1);
  return r.Elapsed();
}

// A finger held on the gas region (three quarters across, a sixth up).
void HoldGas(RaceTestWorld& r) {
  auto& in = r.w.engine.input();
  in.scriptControl = true;
  in.pointerDown = true;
  // Taken as fractions of the screen, so the finger lands on the same region at whatever size the
  // screen has. It stays down over the following frames, as nothing here lifts it.
  in.pointerPosition = {engine::Screen::width() * 0.75f, engine::Screen::height() / 6.f};
}

// Before anyone reaches a waypoint the place follows the grid: every car nearer the line ahead.
TEST(RaceHud, ThePlaceIsRightFromTheGrid) {
  for (int level : {0, 2, 49}) {
    RaceTestWorld r(level);
    // Long enough for the first label refresh at 0.2 s, and well before the release at 4 s, so the
    // cars still stand on the grid.
    r.w.RunFor(0.5f);
    const engine::Vector3 line = engine::SceneObject::Find("Waypoint 0")->transform().position();
    // Straight-line distance, which can stand in for race order only while the cars wait on the
    // grid.
    auto toLine = [&](const game::Car* car) {
      return engine::Vector3::Distance(car->thisCarObject->transform().position(), line);
    };
    int ahead = 0;
    for (const game::Car* car : r.race().raceCars)
      if (car->carType == game::Car::UserType::AI && toLine(car) < toLine(r.race().myCar)) ++ahead;
    // With two opponents nearer the line the player is third: 2 + 1. The total also adds one,
    // because totalOpponentCars leaves the player out.
    EXPECT_EQ(r.race().currentPosition, ahead + 1) << "level index " << level;
    EXPECT_EQ(r.TextAt("HUD/TextPosition"),
              std::to_string(ahead + 1) + "/" + std::to_string(r.race().totalOpponentCars + 1));
  }
}

TEST(RaceHud, GoShowsAGreenLampAndTheWordForASecondAtTheReleaseAndCallsItsHooks) {
  RaceTestWorld r;
  std::vector<std::string> heard;
  // The hooks have to be added before the first lamp at 1 s, or the list compared below would miss
  // entries. Lamps are reported counting from 1.
  r.ui().onLampLit.push_back([&](int lamp) { heard.push_back("lamp " + std::to_string(lamp)); });
  r.ui().onGo.push_back([&] { heard.push_back("go"); });
  EXPECT_FALSE(r.At("HUD/Go")->activeSelf());
  float go = RunUntil(r, [&] { return r.At("HUD/Go")->activeSelf(); });
  EXPECT_NEAR(go, 4.f, kFrame);
  EXPECT_TRUE(r.PlayerInputOn()) << "GO is the release";
  EXPECT_FALSE(r.ui().startLights->activeSelf());
  EXPECT_EQ(r.TextAt("HUD/Go/TextGo"), "GO!");
  EXPECT_FALSE(r.At("HUD/LapTimes")->activeSelf()) << "the lap times share the lights' place";
  EXPECT_EQ(heard, (std::vector<std::string>{"lamp 1", "lamp 2", "lamp 3", "go"}));
  float gone = RunUntil(r, [&] { return !r.At("HUD/Go")->activeSelf(); });
  // Two frames of tolerance, since both the start and the end of the word are found by polling and
  // each can be a frame late.
  EXPECT_NEAR(gone - go, RaceUI::kGoSeconds, 2 * kFrame);
  EXPECT_TRUE(r.At("HUD/LapTimes")->activeSelf());
}

TEST(RaceHud, LapClockTimesEachLapFromTheReleaseAndKeepsTheBest) {
  game::LapClock clock;
  // The first argument is the number of laps completed, the second the game time in seconds.
  clock.Seen(1, 5.0);
  EXPECT_FALSE(clock.started());
  EXPECT_EQ(clock.lapsDone(), 0) << "nothing counts before the release";
  clock.Start(4.0);
  EXPECT_FLOAT_EQ(clock.Current(10.5), 6.5f);
  clock.Seen(0, 20.0);
  clock.Seen(1, 46.0);  // lap 1: 42 s
  EXPECT_FLOAT_EQ(clock.best(), 42.f);
  EXPECT_FLOAT_EQ(clock.Current(50.0), 4.f) << "lap 2 runs from the end of lap 1";
  // Lap count 1 was already taken at 46 s, so this neither ends a lap nor moves the start of lap
  // 2. Otherwise lap 2 would come out as 25 s instead of 39 s.
  clock.Seen(1, 60.0);
  EXPECT_EQ(clock.lapsDone(), 1) << "the same lap seen again";
  clock.Seen(0, 61.0);  // the finish cleared the lap state: never counts down
  clock.Finish(85.0);   // lap 2: 39 s
  EXPECT_FLOAT_EQ(clock.best(), 39.f);
  EXPECT_FLOAT_EQ(clock.Current(200.0), 39.f) << "stands still on the last lap";
  clock.Finish(90.0);
  EXPECT_EQ(clock.lapsDone(), 2) << "a second finish changes nothing";
}

TEST(RaceHud, LapTimeAndPlaceChangeTexts) {
  EXPECT_EQ(RaceUI::FormatLapTime(0.f), "0:00.0");
  EXPECT_EQ(RaceUI::FormatLapTime(41.37f), "0:41.3") << "tenths cut";
  // Rounding would give "1:16.0"; cutting never shows a time that has not been reached yet.
  EXPECT_EQ(RaceUI::FormatLapTime(75.99f), "1:15.9");
  EXPECT_EQ(RaceUI::FormatLapTime(-1.f), "0:00.0");
  // The arguments are the old place and the new one. A smaller number is a better place, so 3 to 2
  // is a gain.
  EXPECT_EQ(RaceUI::PlaceChangeText(3, 2), "+1");
  // The sign is the Unicode minus, not a hyphen. The escape takes exactly four hex digits, so the
  // final 1 is the digit shown.
  EXPECT_EQ(RaceUI::PlaceChangeText(1, 2), "\u22121");
  EXPECT_EQ(RaceUI::PlaceChangeText(5, 2), "+3");
  EXPECT_EQ(RaceUI::SpeedText(124.6f), "125");
  EXPECT_EQ(RaceUI::SpeedText(-5.2f), "5") << "backwards reads as a speed, not a negative one";
  EXPECT_EQ(RaceUI::SpeedText(-0.3f), "0");
}

TEST(RaceHud, LapTimesAndSpeedRefreshUnderTheRaceTime) {
  RaceTestWorld r;
  r.w.RunFor(0.3f);
  EXPECT_EQ(r.TextAt("HUD/LapTimes/TextLapTime"), "LAP 0:00.0") << "the lap starts at GO";
  EXPECT_EQ(r.TextAt("HUD/LapTimes/TextBestLap"), "BEST -:--.-");
  EXPECT_EQ(r.TextAt("HUD/Speed/TextSpeed"), "0");
  HoldGas(r);
  // The release is at 4 s, so this stops about three seconds into the first lap.
  RunUntil(r, [&] { return r.Elapsed() > 7.f; });
  const std::string lap = r.TextAt("HUD/LapTimes/TextLapTime");
  // The label holds the value of its last refresh with the tenths cut, so a reading 0.2 s old
  // shows 2.8 for a lap of 3.0 s.
  EXPECT_TRUE(lap == "LAP 0:02.8" || lap == "LAP 0:02.9" || lap == "LAP 0:03.0") << "3 s after GO: " << lap;
  const int shown = std::stoi(r.TextAt("HUD/Speed/TextSpeed"));
  EXPECT_GT(shown, 20) << "three seconds on the gas";
  EXPECT_NEAR(shown, r.race().myCarController->speedKmh(), 12.f) << "km/h, at most a refresh old";
}

TEST(RaceHud, APlaceGainedOrLostFlashesPlusOrMinusForAMoment) {
  RaceTestWorld r;  // two opponents
  r.w.RunFor(4.3f);
  ASSERT_TRUE(r.PlayerInputOn());
  game::RaceManager& race = r.race();
  auto flash = [&] { return r.At("HUD/TextPlaceChange"); };
  // Completed laps outrank the position on the track, so two opponents on lap 1 put the player,
  // still on lap 0, third.
  for (game::Car* car : race.raceCars)
    if (car->carType == game::Car::UserType::AI) car->currentLap = 1;
  RunUntil(
      r, [&] { return race.currentPosition == 3; }, 5.f);
  r.w.RunFor(0.25f);
  // There is no flash if the player was already third, so the text is checked only when one shows.
  // The minus sign takes three bytes in UTF-8, hence the substr length.
  if (flash()->activeSelf()) {
    EXPECT_EQ(flash()->GetComponent<engine::ui::Text>()->text.substr(0, 3), "\u2212");
  }
  // Lets an earlier flash end, so that the next one found belongs to the change made below.
  RunUntil(r, [&] { return !flash()->activeSelf(); });

  race.myCar->currentLap = 2;  // past both: two places gained
  float shownAt = RunUntil(r, [&] { return flash()->activeSelf(); });
  EXPECT_EQ(r.TextAt("HUD/TextPlaceChange"), "+2");
  EXPECT_EQ(r.TextAt("HUD/TextPosition"), "1/3");
  float gone = RunUntil(r, [&] { return !flash()->activeSelf(); });
  EXPECT_NEAR(gone - shownAt, RaceUI::kPlaceChangeSeconds, 2 * kFrame);

  // Three laps against the player's two drop the player from first to third.
  for (game::Car* car : race.raceCars)
    if (car->carType == game::Car::UserType::AI) car->currentLap = 3;
  RunUntil(r, [&] { return flash()->activeSelf(); });
  EXPECT_EQ(r.TextAt("HUD/TextPlaceChange"), "\u22122");
}

struct FinishCase {
  const char* name;
  int opponentsAhead;
  const char* panel;
};

class FrozenHud : public ::testing::TestWithParam<FinishCase> {};

// The HUD behind the result panel says what the panel says, and stays so while the race runs on.
TEST_P(FrozenHud, StandsOnTheFinalPlaceLapAndTimeBehindThePanel) {
  const FinishCase& c = GetParam();
  RaceTestWorld r(2);  // three opponents, two laps
  r.w.RunFor(12.f);
  game::RaceManager& race = r.race();
  race.myCar->currentLap = 1;  // on the last lap
  // Gives the labels time to refresh to the last lap before the finish freezes them.
  r.w.RunFor(0.5f);
  std::vector<game::Car*> opponents;
  for (game::Car* car : race.raceCars)
    if (car->carType == game::Car::UserType::AI) opponents.push_back(car);
  // The order of these calls decides the places: two opponents reported first leave the player
  // third of four.
  for (int k = 0; k < c.opponentsAhead; ++k) race.RaceComplete(*opponents.at(static_cast<std::size_t>(k)));
  race.RaceComplete(*race.myCar);
  const std::string panel = c.panel;
  ASSERT_TRUE(r.At(panel)->activeSelf());
  auto hudShows = [&] {
    return std::vector<std::string>{r.TextAt("HUD/TextPosition"), r.TextAt("HUD/TextCurrentLap"),
                                    r.TextAt("HUD/TextTimer"), r.TextAt("HUD/LapTimes/TextLapTime")};
  };
  const std::vector<std::string> atFinish = hudShows();
  EXPECT_EQ(atFinish[0], r.TextAt(panel + "/TextPosition"));
  EXPECT_EQ(atFinish[1], "2/2") << "the last lap, not the cleared lap state";
  EXPECT_EQ(atFinish[2], r.TextAt(panel + "/TextTime"));
  EXPECT_EQ(atFinish[2], RaceUI::FormatRaceTime(r.ui().raceSeconds()));

  // A HUD that still refreshed would take up this place within the next three seconds.
  race.currentPosition = 4;  // the standings run on behind the panel
  r.w.RunFor(3.f);
  EXPECT_EQ(hudShows(), atFinish);
  EXPECT_TRUE(r.ui().finished());
}

// The name function makes the cases show up as Won and ThirdOfFour instead of by index.
INSTANTIATE_TEST_SUITE_P(Cases, FrozenHud,
                         ::testing::Values(FinishCase{"Won", 0, "WonPanel"},
                                           FinishCase{"ThirdOfFour", 2, "LostPanel"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
