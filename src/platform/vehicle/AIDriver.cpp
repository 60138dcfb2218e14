#include "platform/vehicle/AIDriver.h"

#include "platform/vehicle/RouteSpeed.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/RouteSpeed.h"

namespace vehicle {

using engine::Clamp;
using engine::Vector3;

namespace {

constexpr float kStep = engine::Clock::kStepSeconds;
constexpr float kCurvatureBase = 6.f;  // metres over which a corner's bend is measured
constexpr float kAnticipation = 0.3f;  // seconds ahead it reads the speed it may have
constexpr float kStuckSpeed = 1.f;     // m/s
constexpr float kStuckTime = 1.2f;     // seconds of pushing without moving
constexpr float kBackOutTime = 1.3f;   // seconds of reversing out
constexpr float kProgressStep = 2.f;   // metres along the route that count as getting somewhere
constexpr float kNoProgress = 3.f;     // seconds without that before it backs out
constexpr float kHopeless = 10.f;      // seconds without it before it is put back on the route
constexpr float kTroubleTime = 2.5f;   // seconds on its side or off the route before a rescue
constexpr float kOffRoute = 30.f;      // metres from the route that count as lost
constexpr float kBelowRoute = 8.f;     // metres under the route that count as fallen off
constexpr float kRayHeight = 0.5f;
// Getting nowhere fast: along the route at under this share of the speed it aims for (both
// smoothed over about kRateTime), with at least kGiveWayTarget to aim for, on the move.
constexpr float kRateTime = 2.f;
constexpr float kNowhereShare = 0.5f;
constexpr float kGiveWayTarget = 20.f;  // m/s
constexpr float kGiveWaySpeed = 5.f;    // m/s
constexpr float kPushReach = 2.5f;      // metres ahead of its nose that count as pushing
constexpr float kAcross = 0.866f;       // cos 30°: a car turned further than this lies across
constexpr float kGiveWayTime = 1.5f;    // seconds it lifts off
constexpr float kGiveWayRest = 3.f;     // seconds after that before it may lift again
constexpr float kRayAngle = 25.f;       // degrees either side of straight ahead

Vector3 Flat(Vector3 v) {
  return {v.x, 0.f, v.z};
}

constexpr float kFastest = 150.f;  // m/s, where a straight's speed is no longer planned

}  // namespace

void AIDriver::OnCloned(const engine::CloneMap& map) {
  route = map.Remap(route);
  car_ = nullptr;
}

void AIDriver::OnFirstRun() {
  car_ = sceneObject().GetComponent<CarController>();
  if (!car_)
    engine::Log::Error("AIDriver on " + sceneObject().name() + " needs a CarController on the same object");
  if (!route) route = engine::SceneObject::Find("AIRoute");
  // Drawn now, in creation order, so the same seed gives every driver the same luck.
  luck_ = static_cast<std::uint32_t>(engine::Random::Range(1, 0x7fffffff));
  if (!BuildRoute())
    engine::Log::Error("AIDriver on " + sceneObject().name() + " finds no \"AIRoute\" of 3 or more points");
}

// ---- the route ----

bool AIDriver::BuildRoute() {
  points_.clear();
  if (!route) return false;
  std::vector<Vector3> raw;
  for (engine::Transform* child : route->transform().children()) raw.push_back(child->position());
  if (raw.size() < 3) return false;
  // Resample the closed line at an even spacing, so the planning does not depend on how
  // densely the route was drawn.
  float total = 0.f;
  for (std::size_t i = 0; i < raw.size(); ++i) total += Vector3::Distance(raw[i], raw[(i + 1) % raw.size()]);
  int count = std::max(8, static_cast<int>(std::round(total / 2.f)));
  spacing_ = total / static_cast<float>(count);
  routeLength_ = total;
  std::size_t segment = 0;
  float segmentStart = 0.f;
  for (int k = 0; k < count; ++k) {
    float s = spacing_ * static_cast<float>(k);
    float len = Vector3::Distance(raw[segment], raw[(segment + 1) % raw.size()]);
    while (s > segmentStart + len && segment + 1 < raw.size()) {
      segmentStart += len;
      ++segment;
      len = Vector3::Distance(raw[segment], raw[(segment + 1) % raw.size()]);
    }
    float t = len > 1e-4f ? (s - segmentStart) / len : 0.f;
    points_.push_back(Vector3::Lerp(raw[segment], raw[(segment + 1) % raw.size()], Clamp(t, 0.f, 1.f)));
  }
  cursor_ = -1;
  profileBraking_ = -1.f;
  return true;
}

void AIDriver::BuildSpeedProfile(const CarController& car, float braking) {
  profileBraking_ = braking;
  profileShare_ = cornerShare * slips_.CornerCaution();
  const int w = std::max(1, static_cast<int>(std::round(kCurvatureBase / spacing_)));
  profile_ = RouteSpeedProfile(points_, spacing_, w, braking,
                               [&](float curvature) { return CornerSpeed(car, curvature); });
}

// The speed at which the sideways pull of a bend of that curvature (1/m) is the share of the grip
// it counts on. Downforce grows with the square of speed like the pull does, so a car with much
// of it may take a sweeper flat.
float AIDriver::CornerSpeed(const CarController& car, float curvature) const {
  float still = profileShare_ * car.CorneringGripAt(0.f);
  float perSpeed2 = profileShare_ * car.CorneringGripAt(1.f) - still;
  float room = std::max(curvature, 1e-4f) - perSpeed2;
  if (room <= still / (kFastest * kFastest)) return kFastest;
  return std::min(std::sqrt(still / room), kFastest);
}

void AIDriver::TrackProgress(Vector3 position) {
  const int n = static_cast<int>(points_.size());
  auto distanceTo = [&](int i) {
    return Flat(points_[static_cast<std::size_t>(((i % n) + n) % n)] - position).SqrMagnitude();
  };
  // The nearest point: near the last one while on the route, else anywhere. Each point's
  // distance is worked out once (this runs every step for every car).
  int best = cursor_;
  float bestDistance = cursor_ < 0 ? 0.f : distanceTo(cursor_);
  if (cursor_ < 0 || bestDistance > kOffRoute * kOffRoute) {
    best = 0;
    bestDistance = distanceTo(0);
    for (int i = 1; i < n; ++i)
      if (float d = distanceTo(i); d < bestDistance) best = i, bestDistance = d;
  } else if (n > 35) {
    // The window ahead of the last point, wrapped round the loop without dividing.
    for (int k = -4, i = cursor_ - 4 + (cursor_ < 4 ? n : 0); k <= 30; ++k, i = i + 1 == n ? 0 : i + 1)
      if (float d = Flat(points_[static_cast<std::size_t>(i)] - position).SqrMagnitude(); d < bestDistance)
        best = i, bestDistance = d;
  } else {
    for (int k = -4; k <= 30; ++k)
      if (float d = distanceTo(cursor_ + k); d < bestDistance)
        best = ((cursor_ + k) % n + n) % n, bestDistance = d;
  }
  // Between the nearest point and its neighbour ahead.
  Vector3 a = points_[static_cast<std::size_t>(best)], b = points_[static_cast<std::size_t>((best + 1) % n)];
  Vector3 ab = Flat(b - a);
  float t = ab.SqrMagnitude() > 1e-6f
                ? Clamp(Vector3::Dot(Flat(position - a), ab) / ab.SqrMagnitude(), -1.f, 1.f)
                : 0.f;
  float progress = (static_cast<float>(best) + t) * spacing_;
  if (cursor_ >= 0) {
    float delta = progress - progress_;
    if (delta < -routeLength_ * 0.5f) delta += routeLength_;
    if (delta > routeLength_ * 0.5f) delta -= routeLength_;
    distanceDriven_ += delta;
  }
  progress_ = progress;
  cursor_ = best;
}

Vector3 AIDriver::PointAt(float distance) const {
  const int n = static_cast<int>(points_.size());
  float x = std::fmod(distance / spacing_, static_cast<float>(n));
  if (x < 0.f) x += static_cast<float>(n);
  int i = static_cast<int>(x) % n;
  return Vector3::Lerp(points_[static_cast<std::size_t>(i)], points_[static_cast<std::size_t>((i + 1) % n)],
                       x - std::floor(x));
}

float AIDriver::ProfileAt(float distance) const {
  const int n = static_cast<int>(profile_.size());
  float x = std::fmod(distance / spacing_, static_cast<float>(n));
  if (x < 0.f) x += static_cast<float>(n);
  int i = static_cast<int>(x) % n;
  return engine::Lerp(profile_[static_cast<std::size_t>(i)], profile_[static_cast<std::size_t>((i + 1) % n)],
                      x - std::floor(x));
}

// ---- driving ----

float AIDriver::SteerFor(const CarController& car, Vector3 target) const {
  Vector3 local = car.transform().InverseTransformDirection(target - car.transform().position());
  float ahead = std::sqrt(local.x * local.x + local.z * local.z);
  if (ahead < 1e-3f) return 0.f;
  float alpha = std::atan2(local.x, local.z);
  if (std::fabs(alpha) > engine::kPi * 0.5f) return alpha > 0.f ? 1.f : -1.f;
  // Pure pursuit: the wheel angle whose circle passes through the target.
  float wheelAngle = std::atan(2.f * car.wheelbase() * std::sin(alpha) / ahead) * engine::kRad2Deg;
  float lock = std::max(car.MaxSteeringAngleAt(car.speed()), 0.5f);
  return Clamp(wheelAngle / lock, -1.f, 1.f);
}

float AIDriver::AvoidObstacles(const CarController& car) {
  // One feeler a step, left and right in turn: each side is looked at 25 times a second.
  const engine::Transform& t = car.transform();
  const int side = feelerSide_;
  feelerSide_ = 1 - feelerSide_;
  const float sign = side == 0 ? -1.f : 1.f;
  float reach = 3.f + 0.25f * std::max(car.speed(), 0.f);
  Vector3 origin = t.position() + t.up() * kRayHeight + t.forward() * (car.wheelbase() * 0.5f + 0.8f);
  Vector3 dir = engine::Quaternion::AngleAxis(sign * kRayAngle, t.up()) * t.forward();
  engine::RaycastHit hit;
  feelerCloseness_[side] = 0.f;
  // Only obstacles: the road is none, and a feeler that met a rise in it would miss a wall beyond.
  if (engine::Physics::Raycast(origin, dir, reach, &hit, car.rigidBody(), false,
                               engine::RayFilter::Obstacles) &&
      Vector3::Dot(hit.normal, Vector3::Up()) <= 0.7f)  // nor is ground that is not marked as such
    feelerCloseness_[side] = 1.f - hit.distance / reach;
  // Something close on the right steers left, and the other way round.
  return (feelerCloseness_[0] - feelerCloseness_[1]) * wallAvoidance;
}

bool AIDriver::NeedsRescue(const CarController& car) {
  Vector3 nearest = points_[static_cast<std::size_t>(cursor_)];
  bool onItsSide = car.transform().up().y < 0.3f;
  Vector3 position = car.transform().position();
  bool lost = Flat(nearest - position).Magnitude() > kOffRoute;
  bool fallen = position.y < nearest.y - kBelowRoute;  // through the road or off its edge
  troubleTime_ = (onItsSide || lost || fallen) ? troubleTime_ + kStep : 0.f;
  return troubleTime_ > kTroubleTime || sinceProgress_ > kHopeless;
}

// True when the car has just gained a few more metres along the route.
bool AIDriver::WatchProgress() {
  if (distanceDriven_ > progressMark_ + kProgressStep) {
    progressMark_ = distanceDriven_;
    sinceProgress_ = 0.f;
    nextBackOut_ = kNoProgress;
    return true;
  }
  sinceProgress_ += kStep;
  return false;
}

// True while it comes along the route far slower than it aims to, though it is on the move.
bool AIDriver::GettingNowhereFast(const CarController& car) {
  const float k = kStep / kRateTime;
  progressRate_ += ((distanceDriven_ - lastDriven_) / kStep - progressRate_) * k;
  targetRate_ += (targetSpeed_ - targetRate_) * k;
  lastDriven_ = distanceDriven_;
  return targetRate_ > kGiveWayTarget && progressRate_ < targetRate_ * kNowhereShare &&
         car.speed() > kGiveWaySpeed;
}

// True when a car turned across its path lies just ahead of its nose: it is pushing that car's
// tail, holding it turned away from its own path. Rays only while it is getting nowhere fast.
bool AIDriver::PushingCarAcross(const CarController& car) const {
  const engine::Transform& t = car.transform();
  Vector3 nose = t.position() + t.up() * kRayHeight + t.forward() * (car.wheelbase() * 0.5f + 0.8f);
  for (float side : {0.f, -0.7f, 0.7f}) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(nose + t.right() * side, t.forward(), kPushReach, &hit, car.rigidBody(),
                                  false, engine::RayFilter::Obstacles) ||
        !hit.rigidBody || !hit.rigidBody->sceneObject().GetComponent<CarController>())
      continue;
    Vector3 theirs = Flat(hit.rigidBody->sceneObject().transform().forward()).Normalized();
    if (std::fabs(Vector3::Dot(theirs, Flat(t.forward()).Normalized())) < kAcross) return true;
  }
  return false;
}

