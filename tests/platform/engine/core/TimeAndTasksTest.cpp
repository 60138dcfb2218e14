// Game time, physics-step ticks, timed tasks and delayed calls.

#include <gtest/gtest.h>

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/SceneObject.h"
#include "support/HeadlessWorld.h"

using engine::GameTime;
using engine::SceneObject;
using engine::Task;
using engine::WaitSeconds;

namespace {

// Runs a headless engine in frames of known length and checks what its clock drives: physics steps
// per frame, the moment a waiting coroutine resumes, and when delayed calls fire. A StepCase pairs
// a frame length and time scale with the steps expected in each successive frame. For tasks,
// Tasker's coroutines write to a Probe that the test reads, mostly with the frame count attached,
// so one log shows both order and timing. The last test covers the seeded random range.
struct StepCase {
  float frameSeconds;
  float timeScale;
  std::vector<int> stepsPerFrame;
};

class StepCounter : public engine::Component {
 public:
  int steps = 0;

 protected:
  void OnPhysicsStep() override { ++steps; }
};

class PhysicsStepsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepsTest, FixedFiftyHertzStepsFollowScaledTime) {
  testing_support::HeadlessWorld w;
  GameTime::SetTimeScale(GetParam().timeScale);
  std::vector<int> seen;
  for (std::size_t i = 0; i < GetParam().stepsPerFrame.size(); ++i) {
    // physicsTicks is a running total, so the difference across one frame gives that frame's
    // steps.
    auto before = w.engine.clock().physicsTicks;
    w.engine.RunFrame(GetParam().frameSeconds);
    seen.push_back(static_cast<int>(w.engine.clock().physicsTicks - before));
  }
  EXPECT_EQ(seen, GetParam().stepsPerFrame);
}

// A step takes 0.02 s of scaled time and the remainder carries over. With 0.05 s frames the first
// holds 2 steps and leaves 0.01, so the next has 0.06 and holds 3. Frames of 0.04 s at half scale
// add 0.02 each, one step, and a scale of zero adds none.
INSTANTIATE_TEST_SUITE_P(FrameTimes, PhysicsStepsTest,
                         ::testing::Values(StepCase{0.02f, 1.f, {1, 1, 1, 1}},
                                           StepCase{0.01f, 1.f, {0, 1, 0, 1}},
                                           StepCase{0.05f, 1.f, {2, 3, 2, 3}},
                                           StepCase{0.04f, 0.5f, {1, 1, 1, 1}},
                                           StepCase{0.02f, 0.f, {0, 0, 0, 0}}));

TEST(GameTimeTest, SixtyFramesOfASixtiethMakeFiftyStepsAndOneSecond) {
  testing_support::HeadlessWorld w;
  auto* counter = SceneObject::Create("Counter")->AddComponent<StepCounter>();
  w.Frames(60);
  EXPECT_EQ(w.engine.clock().physicsTicks, 50);
  // The first frame (1/60 s) holds no step, so the counter, which starts after its first run,
  // sees every one of them.
  EXPECT_EQ(counter->steps, 50);
  EXPECT_NEAR(GameTime::time(), 1.f, 1e-6f);
}

// Records the life of its coroutine: steps reached and whether its frame was destroyed.
struct Probe {
  std::vector<std::string> log;
  bool frameDestroyed = false;
};

// Kept as a local in a coroutine, so its destructor runs when the coroutine frame is destroyed,
// even if the body is suspended inside an endless loop.
struct FrameGuard {
  explicit FrameGuard(Probe* p) : probe(p) {}
  ~FrameGuard() { probe->frameDestroyed = true; }
  Probe* probe;
};

class Tasker : public engine::Component {
 public:
  explicit Tasker(Probe* p) : probe(p) {}
  Probe* probe;
  bool logLate = false;

  Task Ticker(float period) {
    FrameGuard guard(probe);
    for (int i = 0;; ++i) {
      probe->log.push_back("tick " + std::to_string(i) + " @" + std::to_string(GameTime::frameCount()));
      co_await WaitSeconds(period);
    }
  }
  Task Countdown(float seconds) {
    for (;;) {
      probe->log.push_back("countdown @" + std::to_string(GameTime::frameCount()));
      co_await engine::WaitUnscaledSeconds(seconds);
    }
  }
  Task AtEndOfFrame() {
    probe->log.push_back("before");
    co_await engine::WaitEndOfFrame();
    probe->log.push_back("end of frame");
  }
  Task StopsItself() {
    FrameGuard guard(probe);
    co_await engine::WaitNextFrame();
    // The name must match the one given to StartTask, or the task would carry on to its last line.
    StopTask("self");
    probe->log.push_back("after stop");  // runs: the stop takes effect when this resume returns
    co_await engine::WaitNextFrame();
    probe->log.push_back("never");
  }
  void Fire() { probe->log.push_back("fired @" + std::to_string(GameTime::frameCount())); }

 protected:
  void OnLateFrame() override {
    if (logLate) probe->log.push_back("late");
  }
};

class TasksTest : public ::testing::Test {
 protected:
  testing_support::HeadlessWorld w;
  Probe probe;
  Tasker* t = SceneObject::Create("T")->AddComponent<Tasker>(&probe);
};

