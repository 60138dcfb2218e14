// The engine's systems take their turns, and are torn down, in one fixed order whatever order
// the program adds them in.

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

}  // namespace
