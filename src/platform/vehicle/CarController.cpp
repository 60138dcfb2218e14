#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/ChassisMotion.h"

namespace vehicle {

using engine::Clamp;
using engine::Clamp01;
using engine::ForceMode;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr float kPullPerTorque = 0.9f;   // newtons of pull at the wheels per unit of torque
constexpr float kBrakePerTorque = 1.5f;  // newtons of brake force per unit of brake torque
constexpr float kFrontBrakeShare = 0.6f;
constexpr float kHandbrakeForce = 9000.f;    // newtons on the rear axle at a full pull
constexpr float kHandbrakeGrip = 0.55f;      // rear grip left at a full pull
constexpr float kCoastDeceleration = 0.8f;   // engine braking with no pedal pressed, m/s²
constexpr float kRollDeceleration = 1.2f;    // rolling to a stop with input off, m/s²
constexpr float kLimiterDeceleration = 4.f;  // above the maximum speed, m/s², and more per m/s over
constexpr float kReversePull = 0.5f;         // share of the engine's pull going backwards
constexpr float kReverseTopSpeed = 6.f;      // m/s
constexpr float kStandstill = 0.5f;          // m/s below which brake means reverse
constexpr float kSteerRate = 150.f;          // how fast the front wheels turn, degrees per second
constexpr float kMaxLock = 45.f;             // the widest the front wheels ever turn
constexpr float kRearGrip = 1.2f;            // rear tyres' grip against the front's: runs wide, not round
constexpr float kYawDamping = 6.f;           // per second, on spin beyond what the wheels ask for
constexpr float kRollDamping = 8.f;          // per second, on the roll a knock gives
constexpr float kTraction = 0.9f;            // share of a tyre's grip the engine may use
constexpr float kDrag = 0.35f;               // air drag, newtons per (m/s)²
constexpr float kDownforce = 0.6f;           // newtons per (m/s)² pressing the car down
constexpr float kDownforceSpeed = 300.f;     // the top-speed setting that has kDownforce
constexpr float kDownforceGrowth = 1.f;      // how steeply downforce grows with the setting
constexpr float kMostLift = 4.f;             // m/s upwards
constexpr float kUprightFrom = 12.f;         // degrees of tilt before the car is eased back
constexpr float kUprightSpring = 40.f;       // degrees per second² per degree of tilt beyond that
constexpr float kUprightDamping = 6.f;       // per second, on the spin that tips it further
constexpr float kWallScrub = 0.3f;           // speed a wall takes off, per unit of the sine of the angle met
constexpr float kWallBounce = 1.f;           // m/s: the most a wall throws a car back off it
constexpr float kWallSpin = 30.f;            // degrees per second: the most a wall touch turns the car
constexpr int kCurveSamples = 32;
constexpr float kFlatShare = 0.45f;  // the pull is full up to this share of top speed
const char* const kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

SceneObject* FindDescendant(SceneObject& root, const std::string& name) {
  for (engine::Transform* child : root.transform().children()) {
    if (child->sceneObject().name() == name) return &child->sceneObject();
    if (SceneObject* found = FindDescendant(child->sceneObject(), name)) return found;
  }
  return nullptr;
}

}  // namespace

// ---- set-up ----

void CarController::OnCreated() {
  FindParts();
}

void CarController::OnCloned(const engine::CloneMap& map) {
  chassis = map.Remap(chassis);
  for (auto& w : wheels) w = map.Remap(w);
}

