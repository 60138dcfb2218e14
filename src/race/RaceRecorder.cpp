#include "race/RaceRecorder.h"

#include <cmath>

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Transform.h"
#include "platform/vehicle/CarController.h"

namespace game {

namespace {
constexpr std::int64_t kStepMs = 20;
constexpr std::int64_t kSampleMs = 1000 / RaceRecorderBuffer::kRateHz;
static_assert(kStepMs * 50 == 1000, "a physics step of 20 ms");

// A rotation part of the way from a to b; a car turns a few degrees in a step, where a normalised
// blend of the two is a slerp to well under the recording's quarter degree.
engine::Quaternion Between(engine::Quaternion a, engine::Quaternion b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  float side = dot < 0.f ? -1.f : 1.f;  // the shorter way round
  engine::Quaternion q{a.x + (side * b.x - a.x) * t, a.y + (side * b.y - a.y) * t,
                       a.z + (side * b.z - a.z) * t, a.w + (side * b.w - a.w) * t};
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return n > 0.f ? engine::Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}
}  // namespace

bool RaceRecorder::FindCars() {
  for (vehicle::CarController* controller : engine::SceneObject::FindAll<vehicle::CarController>()) {
    engine::SceneObject& car = controller->sceneObject();
    cars_.emplace_back(&car);
    controllers_.emplace_back(controller);
    engine::Transform* flame = car.transform().Find("NOS");
    flames_.emplace_back(flame ? &flame->sceneObject() : nullptr);
  }
  if (cars_.empty()) return false;
  buffer_ = std::make_unique<RaceRecorderBuffer>(static_cast<int>(cars_.size()));
  return true;
}

void RaceRecorder::Poses(std::vector<CarPose>& out) const {
  out.resize(cars_.size());
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    engine::SceneObject* car = cars_[i].get();
    if (!car) continue;  // a car taken off keeps its last pose
    out[i].position = car->transform().position();
    out[i].rotation = car->transform().rotation();
    if (vehicle::CarController* c = controllers_[i].get()) out[i].steerDegrees = c->steeringAngle();
    engine::SceneObject* flame = flames_[i].get();
    out[i].nitro = flame && flame->activeInHierarchy();
  }
}

void RaceRecorder::OnPhysicsStep() {
  std::int64_t tick = engine::GameTime::physicsTicks();
  if (!buffer_) {
    if (!FindCars()) return;
    startTick_ = tick;
    Poses(now_);
    buffer_->Append(now_);
    nextSample_ = 1;
    return;
  }
  std::int64_t nowMs = (tick - startTick_) * kStepMs;
  // The poses of a step are read only when a sample falls within a step of it, before or after.
  if (nextSample_ * kSampleMs > nowMs + kStepMs) return;
  last_.swap(now_);
  Poses(now_);
  std::int64_t lastMs = nowMs - kStepMs;
  sample_.resize(now_.size());
  for (; nextSample_ * kSampleMs <= nowMs; ++nextSample_) {
    float t = static_cast<float>(nextSample_ * kSampleMs - lastMs) / kStepMs;
    for (std::size_t i = 0; i < now_.size(); ++i) {
      sample_[i].position = engine::Vector3::Lerp(last_[i].position, now_[i].position, t);
      sample_[i].rotation = Between(last_[i].rotation, now_[i].rotation, t);
      sample_[i].steerDegrees = engine::Lerp(last_[i].steerDegrees, now_[i].steerDegrees, t);
      sample_[i].nitro = t < 0.5f ? last_[i].nitro : now_[i].nitro;
    }
    buffer_->Append(sample_);
  }
}

}  // namespace game
