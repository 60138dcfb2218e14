// The help for a lost player, as rules over looks at the car, and the route they measure on.

#include <gtest/gtest.h>

#include <vector>

#include "race/RecoveryWatch.h"
#include "race/RoutePath.h"

namespace game {
namespace {

using Look = RecoveryWatch::Look;

// Feeds the same look every 0.1 s for `seconds`; returns the time of the first reset, or -1.
float FirstReset(RecoveryWatch& watch, Look look, float seconds) {
  look.seconds = 0.1f;
  for (int k = 1; k <= static_cast<int>(seconds * 10 + 0.5f); ++k)
    if (watch.Update(look)) return k * 0.1f;
  return -1.f;
}

Look Driving(float advancePerLook, bool gas = true, float speed = 0.f, float speedAgainst = 0.f) {
  Look look;
  look.gasHeld = gas;
  look.advance = advancePerLook;
  look.speed = speed;
  look.speedAgainst = speedAgainst;
  return look;
}

TEST(RecoveryWatch, ResetsAfterFiveSecondsOfGasWithoutProgress) {
  struct Case {
    const char* name;
    Look look;
    float resetAt;  // -1: never within 20 s
  } cases[] = {
      {"NosedIntoAWall", Driving(0.f), 5.f},
      {"CreepingSlowerThanFiveMetresInFiveSeconds", Driving(0.09f), 5.f},
      {"Racing", Driving(2.f), -1.f},
      {"DrivingTheWrongWay", Driving(-1.5f, true, 15.f, 15.f), 5.f},
      {"StandingWithoutGas", Driving(0.f, false), -1.f},
  };
  for (const Case& c : cases) {
    RecoveryWatch watch;
    EXPECT_NEAR(FirstReset(watch, c.look, 20.f), c.resetAt, 0.051f) << c.name;
  }
  RecoveryWatch turning;  // a few seconds of it, no more: circling for long is the rocking rule's
  EXPECT_LT(FirstReset(turning, Driving(-0.1f, true, 8.f, 0.8f), 10.f), 0.f) << "TurningRoundAcrossTheRoad";
}

// A car that keeps moving and gets nowhere along the route, whatever its gas does: rocking
// between a wall and a reverse (the race that rocked between 61 and -5 km/h for 800 s), or
// circling. Moving on, however slowly, or standing still is not it.
TEST(RecoveryWatch, ResetsACarThatMovesAboutWithoutGettingAnywhere) {
  struct Phase {
    float seconds;
    Look look;
  };
  struct Case {
    const char* name;
    std::vector<Phase> cycle;  // repeated
    float resetAt;             // -1: never within 40 s
  } cases[] = {
      {"RockingAgainstAWall",
       {{1.f, Driving(1.2f, true, 17.f)},
        {1.2f, Driving(-0.14f, false, 1.4f, 1.4f)},
        {0.8f, Driving(-1.3f, false, 13.f, 13.f)}},
       12.f},
      {"CirclingOnTheGas", {{1.f, Driving(0.f, true, 8.f)}}, 12.f},
      {"WrongWayLettingGoNowAndThen",
       {{2.f, Driving(-1.2f, true, 12.f, 12.f)}, {0.5f, Driving(-0.8f, false, 8.f, 8.f)}},
       12.f},
      {"RacingSlowly", {{1.f, Driving(0.3f, true, 3.f)}}, -1.f},
      {"StandingStill", {{1.f, Driving(0.f, false)}}, -1.f},
      {"RockingThenGettingGoing",
       {{1.f, Driving(1.f, true, 10.f)},
        {0.8f, Driving(-1.f, false, 10.f, 10.f)},
        {0.2f, Driving(1.f, true, 10.f)}},
       -1.f},
  };
  for (const Case& c : cases) {
    RecoveryWatch watch;
    float at = -1.f, t = 0.f;
    while (at < 0.f && t < 40.f)
      for (const Phase& p : c.cycle) {
        Look look = p.look;
        look.seconds = 0.1f;
        for (int k = 0; k < static_cast<int>(p.seconds * 10 + 0.5f) && at < 0.f; ++k) {
          t += 0.1f;
          if (watch.Update(look)) at = t;
        }
      }
    EXPECT_NEAR(at, c.resetAt, 0.051f) << c.name;
  }
}

// Backing out and trying again is the driver getting out by themselves; so is getting going.
TEST(RecoveryWatch, LettingGoOfTheGasOrProgressStartsTheCountAgain) {
  RecoveryWatch watch;
  for (int attempt = 0; attempt < 5; ++attempt) {
    EXPECT_LT(FirstReset(watch, Driving(0.f), 1.5f), 0.f);
    EXPECT_LT(FirstReset(watch, Driving(-3.f, false), 1.5f), 0.f) << "backing out, gas off";
  }
  EXPECT_LT(FirstReset(watch, Driving(0.f), 4.f), 0.f);
  EXPECT_LT(FirstReset(watch, Driving(-1.f), 0.5f), 0.f) << "pushed back a little";
  EXPECT_LT(FirstReset(watch, Driving(1.f), 0.5f), 0.f) << "5 m forward from where it was pushed to";
  EXPECT_NEAR(FirstReset(watch, Driving(0.f), 20.f), 5.f, 0.051f) << "a fresh five seconds";
}

TEST(RecoveryWatch, ResetsAfterTwoSecondsOnItsSideOrRoof) {
  for (float up : {0.f, -1.f, 0.3f}) {
    RecoveryWatch watch;
    Look look = Driving(0.f, false);
    look.upY = up;
    EXPECT_NEAR(FirstReset(watch, look, 10.f), 2.f, 0.051f) << up;
  }
  RecoveryWatch leaning;
  Look look = Driving(0.f, false);
  look.upY = 0.7f;  // a hard lean in a bend, not lying down
  EXPECT_LT(FirstReset(leaning, look, 10.f), 0.f);
}

TEST(RecoveryWatch, WrongWayAfterTwoSecondsNoseFirstAgainstTheRoute) {
  Look against = Driving(-1.f);
  against.seconds = 0.1f;
  against.speedAgainst = 10.f;
  against.facingAgainst = true;
  RecoveryWatch watch;
  for (int k = 0; k < 19; ++k) watch.Update(against);
  EXPECT_FALSE(watch.wrongWay());
  watch.Update(against);
  watch.Update(against);
  EXPECT_TRUE(watch.wrongWay());
  Look turned = against;
  turned.facingAgainst = false;  // reversing the wrong way is backing out, not wrong way
  watch.Update(turned);
  EXPECT_FALSE(watch.wrongWay());
  Look crawling = against;
  crawling.speedAgainst = 1.f;
  RecoveryWatch slow;
  for (int k = 0; k < 40; ++k) slow.Update(crawling);
  EXPECT_FALSE(slow.wrongWay()) << "turning round at walking pace";
}

TEST(RoutePath, LocatesAlongAClosedLoopAndMeasuresAcrossTheStart) {
  // A 100 m by 50 m rectangle, anticlockwise from above.
  RoutePath route({{0, 0, 0}, {100, 0, 0}, {100, 0, 50}, {0, 0, 50}});
  EXPECT_FLOAT_EQ(route.length(), 300.f);
  RoutePath::Place p = route.Locate({40, 1, -3});
  EXPECT_FLOAT_EQ(p.distance, 40.f);
  EXPECT_NEAR(p.direction.x, 1.f, 1e-6f);
  p = route.Locate({102, 0, 20});
  EXPECT_FLOAT_EQ(p.distance, 120.f);
  EXPECT_NEAR(p.direction.z, 1.f, 1e-6f);
  EXPECT_FLOAT_EQ(route.Advance(295.f, 5.f), 10.f) << "over the start";
  EXPECT_FLOAT_EQ(route.Advance(5.f, 295.f), -10.f);
  EXPECT_TRUE(RoutePath({{1, 0, 0}}).empty());
}

}  // namespace
}  // namespace game