void CarController::FindParts() {
  wheelsReady_ = false;
  body_ = sceneObject().GetComponent<RigidBody>();
  if (!body_) {
    engine::Log::Error("CarController on " + sceneObject().name() + " needs a RigidBody on the same object");
    return;
  }
  body_->SetSleepingAllowed(false);
  if (!chassis)
    if (engine::Transform* t = transform().Find("Chassis")) chassis = &t->sceneObject();
  std::string missing;
  for (int i = 0; i < 4; ++i) {
    if (!wheels[i]) wheels[i] = FindDescendant(sceneObject(), kWheelNames[i]);
    if (!wheels[i]) missing += std::string(missing.empty() ? "" : ", ") + kWheelNames[i];
  }
  if (!missing.empty()) {
    engine::Log::Error("CarController on " + sceneObject().name() + " has no wheel objects " + missing);
    return;
  }
  RebuildTorqueCurve();
  RebuildWheels();
}

void CarController::RebuildTorqueCurve() {
  topSpeed_ = std::max((90.f + 0.2f * std::max(maxSpeed, 0.f)) / 3.6f, 5.f);
  float pull = std::max(engineTorque, 0.f) * kPullPerTorque;
  downforce_ = kDownforce * std::pow(std::max(maxSpeed, 0.f) / kDownforceSpeed, kDownforceGrowth);
  torqueCurve_.assign(kCurveSamples, 0.f);
  for (int i = 0; i < kCurveSamples; ++i) {
    float share = static_cast<float>(i) / static_cast<float>(kCurveSamples - 1);
    float fall = share <= kFlatShare ? 0.f : (share - kFlatShare) / (1.f - kFlatShare);
    torqueCurve_[static_cast<std::size_t>(i)] = pull * (1.f - fall * fall);
  }
}

void CarController::RebuildWheels() {
  RigidBody* body = body_.get();
  if (!body) return;
  for (auto& w : wheels)
    if (!w) return;
  engine::Transform& root = transform();
  engine::Quaternion toLocal = root.rotation().Inverse();
  float k = std::max(suspensionStiffness, 1.f);
  float sag = engine::Physics::gravity().Magnitude() / (4.f * k);
  float frontZ = 0.f, rearZ = 0.f;
  std::vector<engine::WheelSettings> settings;
  for (int i = 0; i < 4; ++i) {
    engine::Transform& wt = wheels[i]->transform();
    Vector3 local = toLocal * (wt.position() - root.position());
    engine::WheelSettings s;
    s.mountPoint = local + Vector3::Up() * suspensionDistance;
    s.radius = wheelRadius;
    // The spring is longer than the set distance by the sag, so the loaded car stands with its
    // wheels where the model put them.
    s.restLength = suspensionDistance + sag;
    s.maxTravel = std::max(s.restLength - 0.05f, 0.05f);
    s.stiffness = k;
    s.dampingCompression = 0.5f * std::sqrt(k);
    s.dampingRelaxation = 0.8f * std::sqrt(k);
    s.frictionSlip = i < 2 ? tyreGrip : tyreGrip * kRearGrip;
    s.maxSuspensionForce = std::max(body->mass() * 9.81f * 3.f, 6000.f);
    settings.push_back(s);
    wheelBaseRotation_[static_cast<std::size_t>(i)] = toLocal * wt.rotation();
    (i < 2 ? frontZ : rearZ) += local.z * 0.5f;
  }
  wheelbase_ = std::max(std::fabs(frontZ - rearZ), 0.5f);
  body->SetWheels(std::move(settings));
  wheelsReady_ = true;
}

ChassisMotion* CarController::chassisMotion() const {
  return chassis ? chassis->GetComponent<ChassisMotion>() : nullptr;
}

// ---- the car's characteristics ----

float CarController::DriveForceAt(float speed) const {
  if (torqueCurve_.empty()) return 0.f;
  float x = std::max(speed, 0.f) / topSpeed_ * static_cast<float>(kCurveSamples - 1);
  if (x >= static_cast<float>(kCurveSamples - 1)) return 0.f;
  auto i = static_cast<std::size_t>(x);
  float t = x - static_cast<float>(i);
  return engine::Lerp(torqueCurve_[i], torqueCurve_[i + 1], t);
}