void AIDriver::Rescue(CarController& car) {
  // Back onto the route where it left it, facing along it; moving the car stops it dead.
  const int n = static_cast<int>(points_.size());
  Vector3 here = points_[static_cast<std::size_t>(cursor_)];
  Vector3 next = points_[static_cast<std::size_t>((cursor_ + 2) % n)];
  car.transform().SetPositionAndRotation(here + Vector3::Up() * 0.5f,
                                         engine::Quaternion::LookRotation(Flat(next - here)));
  troubleTime_ = stuckTime_ = backOutLeft_ = sinceProgress_ = giveWayLeft_ = 0.f;
  progressMark_ = distanceDriven_;
  nextBackOut_ = kNoProgress;
  ++recoveries_;
}

void AIDriver::OnPhysicsStep() {
  CarController* car = car_.get();
  if (!car || points_.empty() || !car->rigidBody()) return;
  if (car->parked() && car->rigidBody()->isSleeping()) return;  // it stands still: nothing to follow
  TrackProgress(car->transform().position());
  if (!car->inputEnabled) {
    stuckTime_ = backOutLeft_ = troubleTime_ = sinceProgress_ = 0.f;
    progressRate_ = targetRate_ = giveWayLeft_ = giveWayRest_ = 0.f;
    progressMark_ = lastDriven_ = distanceDriven_;
    nextBackOut_ = kNoProgress;
    return;
  }
  if (!racing_) {
    // The race is on: the mistakes it will make are settled now, from its own luck.
    racing_ = true;
    slips_.Reset(mistakes, luck_);
    if (power > 1.f) {
      car->engineTorque *= power;
      car->maxSpeed *= power;
      car->RebuildTorqueCurve();
    }
    if (grip > 1.f) {
      car->tyreGrip *= grip;
      car->RebuildWheels();
    }
  }
  float braking = std::max(car->brakeDeceleration() * brakingShare, 1.f);
  if (std::fabs(braking - profileBraking_) > 0.01f * braking ||
      profileShare_ != cornerShare * slips_.CornerCaution())
    BuildSpeedProfile(*car, braking);
  if (NeedsRescue(*car)) {
    Rescue(*car);
    return;
  }
  Drive(*car);
}

