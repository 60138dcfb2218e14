#include "platform/vehicle/ParkingDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/core/GameTime.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"

namespace vehicle {

using engine::Clamp;
using engine::Vector3;

namespace {

constexpr float kStep = engine::Clock::kStepSeconds;
constexpr float kWallGap = 1.8f;        // metres from a spot's centre to the wall: half a car and a gap
constexpr float kWidest = 6.5f;         // metres from the line it pulls over at most
constexpr float kRoomRay = 20.f;        // how far it looks across the road for the wall
constexpr float kSearch = 400.f;        // metres of road it looks along for a spot
constexpr float kProbe = 3.f;           // metres between the places it looks at
constexpr float kPullOverSpeed = 16.f;  // m/s, the most it keeps once its race is over
constexpr float kEasing = 3.f;          // m/s², how gently it gets down to that from its finishing speed
constexpr float kLongest = 60.f;        // seconds it tries before it lets the car go where it is
constexpr float kStuck = 3.f;
constexpr float kQueue = 80.f;    // metres of road past the first free place the spots may take
constexpr float kPassing = 3.5f;  // metres its way keeps from a parked car, centre to centre
constexpr float kNear = 25.f;     // metres from its spot at which it steers for the spot itself           //
                                  // seconds standing short of the spot before it gives up

Vector3 Flat(Vector3 v) {
  return {v.x, 0.f, v.z};
}

}  // namespace

void ParkingDriver::OnCloned(const engine::CloneMap& map) {
  route = map.Remap(route);
  car_ = nullptr;
  points_.clear();
}

void ParkingDriver::OnFirstRun() {
  if (!car_) car_ = sceneObject().GetComponent<CarController>();
}

bool ParkingDriver::BuildRoute() {
  if (!points_.empty()) return true;
  if (!route) route = engine::SceneObject::Find("AIRoute");
  if (!route) return false;
  for (engine::Transform* child : route->transform().children()) points_.push_back(child->position());
  if (points_.size() < 3) {
    points_.clear();
    return false;
  }
  along_.clear();
  length_ = 0.f;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    along_.push_back(length_);
    length_ += Vector3::Distance(points_[i], points_[(i + 1) % points_.size()]);
  }
  return length_ > 1.f;
}

float ParkingDriver::Locate(Vector3 position) {
  const int n = static_cast<int>(points_.size());
  auto distance = [&](int i) {
    return Flat(points_[static_cast<std::size_t>((i % n + n) % n)] - position).SqrMagnitude();
  };
  int best = cursor_ < 0 ? 0 : cursor_;
  float bestDistance = distance(best);
  const int from = cursor_ < 0 ? 0 : cursor_ - 5, to = cursor_ < 0 ? n : cursor_ + 20;
  for (int i = from; i < to; ++i)
    if (float d = distance(i); d < bestDistance) best = (i % n + n) % n, bestDistance = d;
  cursor_ = best;
  Vector3 a = points_[static_cast<std::size_t>(best)], b = points_[static_cast<std::size_t>((best + 1) % n)];
  Vector3 ab = Flat(b - a);
  float t = ab.SqrMagnitude() > 1e-6f
                ? Clamp(Vector3::Dot(Flat(position - a), ab) / ab.SqrMagnitude(), -1.f, 1.f)
                : 0.f;
  float s = along_[static_cast<std::size_t>(best)] + t * ab.Magnitude();
  return std::fmod(s + length_, length_);
}

