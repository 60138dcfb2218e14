// The player's settings as stored: each key read with its range, a bad value reading as the
// default with a log line naming the key, and what they hand to the input.

#include <gtest/gtest.h>

#include "data/PlayerSettings.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/RenderScale.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/store/MemoryStore.h"
#include "platform/engine/store/Prefs.h"
#include "support/HeadlessWorld.h"
#include "support/StoreSeed.h"

using game::PlayerSettings;
using testing_support::Seed;

namespace {

// A headless world on a memory store of its own, filled from the seed. The constructor stops short
// of loading the settings: each test calls PlayerSettings::Load itself once the store is in place,
// since what Load reads depends on the store installed by then.
struct SettingsWorld {
  explicit SettingsWorld(const Seed& seed) {
    auto store = std::make_unique<engine::MemoryStore>();
    testing_support::SeedStore(*store, seed);
    // Seeding comes before this line because the move hands the store to the engine and leaves the
    // local pointer null.
    w.engine.SetStore(std::move(store));
  }
  testing_support::HeadlessWorld w;
};

// Only Load is called here, never Apply, so the mixer and input checks below show that Load also
// hands the values on.
TEST(PlayerSettings, StoredValuesAreReadAndHandedToTheInput) {
  SettingsWorld world({{"Settings_EffectsVolume", 40},
                       {"Settings_MusicVolume", 0},
                       {"Settings_TiltFullLock", 15},
                       {"Settings_TiltDeadZone", 10},
                       {"Settings_TiltLevel", std::string("0.500 -0.100 -0.860")},
                       {"Settings_Steering", std::string("buttons")},
                       {"Settings_Difficulty", std::string("hard")}});
  PlayerSettings s = PlayerSettings::Load();
  EXPECT_EQ(s.difficulty, game::Difficulty::Hard);
  // A static call that does not go through s: the difficulty can be had from the store without a
  // loaded settings object.
  EXPECT_EQ(PlayerSettings::StoredDifficulty(), game::Difficulty::Hard) << "as a race reads it";
  EXPECT_EQ(s.effectsVolume, 40);
  EXPECT_EQ(s.musicVolume, 0);
  // The stored volume is a whole percentage and the gain a fraction of 1, so 40 becomes 40 / 100 =
  // 0.4.
  EXPECT_FLOAT_EQ(PlayerSettings::current()->effectsGain(), 0.4f);
  EXPECT_FLOAT_EQ(engine::Audio::effectsVolume(), 0.4f);  // the mixer's own volumes
  EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.f);
  const engine::InputState& in = world.w.engine.input();
  EXPECT_EQ(in.tiltLevel, engine::Vector3(0.5f, -0.1f, -0.86f))
      << "the calibration reaches the device's reading";
  // The sensitivity, dead zone and steering choice are the race's controls' to read.
  EXPECT_EQ(PlayerSettings::current()->tiltFullLock, 15);
  EXPECT_EQ(PlayerSettings::current()->tiltDeadZone, 10);
  EXPECT_TRUE(PlayerSettings::current()->steeringButtons);
  // Several seeded values sit on the very end of their range: 0 for the music (0 to 100), 15 for
  // the full lock (15 to 60) and 10 for the dead zone (0 to 10). An empty log shows that the ends
  // themselves are accepted.
  EXPECT_TRUE(world.w.log.lines.empty());
}

TEST(PlayerSettings, TheGraphicsChoiceSetsTheRenderScaleAndCyclesThroughItsSteps) {
  SettingsWorld world({{"Settings_Graphics", std::string("70")}});
  PlayerSettings s = PlayerSettings::Load();
  engine::RenderScale& scale = world.w.engine.renderScale();
  // The choice is stored as text holding a percentage, so "70" gives a scale of 0.7.
  EXPECT_FLOAT_EQ(scale.value(), 0.7f);
  EXPECT_EQ(PlayerSettings::GraphicsLabel(), "70%");
  // Starting from 70, five steps make one whole round: 50, auto, 100, 85 and back to 70. A step
  // added to the cycle has to be added here in its place.
  const char* next[] = {"50", "auto", "100", "85", "70"};
  for (const char* want : next) {
    s.NextGraphics();
    s.Apply();
    EXPECT_EQ(s.graphics, want);
  }
  // The round passed through auto and ended on 70, so applying a fixed choice must also switch the
  // automatic scale off again.
  EXPECT_FALSE(scale.automatic());
  // GraphicsLabel is static and is not given s, so the new choice is applied before the label is
  // asked for.
  s.graphics = "auto";
  s.Apply();
  EXPECT_EQ(PlayerSettings::GraphicsLabel(), "AUTO");
}

