/*
 * Keeps one game collider present in the Bullet world as a piece of a body, a static body or a
 * ghost. Changes to it only set flags and mark the structure dirty;
 * BulletPhysics::ResolveStructure later calls Place, which detaches the collider, rebuilds its
 * shape if asked and inserts it again. A plain move skips that path: FollowTransform shifts the
 * existing object, and only a change of scale goes back to Place. Bullet's objects hold raw
 * pointers to the shape and to this collider, so they must leave the world before either goes
 * away.
 */
#include "platform/backends/bullet/BulletCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/bullet/BulletBody.h"
#include "platform/backends/bullet/BulletConvert.h"
#include "platform/backends/bullet/BulletPhysics.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/SphereCollider.h"

namespace engine::bullet {
namespace {

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Vector3 CenterOf(const Collider& c) {
  switch (c.kind()) {
    case Collider::Kind::Box:
      return static_cast<const BoxCollider&>(c).center();
    case Collider::Kind::Sphere:
      return static_cast<const SphereCollider&>(c).center();
    case Collider::Kind::Mesh:
      break;
  }
  return Vector3::Zero();
}

}  // namespace

BulletCollider::BulletCollider(BulletPhysics& physics, Collider& component, std::uint64_t serial)
    : physics_(physics), component_(component), serial_(serial) {
  RememberRevision();
  physics.MarkStructureDirty();
}

// Detach needs the world and the owner body, so it runs before the physics drops the collider from
// its list.
BulletCollider::~BulletCollider() {
  Detach();
  physics_.Forget(*this);
}

void BulletCollider::Changed() {
  needsShape_ = true;
  physics_.MarkStructureDirty();
}

// Unlike Changed, this keeps the built shape and only asks for a new placement.
void BulletCollider::Replace() {
  needsPlacing_ = true;
  physics_.MarkStructureDirty();
}

// Each filter shuts out the opposite role instead of demanding its own, so a collider of neither
// role would meet both.
bool BulletCollider::MetBy(RayFilter filter) const {
  if (owner_) return true;
  switch (filter) {
    case RayFilter::Everything:
      break;
    case RayFilter::Ground:
      return component_.role() != Collider::Role::Barrier;
    case RayFilter::Obstacles:
      return component_.role() != Collider::Role::Ground;
  }
  return true;
}

bool MetBy(const btCollisionObject& object, RayFilter filter) {
  // The index check also guards the cast below: a body's user pointer refers to a BulletBody, not
  // a BulletCollider.
  if (filter == RayFilter::Everything || object.getUserIndex() != static_cast<int>(Owner::Collider))
    return true;
  return static_cast<const BulletCollider*>(object.getUserPointer())->MetBy(filter);
}

// A mirrored object has negative scale, but shape sizes must be positive.
Vector3 BulletCollider::ShapeScale() const {
  return Abs(component_.transform().lossyScale());
}

btTransform BulletCollider::WorldFrame() const {
  const Transform& t = component_.transform();
  Quaternion rot = t.rotation();
  // The centre takes the signed scale, unlike the shape: centre x 1 under scale x -2 lies at -2,
  // while the shape is built with 2.
  Vector3 center = rot * Vector3::Scale(CenterOf(component_), t.lossyScale());
  return MakeTransform(t.position() + center, rot);
}

void BulletCollider::BuildShape() {
  // Cleared even if the build fails, so a mesh without triangles is reported once, not on each
  // later placement.
  needsShape_ = false;
  shape_.reset();
  meshShape_.reset();
  builtScale_ = ShapeScale();
  Vector3 s = builtScale_;
  switch (component_.kind()) {
    case Collider::Kind::Box: {
      Vector3 half = Vector3::Scale(static_cast<const BoxCollider&>(component_).size(), s) * 0.5f;
      // A flat box keeps a little thickness: size 0 on an axis gives a half extent of 0.001.
      half = {std::max(half.x, 1e-3f), std::max(half.y, 1e-3f), std::max(half.z, 1e-3f)};
      shape_ = std::make_shared<btBoxShape>(ToBt(half));
      break;
    }
    case Collider::Kind::Sphere: {
      // A sphere has a single radius, so the largest axis decides: radius 0.5 under scale (1, 2,
      // 1) gives 1.
      float r = static_cast<const SphereCollider&>(component_).radius() * std::max({s.x, s.y, s.z});
      shape_ = std::make_shared<btSphereShape>(std::max(r, 1e-3f));
      break;
    }
    case Collider::Kind::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(component_).mesh();
      meshShape_ = MeshShape::For(mesh, s);
      if (!meshShape_) {
        Log::Error("MeshCollider on " + component_.sceneObject().name() + " has no triangles");
        return;
      }
      // This pointer shares ownership of the whole MeshShape while pointing at the Bullet shape
      // inside it.
      shape_ = std::shared_ptr<btCollisionShape>(meshShape_, meshShape_->shape.get());
      break;
    }
  }
}

void BulletCollider::Detach() {
  switch (placement_) {
    case Placement::Part:
      if (owner_) owner_->RemovePart(*this);
      break;
    case Placement::Static:
      physics_.world().removeRigidBody(staticBody_.get());
      staticBody_.reset();
      physics_.SceneryChanged();
      break;
    case Placement::Ghost:
      physics_.world().removeCollisionObject(ghost_.get());
      ghost_.reset();
      occupants_.clear();
      break;
    case Placement::None:
      break;
  }
  placement_ = Placement::None;
  owner_ = nullptr;
}

