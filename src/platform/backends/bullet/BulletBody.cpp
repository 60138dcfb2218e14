#include "platform/backends/bullet/BulletBody.h"

#include <algorithm>

#include "platform/backends/bullet/BulletCollider.h"
#include "platform/backends/bullet/BulletConvert.h"
#include "platform/backends/bullet/BulletPhysics.h"
#include "platform/engine/core/GameTime.h"
#include "platform/engine/core/SceneObject.h"

namespace engine::bullet {

BulletBody::BulletBody(BulletPhysics& physics, RigidBody& component, std::uint64_t serial)
    : physics_(physics),
      component_(component),
      serial_(serial),
      centerOfMass_(component.centerOfMass()),
      nearby_(physics) {
  btRigidBody::btRigidBodyConstructionInfo info(component.mass(), nullptr, &physics.emptyShape());
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(static_cast<int>(Owner::Body));
  body_->setCenterOfMassTransform(FrameFromObject());
  ApplySettings();
  AddToWorld();
  BuildVehicle();
  RememberRevision();
  physics.MarkStructureDirty();  // adopt the colliders already on the object and below
}

BulletBody::~BulletBody() {
  if (vehicle_) physics_.world().removeAction(vehicle_.get());
  RemoveFromWorld();
  physics_.Forget(*this);
}

// ---- frames ----

btTransform BulletBody::FrameFromObject() const {
  const Transform& t = component_.transform();
  Quaternion rot = t.rotation();
  Vector3 com = rot * Vector3::Scale(centerOfMass_, t.lossyScale());
  return MakeTransform(t.position() + com, rot);
}

btTransform BulletBody::LocalFrameOf(const BulletCollider& collider) const {
  return FrameFromObject().inverse() * collider.WorldFrame();
}

// ---- motion ----

Vector3 BulletBody::velocity() const {
  return FromBt(body_->getLinearVelocity());
}

void BulletBody::SetVelocity(Vector3 v) {
  body_->setLinearVelocity(ToBt(v));
  body_->activate(true);
}

Vector3 BulletBody::angularVelocity() const {
  return FromBt(body_->getAngularVelocity()) * kRad2Deg;
}

void BulletBody::SetAngularVelocity(Vector3 degreesPerSecond) {
  body_->setAngularVelocity(ToBt(degreesPerSecond * kDeg2Rad));
  body_->activate(true);
}

void BulletBody::AddForce(Vector3 force, ForceMode mode) {
  btVector3 f = ToBt(force);
  float mass = component_.mass();
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(f * mass);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->applyCentralImpulse(f * mass);
      break;
  }
  body_->activate(true);
}

void BulletBody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  btVector3 f = ToBt(force);
  btVector3 rel = ToBt(worldPoint) - body_->getCenterOfMassPosition();
  float mass = component_.mass();
  switch (mode) {
    case ForceMode::Force:
      body_->applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      body_->applyForce(f * mass, rel);
      break;
    case ForceMode::Impulse:
      body_->applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      body_->applyImpulse(f * mass, rel);
      break;
  }
  body_->activate(true);
}

void BulletBody::AddTorque(Vector3 torque, ForceMode mode) {
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    // Angular pushes that ignore the inertia change the spin directly; an acceleration is the
    // change one physics step of it makes.
    case ForceMode::Acceleration:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * (kDeg2Rad * Clock::kStepSeconds));
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * kDeg2Rad);
      break;
  }
  body_->activate(true);
}

bool BulletBody::isSleeping() const {
  return body_->getActivationState() == ISLAND_SLEEPING;
}

void BulletBody::WakeUp() {
  body_->activate(true);
}

// ---- settings and shape ----

void BulletBody::SettingsChanged() {
  if (!(component_.centerOfMass() == centerOfMass_)) {
    needsShape_ = true;  // every part's frame moves with the centre of mass
    physics_.MarkStructureDirty();
  }
  ApplySettings();
}

