// The HUD's nitro: the gauge ticks every 0.05 s of game time, a boost needs more than a tenth of
// reserve, drains a hundredth a tick, and pushes the player's car every physics step.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/GameTime.h"
#include "platform/engine/physics/RigidBody.h"
#include "race_ui/RaceTestWorld.h"
#include "services/Toast.h"

using testing_support::RaceTestWorld;

namespace {

// Counts gauge ticks by the reserve changing; the tick runs in the timed-task phase of a frame.
struct GaugeWatch {
  explicit GaugeWatch(RaceTestWorld& r) : r(r), last(r.ui().nosReserve()) {}
  // Runs frames until `n` more ticks have happened.
  void Ticks(int n) {
    for (int done = 0; done < n;) {
      r.w.Frames(1);
      if (r.ui().nosReserve() != last) {
        last = r.ui().nosReserve();
        ++done;
      }
    }
  }
  RaceTestWorld& r;
  float last;
};

// A car whose nitro pushes: Dominion, rating 5, a push of 50.
constexpr int kNitroCar = 2;

TEST(Nitro, TheFirstBoostIsPossibleAfterAHundredGaugeTicks) {
  RaceTestWorld r(0, kNitroCar);
  GaugeWatch gauge(r);
  gauge.Ticks(99);
  r.ui().NOSOn();
  EXPECT_FALSE(r.ui().isNOSOn) << "0.099: not enough";
  EXPECT_EQ(r.SoundsNamed("nos"), 0) << "a refused press makes no sound";
  gauge.Ticks(1);
  EXPECT_NEAR(r.Elapsed(), 5.f, 0.05f) << "about a second after the lights release the cars";
  r.At<engine::ui::Button>("HUD/ButtonNOS")->Press();
  EXPECT_TRUE(r.ui().isNOSOn);
  EXPECT_FALSE(r.At("HUD/ButtonNOS")->activeSelf()) << "no way to stop a boost early";
  ASSERT_NE(r.PlayerFlame(), nullptr);
  EXPECT_TRUE(r.PlayerFlame()->activeSelf());
  EXPECT_EQ(r.SoundsNamed("nos"), 1);
}

// A boost drains 0.01 a tick from whatever the reserve holds; the reserve has no cap, and while
// it is above 1 the gauge keeps its last fill.
TEST(Nitro, ABoostLastsAsLongAsTheReserveAboveFullAllows) {
  struct Case {
    int refillTicks;  // before the boost
    int boostTicks;
    int gaugeStillTicks;
  } cases[] = {{1001, 101, 0}, {2000, 201, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refillTicks);
    RaceTestWorld r(0, kNitroCar);
    GaugeWatch gauge(r);
    gauge.Ticks(c.refillTicks);
    auto* image = r.At<engine::ui::Image>("HUD/ImageNOS");
    EXPECT_GT(image->fillAmount, 0.999f) << "full";
    EXPECT_LE(image->fillAmount, 1.f);
    r.ui().NOSOn();
    ASSERT_TRUE(r.ui().isNOSOn);
    float fill = image->fillAmount;
    int still = 0, ticks = 0;
    while (r.ui().isNOSOn && ticks < 1000) {
      gauge.Ticks(1);
      ++ticks;
      if (image->fillAmount == fill && still == ticks - 1) ++still;
    }
    EXPECT_EQ(ticks, c.boostTicks);
    EXPECT_EQ(still, c.gaugeStillTicks);
    EXPECT_LE(r.ui().nosReserve(), 0.f);
    EXPECT_GT(r.ui().nosReserve(), -0.01f) << "just below 0, and it refills from there";
    EXPECT_TRUE(r.At("HUD/ButtonNOS")->activeSelf());
    EXPECT_FALSE(r.PlayerFlame()->activeSelf());
  }
}

TEST(Nitro, APauseFreezesTheReserveAndThePush) {
  RaceTestWorld r(0, kNitroCar);
  GaugeWatch gauge(r);
  gauge.Ticks(150);
  r.ui().NOSOn();
  gauge.Ticks(5);
  r.At<engine::ui::Button>("HUD/ButtonPause")->Press();
  float reserve = r.ui().nosReserve();
  int pushes = r.w.log.Count("Adding nitro power of 50");
  EXPECT_GT(pushes, 0);
  r.w.RunFor(2.f);
  EXPECT_EQ(r.ui().nosReserve(), reserve);
  EXPECT_EQ(r.w.log.Count("Adding nitro power of 50"), pushes);
  EXPECT_TRUE(r.ui().isNOSOn);
  r.At<engine::ui::Button>("PausePanel/ButtonResume")->Press();
  r.w.RunFor(0.5f);
  EXPECT_LT(r.ui().nosReserve(), reserve);
  EXPECT_GT(r.w.log.Count("Adding nitro power of 50"), pushes);
}

// Ten times the player's car's nitro rating, in single precision, pushed along the car's own
// forward axis once per physics step.
TEST(Nitro, PushStrengthFollowsThePlayersCarRating) {
  struct Case {
    int carId;
    const char* power;
  } cases[] = {{1, "30.000002"}, {2, "50"}, {3, "70"},  {4, "80"}, {5, "100"},
               {6, "20"},        {7, "80"}, {8, "150"}, {9, "180"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carId);
    RaceTestWorld r(0, c.carId);
    GaugeWatch gauge(r);
    gauge.Ticks(101);
    auto* body = r.race().myCarController->sceneObject().GetComponent<engine::RigidBody>();
    engine::Vector3 before = body->velocity();
    r.ui().NOSOn();
    r.w.Frames(1);
    std::string line = std::string("Adding nitro power of ") + c.power;
    EXPECT_GT(r.w.log.Count(line), 0) << line;
    int pushLines = 0;
    for (const std::string& l : r.w.log.lines) pushLines += l.rfind("Adding nitro power of ", 0) == 0;
    EXPECT_EQ(pushLines, r.w.log.Count(line)) << "the opponents' ratings never count";
    r.w.RunFor(0.5f);
    float gain = engine::Vector3::Dot(body->velocity() - before, body->transform().forward());
    if (c.carId == 9) {
      EXPECT_GT(gain, 2.f) << "about 0.13 m/s per step for 1350 kg";
    }
  }
}

// The starting car's rating of 0 gives a push of 0: its disc is plainly grey with "NO NITRO" on
// it and no ring, and a tap on it says why instead of boosting, so no flame, sound or drain
// promises a boost that does nothing. A car that pushes has it live.
TEST(Nitro, ACarWithNoPushHasItsDiscDisabledAndATapSaysWhy) {
  for (int carId : {0, kNitroCar}) {
    SCOPED_TRACE(carId);
    RaceTestWorld r(0, carId);
    const bool pushes = carId != 0;
    EXPECT_EQ(r.race().currentNitroPower > 0.f, pushes);
    GaugeWatch gauge(r);
    gauge.Ticks(150);
    auto* button = r.At<engine::ui::Button>("HUD/ButtonNOS");
    EXPECT_TRUE(button->sceneObject().activeSelf());
    EXPECT_TRUE(button->interactable) << "a tap reaches it either way";
    EXPECT_EQ(r.At("HUD/ImageNOS")->activeSelf(), pushes) << "the reserve ring";
    EXPECT_EQ(r.At("HUD/ButtonNOS/TextNoNitro")->activeSelf(), !pushes);
    engine::Color face = r.At<engine::ui::Image>("HUD/ButtonNOS")->color;
    const bool grey = std::fabs(face.r - face.g) < 0.05f && std::fabs(face.g - face.b) < 0.08f;
    EXPECT_EQ(grey, !pushes) << face.r << " " << face.g << " " << face.b;
    r.ui().NOSOn();
    EXPECT_EQ(game::Toast::Showing(), pushes ? "" : game::RaceUI::kNoNitroNotice);
    r.w.Frames(3);
    EXPECT_EQ(r.ui().isNOSOn, pushes);
    EXPECT_EQ(r.PlayerFlame()->activeSelf(), pushes);
    EXPECT_EQ(r.SoundsNamed("nos"), pushes ? 1 : 0);
    if (!pushes) {
      EXPECT_EQ(r.w.log.Count("Adding nitro power of 0"), 0);
    }
  }
}

}  // namespace
