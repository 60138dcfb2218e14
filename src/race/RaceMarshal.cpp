/*
 * Compares the player's car with the route on each look, hands the change since the previous look
 * to the recovery watch, and passes the verdicts back to the race. Time and route distance carry
 * over between looks. The distance counts only while located_ is true.
 */
#include "race/RaceMarshal.h"

#include <vector>

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/RigidBody.h"
#include "race/RaceManager.h"

namespace game {

using engine::SceneObject;
using engine::Vector3;

namespace {
// The nose points more than about 107° away from the way the route runs.
constexpr float kFacingAgainst = -0.3f;
}  // namespace

void RaceMarshal::OnFirstRun() {
  race_ = sceneObject().GetComponent<RaceManager>();
  BuildRoute();
  StartTask("Watch", Watch());
}

void RaceMarshal::BuildRoute() {
  route_ = RoutePath::OfTrack();
}

engine::Task RaceMarshal::Watch() {
  for (;;) {
    co_await engine::WaitSeconds(kLookSeconds);
    Look();
  }
}

void RaceMarshal::Look() {
  RaceManager* race = race_.get();
  vehicle::CarController* car = race ? race->myCarController.get() : nullptr;
  const double now = engine::GameTime::time();
  const float seconds = static_cast<float>(now - lastTime_);
  lastTime_ = now;
  // Clearing here keeps anything gathered before a break in racing from counting towards a reset
  // afterwards.
  if (!car || race->phase() != RacePhase::Racing || route_.empty()) {
    watch_.Clear();
    located_ = false;
    if (race) race->wrongWay = false;
    return;
  }
  const engine::Transform& body = car->transform();
  const RoutePath::Place place = route_.Locate(body.position());
  const auto* rigid = car->sceneObject().GetComponent<engine::RigidBody>();
  const Vector3 velocity = rigid ? rigid->velocity() : Vector3::Zero();
  RecoveryWatch::Look look;
  // With no earlier place to compare, elapsed time and advance are both zero.
  look.seconds = located_ ? seconds : 0.f;
  look.gasHeld = car->gasInput > 0.f;
  look.advance = located_ ? route_.Advance(lastDistance_, place.distance) : 0.f;
  look.speed = velocity.Magnitude();
  // Positive against the route: speed 10 straight back gives 10, straight ahead -10.
  look.speedAgainst = -Vector3::Dot(velocity, place.direction);
  look.facingAgainst = Vector3::Dot(body.forward(), place.direction) < kFacingAgainst;
  look.upY = body.up().y;
  located_ = true;
  lastDistance_ = place.distance;
  const bool reset = watch_.Update(look);
  race->wrongWay = watch_.wrongWay();
  if (!reset) return;
  ++resets_;
  engine::Log::Info("Automatic reset of the player's car");
  race->ResetCar();
  // The reset may have moved the car, so lastDistance_ is stale and the next look starts afresh.
  located_ = false;
}

}  // namespace game