TEST(PlayerSettings, ABadStoredValueReadsAsTheDefaultWithALogLine) {
  // Each case stores one bad key and names the one line it must log. The numbers lie outside their
  // ranges, some by just one (14 under 15, 11 over 10, -1 under 0). Others have the wrong type,
  // such as text for a volume or a number for the pose. "0 0 0" has its three numbers but is still
  // refused as a pose, and "Hard" fails because the names are matched in lower case.
  struct Case {
    Seed seed;
    const char* line;
  } cases[] = {
      {{{"Settings_TiltFullLock", 99}},
       "Setting Settings_TiltFullLock is not a whole number from 15 to 60; using 35"},
      {{{"Settings_TiltFullLock", 14}},
       "Setting Settings_TiltFullLock is not a whole number from 15 to 60; using 35"},
      {{{"Settings_EffectsVolume", std::string("loud")}},
       "Setting Settings_EffectsVolume is not a whole number from 0 to 100; using 100"},
      {{{"Settings_MusicVolume", -1}},
       "Setting Settings_MusicVolume is not a whole number from 0 to 100; using 80"},
      {{{"Settings_TiltDeadZone", 11}},
       "Setting Settings_TiltDeadZone is not a whole number from 0 to 10; using 2"},
      {{{"Settings_TiltLevel", std::string("0 0")}},
       "Setting Settings_TiltLevel is not a level pose; using 0.000 0.000 -1.000"},
      {{{"Settings_TiltLevel", std::string("0 0 0")}},
       "Setting Settings_TiltLevel is not a level pose; using 0.000 0.000 -1.000"},
      {{{"Settings_TiltLevel", 3}},
       "Setting Settings_TiltLevel is not a level pose; using 0.000 0.000 -1.000"},
      {{{"Settings_Steering", std::string("wheel")}},
       "Setting Settings_Steering is neither tilt nor buttons; using tilt"},
      {{{"Settings_Graphics", std::string("200")}},
       "Setting Settings_Graphics is none of auto, 100, 85, 70 and 50; using the settings file's scale"},
      {{{"Settings_Difficulty", std::string("Hard")}},
       "Setting Settings_Difficulty is none of easy, normal and hard; using normal"},
      {{{"Settings_Difficulty", 2}},
       "Setting Settings_Difficulty is none of easy, normal and hard; using normal"},
  };
  for (const Case& c : cases) {
    // A new world for each case gives it an empty log and a store without the previous case's bad
    // key.
    SettingsWorld world(c.seed);
    PlayerSettings s = PlayerSettings::Load();
    // The expected values come from a default-constructed object; the numbers in the log lines
    // above repeat them, so a changed default has to be changed there too.
    PlayerSettings defaults;
    EXPECT_EQ(s.effectsVolume, defaults.effectsVolume) << c.line;
    EXPECT_EQ(s.musicVolume, defaults.musicVolume) << c.line;
    EXPECT_EQ(s.tiltFullLock, defaults.tiltFullLock) << c.line;
    EXPECT_EQ(s.tiltDeadZone, defaults.tiltDeadZone) << c.line;
    EXPECT_EQ(s.tiltLevel, defaults.tiltLevel) << c.line;
    EXPECT_FALSE(s.steeringButtons) << c.line;
    EXPECT_EQ(s.difficulty, game::Difficulty::Normal) << c.line;
    // The whole log is compared, so the bad key must log exactly once and the keys that are simply
    // absent must log nothing.
    EXPECT_EQ(world.w.log.lines, std::vector<std::string>{c.line});
  }
}

TEST(PlayerSettings, CalibrateTakesThePhonesPoseAndEachSaveWritesItsOwnKeys) {
  SettingsWorld world({});
  PlayerSettings s = PlayerSettings::Load();
  engine::InputState& in = world.w.engine.input();
  in.hasTiltSensor = true;
  in.screenTilt = {0.2f, -0.7f, -0.68f};
  s.Calibrate();
  // SaveTilt writes the pose as three numbers with three decimals, so 0.2 is stored as "0.200".
  // The full lock goes with it although nobody changed it: the store began empty, and 35 is the
  // default.
  s.SaveTilt();
  EXPECT_EQ(engine::Prefs::GetString("Settings_TiltLevel"), "0.200 -0.700 -0.680");
  EXPECT_EQ(engine::Prefs::GetInt("Settings_TiltFullLock", -1), 35);
  // The volumes and the difficulty have not been saved yet, so their keys must still be absent; a
  // save that wrote every setting would fail here.
  EXPECT_FALSE(engine::Prefs::HasKey("Settings_EffectsVolume"));
  EXPECT_FALSE(engine::Prefs::HasKey("Settings_Difficulty"));
  s.difficulty = game::Difficulty::Easy;
  s.SaveDifficulty();
  EXPECT_EQ(engine::Prefs::GetString("Settings_Difficulty"), "easy");
  in.hasTiltSensor = false;  // a desktop has no pose to take: level is the phone lying flat
  s.Calibrate();
  // The pose taken earlier is replaced rather than kept, and the result equals the default pose.
  EXPECT_EQ(s.tiltLevel, engine::Vector3(0.f, 0.f, -1.f));
}

}  // namespace