// Two cars can lock together: the one ahead turned across its path, steering full lock to come
// back, the one behind pushing its tail straight on at full gas and holding it turned. Neither
// stops, so neither backs out. The one behind lifts off for a moment and lets it straighten up.
void AIDriver::GiveWay(CarController& car) {
  bool nowhere = GettingNowhereFast(car);
  giveWayRest_ = std::max(giveWayRest_ - kStep, 0.f);
  if (giveWayLeft_ <= 0.f && giveWayRest_ <= 0.f && nowhere && car.gasInput > 0.5f && PushingCarAcross(car)) {
    giveWayLeft_ = kGiveWayTime;
    giveWayRest_ = kGiveWayTime + kGiveWayRest;
    ++giveWays_;
  }
  if (giveWayLeft_ <= 0.f) return;
  giveWayLeft_ -= kStep;
  car.gasInput = 0.f;
}

void AIDriver::Drive(CarController& car) {
  float v = car.speed();
  float ahead = progress_ + lookAhead + lookAheadPerSpeed * std::max(v, 0.f);
  targetSpeed_ = ProfileAt(progress_ + std::max(v, 0.f) * kAnticipation);
  DriverMistakes::Slip slip = slips_.Step(v, targetSpeed_, distanceDriven_);
  targetSpeed_ *= slip.speedScale;
  Vector3 target = PointAt(ahead);
  if (slip.wide != 0.f)
    target +=
        Vector3::Cross(Vector3::Up(), Flat(PointAt(ahead + spacing_) - target)).Normalized() * slip.wide;
  float steer = SteerFor(car, target);

  if (backOutLeft_ > 0.f) {
    // Reversing out: the nose swings the way the route lies.
    backOutLeft_ -= kStep;
    car.gasInput = 0.f;
    car.brakeInput = 1.f;
    car.handbrakeInput = 0.f;
    car.steeringInput = -steer;
    return;
  }

  steer += AvoidObstacles(car);
  float gas = std::min(Clamp((targetSpeed_ - v) / 1.5f, 0.f, 1.f), slip.gasCap);
  float brake = v > targetSpeed_ + 1.f ? Clamp((v - targetSpeed_) / 3.f, 0.3f, 1.f) : 0.f;
  car.gasInput = brake > 0.f ? 0.f : gas * Clamp(pace, 0.f, 1.f);
  car.brakeInput = brake;
  car.handbrakeInput = 0.f;
  car.steeringInput = Clamp(steer, -1.f, 1.f);
  GiveWay(car);

  stuckTime_ = (car.gasInput > 0.3f && std::fabs(v) < kStuckSpeed) ? stuckTime_ + kStep : 0.f;
  // Pinned against a wall or another car, or spun round, it may move without getting anywhere.
  bool going = WatchProgress() || slip.gasCap <= 0.f;
  if (stuckTime_ > kStuckTime || (!going && sinceProgress_ > nextBackOut_)) {
    nextBackOut_ = sinceProgress_ + kNoProgress;
    stuckTime_ = 0.f;
    backOutLeft_ = kBackOutTime;
  }
}

}  // namespace vehicle