// Called some 200 times a step for a car on its way to its spot (CornerLimit), mostly a few metres
// on from the last call: the wrap and the search start from where the last call ended, with the
// same answer as fmod and upper_bound give (a difference within [length, 2 length] is exact).
Vector3 ParkingDriver::PointAt(float distance) const {
  float s;
  if (distance >= 0.f && distance < length_)
    s = distance;
  else if (distance >= length_ && distance < 2.f * length_)
    s = distance - length_;
  else {
    s = std::fmod(distance, length_);
    if (s < 0.f) s += length_;
  }
  // The point before s: the last whose distance is not past it (the first when none is), as
  // upper_bound finds it; walked to from the last one found when that is a few points away.
  const std::size_t n = along_.size();
  auto found = [&](std::size_t k) { return (k == 0 || along_[k] <= s) && (k + 1 == n || along_[k + 1] > s); };
  std::size_t i = hint_ < n ? hint_ : 0;
  for (int step = 0; step < 8 && !found(i); ++step) i = along_[i] <= s ? i + 1 : i - 1;
  if (!found(i)) {
    auto it = std::upper_bound(along_.begin(), along_.end(), s);
    i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - along_.begin() - 1, 0));
  }
  hint_ = i;
  const std::size_t j = i + 1 == n ? 0 : i + 1;  // along_ has a distance for every point
  const float next = j == 0 ? length_ : along_[j];
  const float span = next - along_[i];
  return Vector3::Lerp(points_[i], points_[j], span > 1e-4f ? Clamp((s - along_[i]) / span, 0.f, 1.f) : 0.f);
}

Vector3 ParkingDriver::SideAt(float distance) const {
  Vector3 along = Flat(PointAt(distance + 1.5f) - PointAt(distance - 1.5f));
  if (along.SqrMagnitude() < 1e-6f) return {1.f, 0.f, 0.f};
  return Vector3::Cross(Vector3::Up(), along).Normalized();
}

// Metres from the line to the first wall (or car) across the road on one side.
float ParkingDriver::RoomAt(float distance, float side) const {
  engine::RaycastHit hit;
  const Vector3 from = PointAt(distance) + Vector3::Up() * 0.6f;
  const engine::RigidBody* self = car_ ? car_->rigidBody() : nullptr;
  if (engine::Physics::Raycast(from, SideAt(distance) * side, kRoomRay, &hit, self, false,
                               engine::RayFilter::Obstacles))
    return hit.distance;
  return kRoomRay;
}

float ParkingDriver::DistanceToLine(Vector3 point) {
  if (!BuildRoute()) return std::numeric_limits<float>::max();
  float nearest = std::numeric_limits<float>::max();
  const std::size_t n = points_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 a = points_[i], b = points_[(i + 1) % n];
    if (std::fabs(a.y - point.y) > 3.f && std::fabs(b.y - point.y) > 3.f) continue;
    const Vector3 ab = Flat(b - a);
    const float t = ab.SqrMagnitude() > 1e-6f
                        ? Clamp(Vector3::Dot(Flat(point - a), ab) / ab.SqrMagnitude(), 0.f, 1.f)
                        : 0.f;
    nearest = std::min(nearest, Flat(point - (a + ab * t)).Magnitude());
  }
  return nearest;
}

// Clear of the line and of the other spots, with road (or ground at the road's height) under it.
bool ParkingDriver::Fits(Vector3 at, const std::vector<Vector3>& taken) {
  for (const Vector3& other : taken)
    if (Flat(other - at).Magnitude() < spacing) return false;
  if (DistanceToLine(at) < clearance) return false;
  if (!engine::Physics::isInstalled()) return true;
  engine::RaycastHit hit;
  return engine::Physics::Raycast(at + Vector3::Up() * 2.f, Vector3::Down(), 5.f, &hit, nullptr, false,
                                  engine::RayFilter::Ground) &&
         !hit.rigidBody && std::fabs(hit.point.y - at.y) < 1.5f;
}