void BulletBody::ApplySettings() {
  float mass = component_.mass();
  btVector3 inertia(0, 0, 0);
  if (!parts_.empty() && compound_) compound_->calculateLocalInertia(mass, inertia);
  body_->setMassProps(mass, inertia);
  body_->updateInertiaTensor();
  body_->setDamping(component_.linearDamping(), component_.angularDamping());
  if (component_.useGravity()) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(ToBt(physics_.gravity()));
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
  body_->forceActivationState(component_.sleepingAllowed() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  body_->setDeactivationTime(0.f);
  // A car allowed to sleep (a parked one) sleeps once it stands: resting on its springs it reads
  // about 0.2 m/s (one step of gravity, which the suspension takes back), so the bound on speed
  // sits above that and well below Bullet's 0.8 m/s, and the bound on turning at 6 degrees a second.
  if (!component_.wheels().empty()) body_->setSleepingThresholds(0.3f, 0.1f);
  if (!parts_.empty()) {
    body_->setFriction(parts_.front()->component().friction());
    body_->setRestitution(parts_.front()->component().bounciness());
  }
}

void BulletBody::AddPart(BulletCollider& collider) {
  parts_.push_back(&collider);
  needsShape_ = true;
}

void BulletBody::RemovePart(BulletCollider& collider) {
  auto it = std::find(parts_.begin(), parts_.end(), &collider);
  if (it == parts_.end()) return;
  parts_.erase(it);
  // The shape may be deleted right after this; the compound must not keep pointing at it.
  if (compound_ && collider.shape()) compound_->removeChildShape(collider.shape());
  needsShape_ = true;
}

BulletCollider* BulletBody::PartAt(int index) const {
  if (parts_.empty()) return nullptr;
  if (index >= 0 && index < static_cast<int>(parts_.size())) return parts_[static_cast<std::size_t>(index)];
  return parts_.front();
}

void BulletBody::RebuildShape() {
  needsShape_ = false;
  RemoveFromWorld();
  bool centerMoved = !(component_.centerOfMass() == centerOfMass_);
  centerOfMass_ = component_.centerOfMass();
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts_.size()));
  for (BulletCollider* part : parts_) {
    part->SetLocalFrame(LocalFrameOf(*part));
    compound->addChildShape(part->localFrame(), part->shape());
  }
  body_->setCollisionShape(parts_.empty() ? &physics_.emptyShape() : compound.get());
  if (!parts_.empty()) {
    btVector3 lo, hi;
    compound->getAabb(btTransform::getIdentity(), lo, hi);
    bottom_ = lo.y();
  }
  compound_ = std::move(compound);
  body_->setCenterOfMassTransform(FrameFromObject());
  ApplySettings();
  AddToWorld();
  // Wheel mounts are measured from the centre of mass.
  if (vehicle_ && centerMoved) BuildVehicle();
}

void BulletBody::UpdatePartFrame(BulletCollider& collider) {
  auto it = std::find(parts_.begin(), parts_.end(), &collider);
  if (it == parts_.end() || !compound_) return;
  btTransform local = LocalFrameOf(collider);
  const btTransform& old = collider.localFrame();
  if ((local.getOrigin() - old.getOrigin()).length2() < 1e-10f &&
      (local.getRotation() - old.getRotation()).length2() < 1e-10f)
    return;
  collider.SetLocalFrame(local);
  compound_->updateChildTransform(static_cast<int>(it - parts_.begin()), local, true);
  if (inWorld_) physics_.world().updateSingleAabb(body_.get());
}

void BulletBody::AddToWorld() {
  if (inWorld_) return;
  physics_.world().addRigidBody(body_.get(), kGroupBody, btBroadphaseProxy::AllFilter);
  // Adding resets the gravity of bodies that use the world's.
  if (!component_.useGravity()) body_->setGravity(btVector3(0, 0, 0));
  inWorld_ = true;
}

void BulletBody::RemoveFromWorld() {
  if (!inWorld_) return;
  physics_.world().removeRigidBody(body_.get());
  inWorld_ = false;
}

// ---- moving with the transform ----

bool BulletBody::transformMoved() const {
  return component_.transform().revision() != revision_;
}

void BulletBody::RememberRevision() {
  revision_ = component_.transform().revision();
}

void BulletBody::Teleport() {
  body_->setCenterOfMassTransform(FrameFromObject());
  if (vehicle_) {
    // A car put somewhere else (a reset, the grid) starts there at rest.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    vehicle_->resetSuspension();
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) vehicle_->updateWheelTransform(i, false);
  }
  body_->activate(true);
  if (inWorld_) physics_.world().updateSingleAabb(body_.get());
  RememberRevision();
}

void BulletBody::WriteBack(bool poseWheels) {
  if (!inWorld_) return;
  if (body_->isActive()) {
    const btTransform& t = body_->getWorldTransform();
    Transform& tr = component_.transform();
    Quaternion rot = FromBt(t.getRotation());
    Vector3 com = rot * Vector3::Scale(centerOfMass_, tr.lossyScale());
    tr.SetPositionAndRotation(FromBt(t.getOrigin()) - com, rot);
  }
  if (!vehicle_) return;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    btWheelInfo& info = vehicle_->getWheelInfo(i);
    WheelState& s = component_.backendWheelState(i);
    s.grounded = info.m_raycastInfo.m_isInContact;  // read before the transform update clears it
    s.contactPoint = FromBt(info.m_raycastInfo.m_contactPointWS);
    s.contactNormal = FromBt(info.m_raycastInfo.m_contactNormalWS);
    s.suspensionLength = info.m_raycastInfo.m_suspensionLength;
    s.suspensionForce = s.grounded ? info.m_wheelsSuspensionForce : 0.f;
    s.skid = info.m_skidInfo;
    s.spinAngle = info.m_rotation * kRad2Deg;
    if (poseWheels) WheelPose(info, s);
  }
}