TEST_F(TasksTest, AWaitOfZeroResumesInTheNextFrame) {
  t->StartTask("Ticker", t->Ticker(0.f));
  w.Frames(2);
  // StartTask runs the body up to its first wait, which gives tick 0 before any frame. A wait of
  // zero still gives up the rest of the frame, so each frame adds one tick.
  EXPECT_EQ(probe.log, (std::vector<std::string>{"tick 0 @0", "tick 1 @1", "tick 2 @2"}));
}

TEST_F(TasksTest, SecondsAreGameTimeAndATimeScaleOfZeroFreezesThem) {
  t->StartTask("Ticker", t->Ticker(0.25f));
  w.RunFor(1.f);
  EXPECT_EQ(probe.log.size(), 5u);  // at 0, 0.25, 0.5, 0.75, 1.0
  GameTime::SetTimeScale(0.f);
  w.RunFor(2.f);
  EXPECT_EQ(probe.log.size(), 5u);
  GameTime::SetTimeScale(1.f);
  // The wait begun at 1.0 s resumes where the pause left it: the two frozen seconds count for
  // nothing, and a further 0.25 s brings the sixth tick.
  w.RunFor(0.25f);
  EXPECT_EQ(probe.log.size(), 6u);
}

TEST_F(TasksTest, AnUnscaledWaitRunsOnThroughAPauseAndAScaledOneDoesNot) {
  t->StartTask("Scaled", t->Ticker(1.f));
  t->StartTask("Countdown", t->Countdown(1.f));
  GameTime::SetTimeScale(0.f);
  w.RunFor(1.f);
  // One second is 60 frames here. The frame count rises even at a time scale of zero, so the
  // unscaled wait ends at frame 60 while the scaled one never passes tick 0.
  EXPECT_EQ(probe.log, (std::vector<std::string>{"tick 0 @0", "countdown @0", "countdown @60"}));
  EXPECT_NEAR(GameTime::unscaledTime(), 1.f, 1e-4f);
  EXPECT_EQ(GameTime::time(), 0.f);
}

TEST_F(TasksTest, StoppingByNameDestroysTheCoroutineFrame) {
  t->StartTask("Ticker", t->Ticker(0.f));
  EXPECT_TRUE(t->IsTaskRunning("Ticker"));
  t->StopTask("Ticker");
  EXPECT_FALSE(t->IsTaskRunning("Ticker"));
  EXPECT_TRUE(probe.frameDestroyed);
  w.Frames(3);
  // The one entry is tick 0, written by StartTask before the stop.
  EXPECT_EQ(probe.log.size(), 1u);
}

TEST_F(TasksTest, ATaskThatStopsItselfEndsWhenItsResumeReturns) {
  t->StartTask("self", t->StopsItself());
  w.Frames(3);
  EXPECT_EQ(probe.log, (std::vector<std::string>{"after stop"}));
  EXPECT_TRUE(probe.frameDestroyed);
}

TEST_F(TasksTest, TasksEndWithTheirObjectWhenItIsDeactivatedOrDestroyed) {
  t->StartTask("Ticker", t->Ticker(0.f));
  t->sceneObject().SetActive(false);
  EXPECT_TRUE(probe.frameDestroyed);
  t->sceneObject().SetActive(true);
  // The flag is still set from the deactivation. Clearing it makes the last check depend on the
  // destruction alone.
  probe.frameDestroyed = false;
  t->StartTask("Ticker", t->Ticker(0.f));
  SceneObject::Destroy(&t->sceneObject());
  w.Frames(1);
  EXPECT_TRUE(probe.frameDestroyed);
}

TEST_F(TasksTest, EndOfFrameWaitsResumeAfterTheLateFrame) {
  w.Frames(1);
  // Switched on after the first frame, so the log holds a single "late" from the frame under test.
  t->logLate = true;
  t->StartTask("eof", t->AtEndOfFrame());
  w.Frames(1);
  EXPECT_EQ(probe.log, (std::vector<std::string>{"before", "late", "end of frame"}));
}

TEST_F(TasksTest, DelayedCallsRunOnceAndCanBeCancelledByName) {
  // Both calls use the same method under different names, so cancelling one must leave the other.
  // The delay of 0.5 s is 30 frames, hence "fired @30", and running on to 2 s shows that it
  // doesn't repeat.
  t->CallAfter("Fire", 0.5f, &Tasker::Fire);
  t->CallAfter("Other", 0.5f, &Tasker::Fire);
  t->CancelCall("Other");
  EXPECT_TRUE(t->IsCallPending("Fire"));
  EXPECT_FALSE(t->IsCallPending("Other"));
  w.RunFor(2.f);
  std::vector<std::string> fired;
  for (auto& l : probe.log)
    if (l.rfind("fired", 0) == 0) fired.push_back(l);
  EXPECT_EQ(fired, (std::vector<std::string>{"fired @30"}));
}

TEST(RandomTest, RangeStaysInItsBoundsAndRepeatsFromTheSameSeed) {
  auto draw = [](std::uint64_t seed) {
    engine::Random::Seed(seed);
    std::vector<int> v;
    for (int i = 0; i < 200; ++i) v.push_back(engine::Random::Range(0, 11));
    return v;
  };
  std::vector<int> a = draw(7), b = draw(7), c = draw(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // The upper bound is exclusive: Range(0, 11) gives 0 to 10. With 200 draws from a fixed seed,
  // both ends turn up on every run. An empty range such as (5, 5) returns its lower bound.
  std::set<int> seen(a.begin(), a.end());
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 10);
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

}  // namespace