float CarController::MaxSteeringAngleAt(float speed, float overGrip) const {
  float lock = kMaxLock * (1.f - std::exp(-std::max(baseSteeringAngle, 0.f) / 50.f));
  float v = std::fabs(speed);
  if (!speedSensitiveSteering || v < 1.f) return lock;
  // The wheel angle whose circle at this speed asks the tyres for all their grip: more only
  // pushes the front wide.
  float holds =
      std::atan(wheelbase_ * std::max(overGrip, 0.1f) * CorneringGripAt(v) / (v * v)) * engine::kRad2Deg;
  return std::min(lock, holds);
}

float CarController::CorneringGripAt(float speed) const {
  float mass = body_ ? body_->mass() : 1500.f;
  return tyreGrip * (engine::Physics::gravity().Magnitude() + downforce_ * speed * speed / mass);
}

float CarController::brakeDeceleration() const {
  float mass = body_ ? body_->mass() : 1500.f;
  return std::max(brakeTorque, 0.f) * kBrakePerTorque / mass;
}

int CarController::groundedWheels() const {
  RigidBody* body = body_.get();
  if (!body) return 0;
  int n = 0;
  for (int i = 0; i < body->wheelCount(); ++i) n += body->wheelState(i).grounded;
  return n;
}

// ---- every physics step ----

void CarController::OnPhysicsStep() {
  RigidBody* body = body_.get();
  if (!wheelsReady_ || !body || body->wheelCount() != 4) return;
  if (parked_ && inputEnabled) {
    parked_ = false;
    parkingInput = {};
    body->SetSleepingAllowed(false);
    body->WakeUp();
  }
  if (parked_ && body->isSleeping()) return;  // nothing to drive: it stands where it stopped
  GlideAlongWalls();
  speed_ = Vector3::Dot(body->velocity(), transform().forward());
  float gas = 0.f, brake = 0.f, handbrake = 0.f, steer = 0.f;
  if (inputEnabled) {
    // An input that is not a number (a driver's division by zero) counts as none.
    auto sane = [](float v) { return std::isfinite(v) ? v : 0.f; };
    gas = Clamp01(sane(gasInput));
    brake = Clamp01(sane(brakeInput));
    handbrake = Clamp01(sane(handbrakeInput));
    steer = Clamp(sane(steeringInput), -1.f, 1.f);
  } else if (parked_ && parkingInput.on) {
    gas = Clamp01(parkingInput.gas);
    brake = Clamp01(parkingInput.brake);
    steer = Clamp(parkingInput.steer, -1.f, 1.f);
  }
  float target = steer * MaxSteeringAngleAt(speed_);
  steeringAngle_ = engine::MoveTowards(steeringAngle_, target, kSteerRate * engine::Clock::kStepSeconds);
  Demand demand = Decide(gas, brake, handbrake);
  ApplyToWheels(demand, handbrake);
  // A parked car at walking pace is left alone, so its body can fall asleep (every push wakes it).
  if (parked_ && std::fabs(speed_) < kParkedStill) return;
  ApplyAerodynamics();
  DampYaw();
  KeepUpright();
  stepVelocity_ = body->velocity();
  stepSpin_ = body->angularVelocity();
}