Vector3 ParkingDriver::ChooseSpot(const std::vector<Vector3>& taken) {
  if (!car_) car_ = sceneObject().GetComponent<CarController>();
  const Vector3 here = transform().position();
  hasSpot_ = true;
  spot_ = here;
  driving_ = false;
  if (!car_ || !BuildRoute()) return spot_;
  cursor_ = -1;
  start_ = travelled_ = Locate(here);
  const float v = std::max(car_->speed(), 0.f), a = std::max(0.5f * car_->brakeDeceleration(), 2.f);
  // Room to ease off to kPullOverSpeed, then to stop with half its brakes.
  const float slow = std::min(v, kPullOverSpeed);
  const float lead = 25.f + (v * v - slow * slow) / (2.f * kEasing) + slow * slow / (2.f * a);
  // The field's spots make a queue from its far end: the farthest place, within kQueue of the
  // first it could stop at, whose way there passes no car parked before it. Where every way that
  // pulls over early passes a parked car (a queue on both sides of a narrow street), it keeps to
  // the racing line, which every spot stands clear of, and pulls over only at the end.
  for (bool late : {false, true}) {
    late_ = late;
    float first = -1.f;
    for (float d = start_ + lead; d < start_ + lead + kSearch && !(first >= 0.f && d > first + kQueue);
         d += kProbe) {
      const float left = RoomAt(d, -1.f), right = RoomAt(d, 1.f);
      for (float side : {right >= left ? 1.f : -1.f, right >= left ? -1.f : 1.f}) {
        const float room = side > 0.f ? right : left;
        if (room < clearance + kWallGap) continue;
        const float offset = std::min(room - kWallGap, kWidest);
        const Vector3 at = PointAt(d) + SideAt(d) * (side * offset);
        if (!Fits(at, taken) || !WayClear(d, side, offset, taken)) continue;
        if (first < 0.f) first = d;
        spot_ = at, side_ = side, spotAt_ = d, spotOffset_ = offset, driving_ = true;
        break;
      }
    }
    if (driving_ || taken.empty()) break;
  }
  if (!driving_) return spot_;  // nowhere clear ahead: it rolls to a stop where it is
  // How far over it may be on the way there: short of the wall on its side.
  room_.clear();
  for (float d = start_; d <= spotAt_; d += kProbe)
    room_.push_back(std::max(RoomAt(d, side_) - kWallGap, 0.f));
  seconds_ = stillSeconds_ = 0.f;
  finishSpeed_ = v;
  return spot_;
}

// Share of the spot's offset it has moved over by, `distance` along the route, on the way from
// `from` to a spot at `to`: eased in over the first 35 m, or over the last 35 m when `late`.
static float Eased(float distance, float from, float to, bool late) {
  const float ramp = std::max(std::min(35.f, 0.7f * (to - from)), 1.f);
  const float x = Clamp((distance - (late ? to - ramp : from)) / ramp, 0.f, 1.f);
  return x * x * (3.f - 2.f * x);
}

bool ParkingDriver::WayClear(float to, float side, float offset, const std::vector<Vector3>& taken) const {
  if (taken.empty()) return true;
  for (float d = start_; d < to; d += kProbe) {
    const Vector3 lane = PointAt(d) + SideAt(d) * (side * offset * Eased(d, start_, to, late_));
    for (const Vector3& other : taken)
      if (Flat(other - lane).Magnitude() < kPassing) return false;
  }
  return true;
}

float ParkingDriver::OffsetAt(float distance) const {
  if (distance >= spotAt_) return spotOffset_;
  const float eased = Eased(distance, start_, spotAt_, late_);
  const std::size_t k = static_cast<std::size_t>(std::max((distance - start_) / kProbe, 0.f));
  const float room = k < room_.size() ? room_[k] : spotOffset_;
  return std::min(spotOffset_ * eased, room);
}

void ParkingDriver::OnPhysicsStep() {
  CarController* car = car_.get();
  if (!driving_ || !car) return;
  engine::RigidBody* body = car->rigidBody();
  if (!car->parked() || !body || body->isSleeping()) return LetGo(*car);
  Steer(*car);
}