// Where a wheel is after the step, for its visible object: the chassis' frame turned by the
// steering about the chassis' up axis and by the roll about its axle, as Bullet's own wheel
// transform makes it, and the wheel's centre down the suspension. Bullet works the whole
// transform out at the start of every step anyway; working it out here once more, with
// matrices, was a tenth of the step.
void BulletBody::WheelPose(const btWheelInfo& info, WheelState& s) const {
  const btTransform& chassis = body_->getCenterOfMassTransform();
  const btVector3 hardPoint = chassis(info.m_chassisConnectionPointCS);
  const btVector3 down = chassis.getBasis() * info.m_wheelDirectionCS;
  s.center = FromBt(hardPoint + down * info.m_raycastInfo.m_suspensionLength);
  // The axle points along -x (see BuildVehicle) and Bullet turns the wheel by -m_rotation about
  // it: m_rotation about x.
  Quaternion steer = Quaternion::AngleAxis(info.m_steering * kRad2Deg, Vector3::Up());
  Quaternion roll = Quaternion::AngleAxis(info.m_rotation * kRad2Deg, Vector3::Right());
  s.rotation = FromBt(chassis.getRotation()) * steer * roll;
}

// ---- the vehicle ----

namespace {

// How far the box's bottom must stand above the road under every wheel, after this step's fall
// and turn, for the box's contacts with the road to be left out: the road's rises between and
// beyond the wheels (a crest, a kerb, the foot of a slope under the nose) stay well inside it.
constexpr btScalar kClearance = 0.12f;
// The car upright and the road under each wheel square to it within about 18 degrees.
constexpr btScalar kUpright = 0.95f;
// The farthest a point of the box is from the centre of mass, for how far a turn moves it.
constexpr btScalar kReach = 2.5f;

}  // namespace

// A car's box meets the road only when the car is tipped, airborne or lands, or bottoms out; while
// all four wheels stand on road square to the car with the box well above each contact, the
// box's narrowphase against the road finds nothing and is left out (BulletPhysics' near callback).
void BulletBody::UpdateCarried(float seconds) {
  carried_ = false;
  if (!vehicle_ || parts_.empty() || !body_->isActive()) return;
  const btTransform& t = body_->getCenterOfMassTransform();
  const btVector3 up = t.getBasis().getColumn(1);
  if (up.y() < kUpright) return;
  // What this step may bring the box down by: its fall and the swing of its farthest corner.
  const btScalar fall = btMax(btScalar(0), -body_->getLinearVelocity().dot(up)) * seconds;
  const btVector3 spin = body_->getAngularVelocity();
  const btScalar swing = (spin - up * spin.dot(up)).length() * kReach * seconds;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const btWheelInfo::RaycastInfo& ray = vehicle_->getWheelInfo(i).m_raycastInfo;
    if (!ray.m_isInContact || ray.m_contactNormalWS.dot(up) < kUpright) return;
    const btScalar above = bottom_ - t.invXform(ray.m_contactPointWS).y();
    if (above - fall - swing < kClearance) return;
  }
  carried_ = true;
}

void BulletBody::WheelsChanged() {
  BuildVehicle();
}

void BulletBody::BuildVehicle() {
  if (vehicle_) {
    physics_.world().removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
  }
  const std::vector<WheelSettings>& wheels = component_.wheels();
  if (wheels.empty()) return;
  raycaster_ = std::make_unique<WheelRaycaster>(nearby_, *body_);
  btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<CarVehicle>(tuning, body_.get(), raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward, as our transforms
  for (const WheelSettings& w : wheels) {
    tuning.m_suspensionStiffness = w.stiffness;
    tuning.m_suspensionCompression = w.dampingCompression;
    tuning.m_suspensionDamping = w.dampingRelaxation;
    tuning.m_maxSuspensionTravelCm = w.maxTravel * 100.f;
    tuning.m_frictionSlip = w.frictionSlip;
    tuning.m_maxSuspensionForce = w.maxSuspensionForce;
    // With this axle the wheel's own axes match the body's when it points straight ahead.
    btWheelInfo& info =
        vehicle_->addWheel(ToBt(w.mountPoint - centerOfMass_), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           w.restLength, w.radius, tuning, w.mountPoint.z > 0.f);
    info.m_rollInfluence = w.rollInfluence;
  }
  vehicle_->resetSuspension();
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) vehicle_->updateWheelTransform(i, false);
  physics_.world().addAction(vehicle_.get());
}

void BulletBody::PushWheelControls(float seconds) {
  if (!vehicle_) return;
  const std::vector<WheelSettings>& wheels = component_.wheels();
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const WheelControl& c = component_.wheelControl(i);
    vehicle_->setSteeringValue(c.steeringAngle * kDeg2Rad, i);
    vehicle_->applyEngineForce(c.engineForce, i);
    // Bullet's brake is the largest rolling impulse one step may take away.
    vehicle_->setBrake(c.brakeForce > 0.f ? c.brakeForce * seconds : 0.f, i);
    vehicle_->getWheelInfo(i).m_frictionSlip = wheels[static_cast<std::size_t>(i)].frictionSlip * c.grip;
  }
}

}  // namespace engine::bullet