// A car that meets a wall slides along it, as racing games let their cars: the wall takes away
// the motion into it and a share of the rest that grows with the angle met (a touch at 20 degrees
// keeps at least 85 % of the speed, a car square on stops), throws it back by at most a walking
// pace and turns it by little. The bare contact would stop a car that clips a wall dead or spin
// it round.
void CarController::GlideAlongWalls() {
  RigidBody* body = body_.get();
  const engine::BarrierContact& contact = body->barrierContact();
  const Vector3 up = Vector3::Up();
  if (contact.points == 0) {
    touchingWall_ = false;
    return;
  }
  // However many steps a touch lasts, together they turn the car by little.
  if (!touchingWall_) wallSpinFrom_ = Vector3::Dot(stepSpin_, up);
  touchingWall_ = true;
  float spin = Vector3::Dot(body->angularVelocity(), up);
  float kept = Clamp(spin, wallSpinFrom_ - kWallSpin, wallSpinFrom_ + kWallSpin);
  body->SetAngularVelocity(body->angularVelocity() + up * (kept - spin));
  Vector3 n{contact.normal.x, 0.f, contact.normal.z};
  Vector3 before{stepVelocity_.x, 0.f, stepVelocity_.z};
  if (n.SqrMagnitude() < 1e-6f || before.SqrMagnitude() < 1.f) return;
  n = n.Normalized();
  float into = -Vector3::Dot(before, n);
  if (into <= 0.f) return;
  float sine = std::min(into / before.Magnitude(), 1.f);
  Vector3 along = (before + n * into) * (1.f - kWallScrub * sine);
  Vector3 now = body->velocity();
  Vector3 nowAlong = Vector3{now.x, 0.f, now.z} - n * Vector3::Dot(now, n);
  if (Vector3::Dot(nowAlong, along) > along.SqrMagnitude()) along = nowAlong;  // the contact kept more
  float away = Clamp(Vector3::Dot(now, n), 0.f, kWallBounce);
  body->SetVelocity(along + n * away + Vector3{0.f, now.y, 0.f});
}

void CarController::Park() {
  inputEnabled = false;
  parked_ = true;
  // The physics puts it to sleep once it and whatever it touches have stood still for a while,
  // and wakes it when an awake body hits it.
  if (RigidBody* body = body_.get()) body->SetSleepingAllowed(true);
}

// Spin beyond the turn the front wheels ask for (and the tyres can hold) is damped, as a
// stability aid would: a tail that steps out is caught, and a car whose steering is let go
// straightens. It never adds spin, so a car running wide at the limit keeps running wide.
void CarController::DampYaw() {
  RigidBody* body = body_.get();
  float v = std::fabs(speed_);
  if (v < 2.f || groundedWheels() < 2) return;
  Vector3 up = transform().up();
  float yaw = Vector3::Dot(body->angularVelocity(), up);  // degrees per second, positive right
  float most = CorneringGripAt(v) / v * engine::kRad2Deg;
  float asked = speed_ * std::tan(steeringAngle_ * engine::kDeg2Rad) / wheelbase_ * engine::kRad2Deg;
  float excess = yaw - Clamp(asked, -most, most);
  if (excess * yaw <= 0.f) return;
  body->AddTorque(up * (-kYawDamping * excess), ForceMode::Acceleration);
}

// A car tipped past its lean by a knock or a kerb is eased back onto its wheels, as arcade
// racers are, instead of rolling over: a spring towards upright with a damper on the roll.
void CarController::KeepUpright() {
  RigidBody* body = body_.get();
  // A knock against a wall or a car rolls the body less: its roll is damped.
  Vector3 forward = transform().forward();
  float roll = Vector3::Dot(body->angularVelocity(), forward);
  body->AddTorque(forward * (-kRollDamping * roll), ForceMode::Acceleration);
  // Nor does a knock from another car throw it into the air: the roads have no jumps, so
  // nothing else lifts a car faster than this.
  Vector3 v = body->velocity();
  if (v.y > kMostLift) body->SetVelocity({v.x, kMostLift, v.z});
  Vector3 up = transform().up();
  float tilt = std::acos(Clamp(up.y, -1.f, 1.f)) * engine::kRad2Deg;
  if (tilt < kUprightFrom) return;
  Vector3 axis = Vector3::Cross(up, Vector3::Up());
  if (axis.SqrMagnitude() < 1e-6f) axis = transform().forward();
  axis = axis.Normalized();
  float spin = Vector3::Dot(body->angularVelocity(), axis);
  float push = kUprightSpring * (tilt - kUprightFrom) - kUprightDamping * spin;
  body->AddTorque(axis * push, ForceMode::Acceleration);
}