void ParkingDriver::Steer(CarController& car) {
  const engine::Transform& t = car.transform();
  float delta = Locate(t.position()) - std::fmod(travelled_, length_);
  if (delta < -length_ * 0.5f) delta += length_;
  if (delta > length_ * 0.5f) delta -= length_;
  travelled_ += delta;
  const float v = car.speed();
  // Near the spot the way left is measured to the spot itself: at a corner the distance along
  // the route runs faster or slower than the car beside it.
  const Vector3 toSpot = Flat(spot_ - t.position());
  float remaining = spotAt_ - travelled_;
  if (remaining < kNear)
    remaining = toSpot.Magnitude() * (Vector3::Dot(toSpot, t.forward()) >= 0.f ? 1.f : -1.f);
  seconds_ += kStep;
  stillSeconds_ = std::fabs(v) < 0.3f ? stillSeconds_ + kStep : 0.f;
  const bool stopped = std::fabs(v) < 0.3f && (remaining < 1.5f);
  if (stopped || remaining < -10.f || seconds_ > kLongest || stillSeconds_ > kStuck) return LetGo(car);
  // Pure pursuit of a point ahead on its lane, the line moved over to its side; near the spot,
  // of a point just past the spot.
  const float ahead = travelled_ + 5.f + 0.35f * std::max(v, 0.f);
  Vector3 target = PointAt(ahead) + SideAt(ahead) * (side_ * OffsetAt(ahead));
  if (remaining < kNear && remaining > 1.f) {
    const Vector3 along = Flat(PointAt(spotAt_ + 1.f) - PointAt(spotAt_ - 1.f));
    target = spot_ + along.Normalized() * 3.f;
  }
  Vector3 local = t.InverseTransformDirection(target - t.position());
  float alpha = std::atan2(local.x, local.z), reach = std::max(std::hypot(local.x, local.z), 1e-3f);
  float steer = std::fabs(alpha) > engine::kPi * 0.5f
                    ? (alpha > 0.f ? 1.f : -1.f)
                    : std::atan(2.f * car.wheelbase() * std::sin(alpha) / reach) * engine::kRad2Deg /
                          std::max(car.MaxSteeringAngleAt(v), 0.5f);
  // Slowing so as to stop on the spot with half its brakes.
  const float a = std::max(0.5f * car.brakeDeceleration(), 2.f);
  // Easing off from its finishing speed, not braking hard in front of the cars behind it.
  const float most =
      std::min(std::max(kPullOverSpeed, finishSpeed_ - kEasing * seconds_), CornerLimit(car, a));
  const float wanted = std::min(std::sqrt(2.f * a * std::max(remaining - 1.f, 0.f)), most);
  CarController::ParkingInput in;
  in.on = true;
  in.steer = Clamp(steer, -1.f, 1.f);
  in.gas = remaining > 1.f ? Clamp((wanted - v) / 2.f, 0.f, 0.5f) : 0.f;
  in.brake = v > 0.5f && v > wanted + 0.5f ? Clamp((v - wanted) / 3.f, 0.2f, 1.f) : 0.f;
  if (remaining <= 1.f && v > 0.5f) in.brake = 1.f;
  car.parkingInput = in;
}

// The speed from which half its brakes bring it down to what every bend of the next 150 m of
// route allows with half its grip. The square root is taken once, of the least of the squares
// (the same as the least of the roots); a bend farther on than the braking alone makes up the
// least square cannot lower it, so the look ahead stops there.
float ParkingDriver::CornerLimit(const CarController& car, float braking) const {
  const float grip = 0.5f * car.CorneringGripAt(0.f);
  float least = std::numeric_limits<float>::infinity();
  for (float x = 0.f; x < 150.f; x += kProbe) {
    const float slowing = 2.f * braking * x;
    if (slowing >= least) break;
    const float d = travelled_ + x;
    const Vector3 here = PointAt(d);
    const Vector3 a = Flat(here - PointAt(d - kProbe)), b = Flat(PointAt(d + kProbe) - here);
    if (a.SqrMagnitude() < 1e-6f || b.SqrMagnitude() < 1e-6f) continue;
    const float turn = std::acos(Clamp(Vector3::Dot(a.Normalized(), b.Normalized()), -1.f, 1.f));
    const float curvature = turn / kProbe;
    if (curvature < 1e-4f) continue;
    least = std::min(least, grip / curvature + slowing);
  }
  return least < std::numeric_limits<float>::infinity() ? std::min(1e9f, std::sqrt(least)) : 1e9f;
}

void ParkingDriver::LetGo(CarController& car) {
  car.parkingInput = {};
  driving_ = false;
}

}  // namespace vehicle
