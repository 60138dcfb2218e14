/*
 * Each late frame eases a heading and a height towards the car's, turns them into a place behind
 * it, moves that place out of the car's box and then aims the camera. The box is measured once per
 * target, in the car's own frame, and feeds the distance, the height and the push-out alike.
 * followed_ tells whose measurements and smoothed values are held, so clearing it brings a new
 * measurement and a jump without smoothing.
 */
#include "platform/vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameTime.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/render/Camera.h"

namespace vehicle {

using engine::Vector3;

namespace {

// The shortest turn from one heading to another, in degrees.
float DeltaAngle(float from, float to) {
  // fmod leaves d between -360 and 360, so one correction is enough: from 350 to 10 gives -340,
  // then 20.
  float d = std::fmod(to - from, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

// The car's solid colliders as one box in the car's own frame.
bool CarBounds(const engine::SceneObject& car, Vector3& lo, Vector3& hi) {
  bool any = false;
  auto add = [&](const engine::Collider& c, Vector3 center, Vector3 half) {
    const engine::Transform& ct = c.transform();
    for (int corner = 0; corner < 8; ++corner) {
      Vector3 p{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
      // All eight corners are converted, since on a turned child any of them may lie furthest out
      // in the car's frame.
      Vector3 local = car.transform().InverseTransformPoint(ct.TransformPoint(center + p));
      lo = any ? Vector3{std::min(lo.x, local.x), std::min(lo.y, local.y), std::min(lo.z, local.z)} : local;
      hi = any ? Vector3{std::max(hi.x, local.x), std::max(hi.y, local.y), std::max(hi.z, local.z)} : local;
      any = true;
    }
  };
  for (auto* box : car.GetComponentsInChildren<engine::BoxCollider>())
    if (!box->isTrigger()) add(*box, box->center(), box->size() * 0.5f);
  // A sphere counts as the cube around it, so on a turned child it measures larger than it is.
  for (auto* ball : car.GetComponentsInChildren<engine::SphereCollider>())
    if (!ball->isTrigger()) add(*ball, ball->center(), Vector3::One() * ball->radius());
  return any;
}

}  // namespace

void ChaseCamera::OnCloned(const engine::CloneMap& map) {
  target = map.Remap(target);
  followed_ = nullptr;
}

void ChaseCamera::OnLateFrame() {
  engine::SceneObject* car = target.get();
  if (!car) return;
  const engine::Transform& ct = car->transform();
  Vector3 forward = ct.forward();
  // A car pointing straight up or down has no flat heading, so the camera keeps the one it had.
  float wantedYaw = std::fabs(forward.x) + std::fabs(forward.z) > 1e-4f
                        ? std::atan2(forward.x, forward.z) * engine::kRad2Deg
                        : yaw_;
  const bool newTarget = followed_ != car;
  // Measured before the wanted height is worked out, because that height uses roof_.
  if (newTarget) MeasureCar(*car);
  float wantedHeight = ct.position().y + roof_ + height;
  if (newTarget) {
    followed_ = car;
    yaw_ = wantedYaw;
    cameraHeight_ = wantedHeight;
  } else {
    float dt = engine::GameTime::deltaTime();
    // The share is capped at 1 so that a long frame lands on the heading instead of swinging past
    // it: with damping 3, a 0.5 s frame would otherwise turn 1.5 times the gap.
    yaw_ += DeltaAngle(yaw_, wantedYaw) * std::min(1.f, rotationDamping * dt);
    cameraHeight_ += (wantedHeight - cameraHeight_) * std::min(1.f, heightDamping * dt);
  }
  Vector3 behind = engine::Quaternion::Euler(0.f, yaw_, 0.f) * Vector3::Back();
  Vector3 position = ct.position() + behind * (rear_ + distance);
  position.y = cameraHeight_;
  // This comes before LookAt, since the view must be aimed from the final place.
  position = KeepOutOfCar(*car, position);
  transform().SetPosition(position);
  transform().LookAt(LookPoint(*car));
  ApplyFieldOfView();
}

float ChaseCamera::FieldOfViewFor(float aspect) const {
  if (aspect <= 0.f) aspect = 1.f;
  float halfAcross = std::tan(horizontalFieldOfView * 0.5f * engine::kDeg2Rad);
  // For 90 degrees across at aspect 2, halfAcross is 1 and the result about 53 degrees; at aspect
  // 1 it would be 90, so the default cap cuts it to 75.
  float vertical = 2.f * std::atan(halfAcross / aspect) * engine::kRad2Deg;
  return std::min(vertical, maxFieldOfView);
}

void ChaseCamera::ApplyFieldOfView() {
  if (horizontalFieldOfView <= 0.f) return;
  auto* camera = sceneObject().GetComponent<engine::Camera>();
  if (!camera) return;
  engine::Rect px = camera->PixelRect(engine::Screen::width(), engine::Screen::height());
  if (px.width <= 0.f || px.height <= 0.f) return;
  camera->fieldOfView = FieldOfViewFor(px.width / px.height);
}

Vector3 ChaseCamera::LookPoint(const engine::SceneObject& car) const {
  const engine::Transform& ct = car.transform();
  Vector3 ahead{ct.forward().x, 0.f, ct.forward().z};
  // Normalizing keeps lookAhead its full length on a slope; for a nearly vertical car the tiny
  // vector stays as it is.
  if (ahead.SqrMagnitude() > 1e-6f) ahead = ahead.Normalized();
  return ct.position() + ahead * lookAhead + Vector3::Up() * lookHeight;
}

void ChaseCamera::MeasureCar(const engine::SceneObject& car) {
  haveBounds_ = CarBounds(car, lo_, hi_);
  // The rear has a negative z, so -2.1 gives 2.1 metres; a box wholly ahead of the origin gives 0.
  rear_ = haveBounds_ ? std::max(0.f, -lo_.z) : 0.f;
  roof_ = haveBounds_ ? std::max(0.f, hi_.y) : 0.f;
}

Vector3 ChaseCamera::KeepOutOfCar(const engine::SceneObject& car, Vector3 position) const {
  if (!haveBounds_) return position;
  Vector3 lo = lo_ - Vector3::One() * clearance;
  Vector3 hi = hi_ + Vector3::One() * clearance;
  Vector3 p = car.transform().InverseTransformPoint(position);
  if (p.x <= lo.x || p.x >= hi.x || p.y <= lo.y || p.y >= hi.y || p.z <= lo.z || p.z >= hi.z) return position;
  // Inside: back out behind the car, where the view still shows it.
  p.z = lo.z;
  // The move leaves cameraHeight_ alone, so the height smoothing goes on undisturbed even if a
  // tilted car shifts the camera's world height here.
  return car.transform().TransformPoint(p);
}

}  // namespace vehicle
