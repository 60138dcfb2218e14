/*
 * The frame update drains the reserve during a boost, refills it otherwise and clears the running
 * flag once it is empty. The pushes come from a separate task that waits, pushes and starts itself
 * again until it finds that flag cleared.
 */
#include "race/CarExtras.h"

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/RigidBody.h"

namespace game {

namespace {
constexpr float kStartThreshold = 0.05f;
constexpr float kDrainPerSecond = 0.05f;
constexpr float kRefillPerSecond = 0.01f;
constexpr float kPushPeriod = 0.1f;
constexpr float kPushAcceleration = 40.f;  // m/s², whatever the car weighs
}  // namespace

void CarExtras::startNos() {
  // The running check keeps a second call from starting another chain of pushes. The threshold
  // gives a boost at least about a second, since 0.05 drains at 0.05 per second.
  if (isNosStarted || nosAmount <= kStartThreshold) return;
  if (nos) nos->SetActive(true);
  isNosStarted = true;
  StartTask("nosFunc", nosFunc());
}

engine::Task CarExtras::nosFunc() {
  engine::Log::Info(std::string("Isnosstarted") + (isNosStarted ? "True" : "False"));
  // The flag is read before the wait, so a push already waited for still comes if the reserve runs
  // out meanwhile.
  if (!isNosStarted) co_return;
  co_await engine::WaitSeconds(kPushPeriod);
  if (auto* body = sceneObject().GetComponent<engine::RigidBody>())
    body->AddForce(transform().forward() * kPushAcceleration, engine::ForceMode::Acceleration);
  StartTask("nosFunc", nosFunc());
}

void CarExtras::OnFrame() {
  // Read before the drain, so a boost uses the reserve from its very first frame.
  if (engine::Input::GetKeyUp("N")) startNos();
  float dt = engine::GameTime::deltaTime();
  if (isNosStarted)
    Drain(dt);
  else
    Refill(dt);
  if (nosSprite) nosSprite->fillAmount = nosAmount;
}

// The frame that finds the reserve empty still drains it, so it ends just below 0.
void CarExtras::Drain(float seconds) {
  if (nosAmount <= 0.f) {
    nosAmount = 0.f;
    isNosStarted = false;
    if (nos) nos->SetActive(false);
  }
  nosAmount -= kDrainPerSecond * seconds;
}

void CarExtras::Refill(float seconds) {
  nosAmount += kRefillPerSecond * seconds;
  if (nosAmount > 1.f) nosAmount = 1.f;
}

void CarExtras::OnCloned(const engine::CloneMap& map) {
  nos = map.Remap(nos);
  nosSprite = map.Remap(nosSprite);
}

}  // namespace game
