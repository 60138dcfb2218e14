#pragma once
// Watches the player's car for the race, on the scene object "RaceManager": ten times a second
// (game time, so a pause holds it) it looks where the car is on the track's route and how it
// moves, and from that raises RaceManager::wrongWay for the HUD's "WRONG WAY" sign and resets a
// stuck or overturned car with the reset button's own rule (RaceManager::ResetCar). See
// RecoveryWatch for the rules. It only watches while the race is racing (RacePhase): not on the
// grid or under the lights, not after the finish.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Task.h"
#include "race/RecoveryWatch.h"
#include "race/RoutePath.h"

namespace game {

class RaceManager;

class RaceMarshal : public engine::Component {
 public:
  static constexpr float kLookSeconds = 0.1f;

  // How many times it has reset the player's car.
  int automaticResets() const { return resets_; }

 protected:
  // Finds the race and the route: the racing line "AIRoute", or the waypoints without one.
  void OnFirstRun() override;

 private:
  engine::Task Watch();
  void Look();
  void BuildRoute();

  engine::Ref<RaceManager> race_;
  RoutePath route_;
  RecoveryWatch watch_;
  bool located_ = false;  // the last look's place is known (false after a reset)
  float lastDistance_ = 0.f;
  double lastTime_ = 0.0;
  int resets_ = 0;
};

}  // namespace game
