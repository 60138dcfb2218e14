#pragma once
// A virtual player for automation: it drives the player's car of a race only through the input a
// person has on the phone. It holds the pointer in the gas or brake region of the screen, tilts
// the accelerometer to steer, presses the HUD's nitro button on straights and its reset button
// when the car is in trouble. It
// follows the track's racing line (the scene object "AIRoute"), looking further ahead the faster
// it goes, slowing for corners early enough for its car's brakes, and moving to a lane with room
// when cars are ahead of it.
//
// It is an engine system in the window's place: its PollInput runs in the input phase of every
// frame after the device back ends and before the UI routes the pointer, so what it writes is
// what the game reads in that frame.

#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Math.h"

namespace engine {
class SceneObject;
}
namespace vehicle {
class CarController;
}

namespace app {

class Autopilot : public engine::EngineSystem {
 public:
  // Sideways acceleration it takes corners with, m/s², and the share of the car's braking it
  // counts on; a person learns these for the starting car.
  float cornerGrip = 17.f;
  float brakingShare = 0.7f;
  // In a car that holds more, the share of its tyres' and downforce's grip it learns to use.
  float cornerShare = 0.75f;
  // Cars closer ahead than this decide the lane; one in its lane (less than the width either
  // side) that it closes on too fast makes it lift or brake.
  float passingRange = 25.f;
  float passingWidth = 2.6f;
  // Seconds of trouble (stuck, backwards, on its side, off the road) before it taps reset.
  float stuckSeconds = 3.f;
  // Seconds it backs off for when a reset left the car stuck where it was (a reset before the
  // lap's first waypoint only lifts the car where it stands).
  float backOffSeconds = 1.5f;

  explicit Autopilot(engine::Engine& engine) : engine_(engine) {}

  // Off lifts the finger and levels the phone.
  void SetOn(bool on);
  bool on() const { return on_; }
  // Times it pressed the reset button, and times it backed off instead.
  int resets() const { return resets_; }
  int backOffs() const { return backOffs_; }

  engine::SystemOrder order() const override { return engine::SystemOrder::Window; }
  void PollInput() override;

 private:
  struct Drive {
    bool gas = false, brake = false;
    bool boost = false;  // a long way to accelerate: worth the nitro
    float steer = 0.f;
  };
  bool LoadRoute(const engine::SceneObject& route);
  void BuildSpeedProfile(const vehicle::CarController& car, float braking);
  float CornerSpeed(const vehicle::CarController& car, float curvature) const;
  int Nearest(engine::Vector3 position) const;
  engine::Vector3 Ahead(int from, float metres) const;
  Drive Decide(const vehicle::CarController& car, float speed);
  struct Traffic {
    bool found = false;
    float ahead = 0.f, across = 0.f, closing = 0.f;
  };
  Traffic CarAhead(const engine::SceneObject& car, float lane) const;
  float ChooseLane(const engine::SceneObject& car, engine::Vector3 target);
  void WatchForTrouble(const vehicle::CarController& car, bool gas);
  void UseNitro(const vehicle::CarController& car, bool boost);
  void Press(const char* path);

  engine::Engine& engine_;
  bool on_ = false;
  const engine::SceneObject* routeObject_ = nullptr;
  std::vector<engine::Vector3> points_;
  std::vector<float> profile_;
  float spacing_ = 3.f;
  int cursor_ = -1;
  float stuckTime_ = 0.f;
  float sinceNitroPress_ = 0.f;
  float lane_ = 0.f;  // metres right of the line it is driving in
  int resets_ = 0;
  int backOffs_ = 0;
  float backOffTime_ = 0.f;      // seconds of backing off left
  bool resetRecently_ = false;   // the last way out of trouble was a reset...
  engine::Vector3 lastResetAt_;  // ...pressed here
};

}  // namespace app