CarController::Demand CarController::Decide(float gas, float brake, float handbrake) const {
  Demand d;
  float mass = body_->mass();
  float brakeForce = std::max(brakeTorque, 0.f) * kBrakePerTorque;
  if (gas > 0.f) {
    if (speed_ < -kStandstill) {
      d.brake = gas * brakeForce;  // rolling backwards: the gas pedal stops the car first
    } else if (speedKmh() < maxSpeed) {
      d.drive = gas * DriveForceAt(speed_);
    }
  }
  if (brake > 0.f) {
    if (speed_ > kStandstill) {
      d.brake = std::max(d.brake, brake * brakeForce);
      d.drive = 0.f;
    } else if (gas <= 0.f) {
      float back = Clamp01(1.f + speed_ / kReverseTopSpeed);
      d.drive = -brake * DriveForceAt(0.f) * kReversePull * back;
    }
  }
  if (d.drive == 0.f && d.brake == 0.f)
    d.hold = mass * (inputEnabled ? kCoastDeceleration : kRollDeceleration);
  // Pushed past the maximum speed (a nitro boost does): the limiter holds the car back.
  if (speedKmh() > maxSpeed) {
    d.drive = std::min(d.drive, 0.f);
    float over = speed_ - maxSpeed / 3.6f;
    d.hold = std::max(d.hold, mass * (kLimiterDeceleration + kLimiterDeceleration * over));
  }
  d.handbrake = handbrake * kHandbrakeForce;
  return d;
}

void CarController::ApplyToWheels(const Demand& d, float handbrake) {
  RigidBody* body = body_.get();
  const bool driven[4] = {driveType != DriveType::RearWheels, driveType != DriveType::RearWheels,
                          driveType != DriveType::FrontWheels, driveType != DriveType::FrontWheels};
  const float drivenCount = driveType == DriveType::AllWheels ? 4.f : 2.f;
  reversing_ = d.drive < 0.f;
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const engine::WheelState& state = body->wheelState(i);
    engine::WheelControl c;
    c.steeringAngle = front ? steeringAngle_ : 0.f;
    c.grip = front ? 1.f : 1.f - (1.f - kHandbrakeGrip) * handbrake;
    if (driven[i] && !(handbrake > 0.5f && !front)) {
      // Traction control: never more pull than the tyre can put down.
      float limit = kTraction * tyreGrip * c.grip * state.suspensionForce;
      c.engineForce = Clamp(d.drive / drivenCount, -limit, limit);
    }
    float share = front ? kFrontBrakeShare * 0.5f : (1.f - kFrontBrakeShare) * 0.5f;
    c.brakeForce = d.brake * share + d.hold * 0.25f + (front ? 0.f : d.handbrake * 0.5f);
    body->SetWheelControl(i, c);
  }
}

void CarController::ApplyAerodynamics() {
  RigidBody* body = body_.get();
  Vector3 v = body->velocity();
  body->AddForce(-v * (v.Magnitude() * kDrag), ForceMode::Force);
  if (groundedWheels() > 0)
    body->AddForce(-transform().up() * (downforce_ * speed_ * speed_), ForceMode::Force);
}

// ---- every frame ----

void CarController::OnFrame() {
  // The wheel objects are only seen: headless, they stay where they were built.
  if (engine::Engine::Current().drawsFrames()) PlaceWheelObjects();
}

void CarController::PlaceWheelObjects() {
  RigidBody* body = body_.get();
  if (!wheelsReady_ || !body || body->wheelCount() != 4) return;
  for (int i = 0; i < 4; ++i) {
    const engine::WheelState& s = body->wheelState(i);
    if (!wheels[i] || s.center == Vector3::Zero()) continue;  // not stepped yet
    wheels[i]->transform().SetPositionAndRotation(
        s.center, s.rotation * wheelBaseRotation_[static_cast<std::size_t>(i)]);
  }
}

}  // namespace vehicle
