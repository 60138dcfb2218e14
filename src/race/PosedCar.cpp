/*
 * Copies a car's look into a bare object, poses that copy from recorded data, and samples live
 * poses for the recording. Pose works from the difference to the pose before it, so poses must
 * come in driving order, with Restart before an unrelated one. StepSampler keeps the two latest
 * steps and blends between them: Start must come first, then Wanted and Step with rising times.
 */
#include "race/PosedCar.h"

#include <cmath>

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"

namespace game {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Front wheels come first: Pose steers indices 0 and 1 only.
constexpr const char* kWheels[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
constexpr float kWheelRadius = 0.34f;
// A pose further than this from the last one is a new start (a reset, a new lap), not driving.
constexpr float kLongestStep = 5.f;
constexpr std::int64_t kStepMs = engine::Clock::kStepMs;
constexpr std::int64_t kSampleMs = 1000 / RaceRecorderBuffer::kRateHz;

// Recurses through the children, copying names, local transforms, mesh renderers that have a
// material, and active flags. The names must survive, because the constructor finds the wheels and
// the flame by path in the copy.
SceneObject* CopyLook(const SceneObject& from, SceneObject* parent, const PosedCar::Restyle& restyle) {
  SceneObject* to = SceneObject::Create(from.name(), parent);
  const engine::Transform& t = from.transform();
  to->transform().SetLocalPositionAndRotation(t.localPosition(), t.localRotation());
  to->transform().SetLocalScale(t.localScale());
  if (auto* r = from.GetComponent<engine::MeshRenderer>(); r && r->material)
    to->AddComponent<engine::MeshRenderer>(r->mesh, restyle ? restyle(r->material) : r->material);
  for (engine::Transform* child : t.children()) CopyLook(child->sceneObject(), to, restyle);
  to->SetActive(from.activeSelf());
  return to;
}

// A rotation part of the way from a to b; a car turns a few degrees in a step, where a normalised
// blend of the two is a slerp to well under the recording's quarter degree.
Quaternion Between(Quaternion a, Quaternion b, float t) {
  // A quaternion and its negative are the same rotation, so a negative dot product means b must be
  // flipped to avoid turning the long way.
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  float side = dot < 0.f ? -1.f : 1.f;  // the shorter way round
  Quaternion q{a.x + (side * b.x - a.x) * t, a.y + (side * b.y - a.y) * t, a.z + (side * b.z - a.z) * t,
               a.w + (side * b.w - a.w) * t};
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return n > 0.f ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}

}  // namespace

PosedCar::PosedCar(const SceneObject& car, std::string name, const Restyle& restyle) {
  SceneObject* root = SceneObject::Create(std::move(name));
  root_ = root;
  for (const char* part : {"Chassis", "NOS"})
    if (engine::Transform* t = car.transform().Find(part)) CopyLook(t->sceneObject(), root, restyle);
  if (engine::Transform* flame = root->transform().Find("NOS")) flame_ = &flame->sceneObject();
  for (int k = 0; k < 4; ++k)
    if (engine::Transform* w = root->transform().Find(std::string("Chassis/") + kWheels[k])) {
      wheels_[k] = &w->sceneObject();
      // The modelled rotation is kept because Pose builds each wheel's rotation from it afresh, so
      // no error builds up.
      wheelRest_[k] = w->localRotation();
    }
}

void PosedCar::Pose(const CarPose& pose) {
  SceneObject* root = root_.get();
  if (!root) return;
  const Vector3 step = pose.position - last_;
  // A jump of 5 m or more adds no roll but keeps the angle reached; only a first pose or one after
  // Restart sets it to 0. Projecting on the forward axis makes reversing roll the wheels backwards
  // and ignores sideways sliding.
  if (posed_ && step.Magnitude() < kLongestStep)
    rolled_ += Vector3::Dot(step, pose.rotation * Vector3::Forward());
  if (!posed_) rolled_ = 0.f;
  posed_ = true;
  last_ = pose.position;
  root->transform().SetPositionAndRotation(pose.position, pose.rotation);
  // Distance over radius is the angle in radians: 0.34 m rolled is 1 radian, about 57.3 degrees.
  const Quaternion spin = Quaternion::Euler(rolled_ / kWheelRadius * engine::kRad2Deg, 0.f, 0.f);
  for (int k = 0; k < 4; ++k)
    if (SceneObject* w = wheels_[k].get()) {
      const Quaternion steer = k < 2 ? Quaternion::Euler(0.f, pose.steerDegrees, 0.f) : Quaternion();
      // The spin applies first, about the axle, then the steering; swapped, the steering axis
      // would tumble with the rolling wheel.
      w->transform().SetLocalRotation(wheelRest_[k] * steer * spin);
    }
  if (SceneObject* flame = flame_.get()) flame->SetActive(pose.nitro);
}

CarPose PoseOf(const SceneObject& car, const vehicle::CarController* controller, const SceneObject* flame) {
  CarPose pose;
  pose.position = car.transform().position();
  pose.rotation = car.transform().rotation();
  if (controller) pose.steerDegrees = controller->steeringAngle();
  pose.nitro = flame && flame->activeInHierarchy();
  return pose;
}

void StepSampler::Start(std::span<const CarPose> poses, RaceRecorderBuffer& out) {
  now_.assign(poses.begin(), poses.end());
  out.Append(now_);
  // Sample 0 is already written, so the next one due is number 1, at one sample interval.
  next_ = 1;
}

bool StepSampler::Wanted(std::int64_t ms) const {
  // With 20 ms steps and samples 50 ms apart, sample 1 wants step 40 (50 <= 60) and step 60, but
  // not step 20 (50 > 40).
  return next_ * kSampleMs <= ms + kStepMs;
}

void StepSampler::Step(std::int64_t ms, std::span<const CarPose> poses, RaceRecorderBuffer& out) {
  // The previous poses become last_ and are taken to be exactly one step old. That holds because
  // Wanted accepts the step before a sample as well as the one that reaches it.
  last_.swap(now_);
  now_.assign(poses.begin(), poses.end());
  const std::int64_t lastMs = ms - kStepMs;
  sample_.resize(now_.size());
  for (; next_ * kSampleMs <= ms; ++next_) {
    // Sample 1 falls due at step 60: (50 - 40) / 20 gives t = 0.5. Sample 2 lands on step 100
    // itself, so t = 1.
    const float t = static_cast<float>(next_ * kSampleMs - lastMs) / kStepMs;
    for (std::size_t i = 0; i < now_.size() && i < last_.size(); ++i) {
      sample_[i].position = Vector3::Lerp(last_[i].position, now_[i].position, t);
      sample_[i].rotation = Between(last_[i].rotation, now_[i].rotation, t);
      sample_[i].steerDegrees = engine::Lerp(last_[i].steerDegrees, now_[i].steerDegrees, t);
      // A flag cannot be blended, so the nearer step decides, and the later one at exactly half
      // way.
      sample_[i].nitro = t < 0.5f ? last_[i].nitro : now_[i].nitro;
    }
    out.Append(sample_);
  }
}

}  // namespace game
