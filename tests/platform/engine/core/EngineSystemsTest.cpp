// The engine's systems take their turns, and are torn down, in one fixed order whatever order
// the program adds them in; while one holds the game, a frame runs only the held frame's turns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"

namespace {

std::vector<std::string> g_calls;

class Probe : public engine::EngineSystem {
 public:
  Probe(std::string name, engine::SystemOrder order) : name_(std::move(name)), order_(order) {}
  ~Probe() override { g_calls.push_back(name_ + " gone"); }
  engine::SystemOrder order() const override { return order_; }
  void PollInput() override { g_calls.push_back(name_ + " input"); }
  void Draw() override { g_calls.push_back(name_ + " draw"); }

 private:
  std::string name_;
  engine::SystemOrder order_;
};

TEST(EngineSystems, RunInTheirOrderAndGoInTheReverseOrder) {
  g_calls.clear();
  {
    engine::Engine e;
    using engine::SystemOrder;
    e.AddSystem(std::make_unique<Probe>("stand-in", SystemOrder::Other));
    e.AddSystem(std::make_unique<Probe>("renderer", SystemOrder::Renderer));
    e.AddSystem(std::make_unique<Probe>("ui", SystemOrder::Ui));
    e.AddSystem(std::make_unique<Probe>("window", SystemOrder::Window));
    e.AddSystem(std::make_unique<Probe>("second stand-in", SystemOrder::Other));
    e.RunFrame(1.f / 60.f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"window input", "ui input", "renderer input", "stand-in input",
                                        "second stand-in input", "window draw", "ui draw", "renderer draw",
                                        "stand-in draw", "second stand-in draw"}));
    g_calls.clear();
  }
  EXPECT_EQ(g_calls, (std::vector<std::string>{"second stand-in gone", "stand-in gone", "renderer gone",
                                               "ui gone", "window gone"}));
}

// Holds the game while `holding` is set, as a full-screen ad does.
class Holder : public Probe {
 public:
  Holder() : Probe("holder", engine::SystemOrder::Other) {}
  bool holdsGame() const override { return holding; }
  void RunHeldFrame(float seconds) override { g_calls.push_back("held " + std::to_string(seconds)); }
  bool holding = true;
};

TEST(EngineSystems, AHeldFrameReadsTheDevicesRunsTheHolderAndDrawsWithTheClocksStill) {
  engine::Engine e;
  using engine::SystemOrder;
  e.AddSystem(std::make_unique<Probe>("renderer", SystemOrder::Renderer));
  e.AddSystem(std::make_unique<Probe>("physics", SystemOrder::Physics));
  e.AddSystem(std::make_unique<Probe>("ui", SystemOrder::Ui));
  e.AddSystem(std::make_unique<Probe>("window", SystemOrder::Window));
  Holder* holder = e.AddSystem(std::make_unique<Holder>());
  g_calls.clear();
  e.RunFrame(1.f);  // a stall: the holder's real time is clamped as a game frame's would be
  EXPECT_EQ(g_calls, (std::vector<std::string>{"window input", "ui input",
                                               "held " + std::to_string(engine::Clock::kMaxFrameSeconds),
                                               "renderer draw"}));
  EXPECT_EQ(e.clock().frameCount, 0u);
  EXPECT_EQ(e.clock().physicsTicks, 0);

  holder->holding = false;
  g_calls.clear();
  e.RunFrame(1.f / 60.f);
  EXPECT_EQ(e.clock().frameCount, 1u);
  EXPECT_EQ(g_calls.front(), "window input") << "a game frame again";
  EXPECT_EQ(g_calls.size(), 10u);
}

}  // namespace