// Skips RemovePart because BulletPhysics::Forget clears the body's part list itself, and marks the
// structure dirty so that needsPlacing_ is acted on.
void BulletCollider::LoseOwner() {
  if (placement_ == Placement::Ghost) {
    physics_.world().removeCollisionObject(ghost_.get());
    ghost_.reset();
    occupants_.clear();
  }
  placement_ = Placement::None;
  owner_ = nullptr;
  needsPlacing_ = true;
}

void BulletCollider::Place(BulletBody* owner) {
  // Must come before BuildShape, which releases the shape the old Bullet object still points to.
  Detach();
  if (needsShape_) BuildShape();
  needsPlacing_ = false;
  RememberRevision();
  if (!shape_) return;
  owner_ = owner;
  if (component_.isTrigger()) {
    ghost_ = std::make_unique<btPairCachingGhostObject>();
    ghost_->setCollisionShape(shape_.get());
    ghost_->setCollisionFlags(ghost_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    ghost_->setUserPointer(this);
    ghost_->setUserIndex(static_cast<int>(Owner::Collider));
    // Keeps the ghost active, so StepWorld goes on refreshing the bounds of a trigger that rides
    // on a body.
    ghost_->forceActivationState(DISABLE_DEACTIVATION);
    if (owner) {
      local_ = owner->LocalFrameOf(*this);
      ghost_->setWorldTransform(owner->body().getWorldTransform() * local_);
    } else {
      ghost_->setWorldTransform(WorldFrame());
    }
    // A trigger on a body also pairs with scenery; a free one needs bodies only, since
    // CollectOccupants ignores scenery for it.
    int mask = owner ? (kGroupBody | kGroupStatic) : kGroupBody;
    physics_.world().addCollisionObject(ghost_.get(), kGroupTrigger, mask);
    placement_ = Placement::Ghost;
    return;
  }
  if (owner) {
    if (component_.kind() == Collider::Kind::Mesh) {
      // The collider stays unplaced, so each later structure pass tries it again; the flag keeps
      // the message to one.
      if (!reportedMeshOnBody_)
        Log::Error("MeshCollider on " + component_.sceneObject().name() +
                   " is under a RigidBody; triangle meshes are static scenery only, so it is left out");
      reportedMeshOnBody_ = true;
      owner_ = nullptr;
      return;
    }
    owner->AddPart(*this);
    placement_ = Placement::Part;
    return;
  }
  // Zero mass makes the body static in Bullet.
  btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape_.get());
  info.m_friction = component_.friction();
  info.m_restitution = component_.bounciness();
  staticBody_ = std::make_unique<btRigidBody>(info);
  staticBody_->setWorldTransform(WorldFrame());
  staticBody_->setUserPointer(this);
  staticBody_->setUserIndex(static_cast<int>(Owner::Collider));
  // A body sliding along a mesh (a car along a wall) meets the mesh's surface, not the edges
  // between its triangles (BulletPhysics' contact hook mends those contacts).
  if (meshShape_)
    staticBody_->setCollisionFlags(staticBody_->getCollisionFlags() |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  // The mask takes out the static group, so scenery never pairs with scenery.
  physics_.world().addRigidBody(staticBody_.get(), kGroupStatic, btBroadphaseProxy::AllFilter ^ kGroupStatic);
  placement_ = Placement::Static;
  physics_.SceneryChanged();
}

bool BulletCollider::transformMoved() const {
  return component_.transform().revision() != revision_;
}

void BulletCollider::RememberRevision() {
  revision_ = component_.transform().revision();
}

void BulletCollider::FollowTransform() {
  RememberRevision();
  // Return before moving anything: Place will set both shape and frame. Absolute scales are
  // compared, so flipping a sign alone needs no rebuild.
  if (!(ShapeScale() == builtScale_)) {
    needsShape_ = true;
    physics_.MarkStructureDirty();
    return;
  }
  switch (placement_) {
    case Placement::Static:
      staticBody_->setWorldTransform(WorldFrame());
      // The world does not refresh the bounds of resting scenery or free triggers each step, so a
      // move must do it here or the broadphase would keep the old place.
      physics_.world().updateSingleAabb(staticBody_.get());
      physics_.SceneryChanged();
      break;
    case Placement::Ghost:
      if (owner_) {
        local_ = owner_->LocalFrameOf(*this);
        ghost_->setWorldTransform(owner_->body().getWorldTransform() * local_);
      } else {
        ghost_->setWorldTransform(WorldFrame());
      }
      physics_.world().updateSingleAabb(ghost_.get());
      break;
    case Placement::Part:
      if (owner_) owner_->UpdatePartFrame(*this);
      break;
    case Placement::None:
      break;
  }
}

// Uses the stored local_ instead of the transforms, so the trigger sits exactly on the simulated
// pose; its bounds catch up in the next step's updateAabbs.
void BulletCollider::FollowOwner() {
  if (placement_ == Placement::Ghost && owner_)
    ghost_->setWorldTransform(owner_->body().getWorldTransform() * local_);
}

}  // namespace engine::bullet
