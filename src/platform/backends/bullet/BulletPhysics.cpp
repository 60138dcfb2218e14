#include "platform/backends/bullet/BulletPhysics.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>

#include "platform/backends/bullet/BulletBody.h"
#include "platform/backends/bullet/BulletCollider.h"
#include "platform/backends/bullet/BulletConvert.h"
#include "platform/backends/bullet/ExactRay.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/RigidBody.h"

namespace engine::bullet {

// A trigger entry found after a step, delivered once the simulation is no longer being read.
struct BulletPhysics::Entry {
  Ref<Collider> trigger;
  Ref<Collider> other;
};

namespace {

bool IsMesh(const btCollisionObjectWrapper* w) {
  return w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
}

bool IsBarrier(const btCollisionObjectWrapper* w) {
  const btCollisionObject* object = w->getCollisionObject();
  if (object->getUserIndex() != static_cast<int>(Owner::Collider)) return false;
  return static_cast<const BulletCollider*>(object->getUserPointer())->component().role() ==
         Collider::Role::Barrier;
}

// A wall meets a body with the face of its triangle, never with an edge or a corner: the track's
// walls come in pieces, and a car sliding from one piece to the next met the next one's open end
// edge on, which threw it back (from 120 km/h to 35 in a step, or round). The normal is the
// face's, turned towards the body; `meshIsB` says which side of the contact the wall is.
void FaceNormal(btManifoldPoint& point, const btCollisionObjectWrapper* wall,
                const btCollisionObjectWrapper* body, bool meshIsB) {
  if (wall->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE) return;
  const auto* triangle = static_cast<const btTriangleShape*>(wall->getCollisionShape());
  btVector3 normal;
  triangle->calcNormal(normal);
  normal = wall->getWorldTransform().getBasis() * normal;
  const btVector3 corner = wall->getWorldTransform() * triangle->m_vertices1[0];
  if (normal.dot(body->getWorldTransform().getOrigin() - corner) < 0) normal = -normal;
  point.m_normalWorldOnB = meshIsB ? normal : -normal;
}

// A contact with a triangle of a mesh takes the triangle's face normal where the triangle meets
// its neighbour along a flat or inward fold: without it a car sliding along a wall of 2 m quads
// caught on each seam (thrown up and round at 140 km/h, or stopped from 90 km/h at 15 degrees).
// A wall's contacts always take the face's normal (FaceNormal).
bool AdjustMeshContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                       const btCollisionObjectWrapper* b, int partB, int indexB) {
  const bool meshIsB = IsMesh(b);
  if (!meshIsB && !IsMesh(a)) return true;
  const btCollisionObjectWrapper* mesh = meshIsB ? b : a;
  const btCollisionObjectWrapper* other = meshIsB ? a : b;
  if (IsBarrier(mesh))
    FaceNormal(point, mesh, other, meshIsB);
  else
    btAdjustInternalEdgeContacts(point, mesh, other, meshIsB ? partB : partA, meshIsB ? indexB : indexA);
  return true;
}

// The solid ground scenery (a track's road) a car's box would meet in a pair, or null.
const BulletCollider* GroundOf(const btCollisionObject* object) {
  if (object->getUserIndex() != static_cast<int>(Owner::Collider) || !object->hasContactResponse())
    return nullptr;
  const auto* c = static_cast<const BulletCollider*>(object->getUserPointer());
  return !c->owner() && c->component().role() == Collider::Role::Ground ? c : nullptr;
}

bool CarriedBody(const btCollisionObject* object) {
  return object->getUserIndex() == static_cast<int>(Owner::Body) &&
         static_cast<const BulletBody*>(object->getUserPointer())->carriedByWheels();
}

// A car carried by its wheels clear of the road (BulletBody::UpdateCarried) has no contacts with
// it: the pair's narrowphase is left out and what it kept from earlier steps forgotten.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if ((CarriedBody(a) && GroundOf(b)) || (CarriedBody(b) && GroundOf(a))) {
    static thread_local btManifoldArray manifolds;
    if (!pair.m_algorithm) return;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The world, with the bounds of static triggers (a track's checkpoints and pick-ups) left as they
// are between steps: they move only when their object is moved, and BulletCollider refreshes them
// then. Bullet refreshes every awake object's bounds every step, and a trigger never sleeps.
class StepWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      if (object->isActive() && !StaticTrigger(*object)) updateSingleAabb(object);
    }
  }

 private:
  static bool StaticTrigger(const btCollisionObject& object) {
    return object.getInternalType() == btCollisionObject::CO_GHOST_OBJECT &&
           object.getUserIndex() == static_cast<int>(Owner::Collider) &&
           !static_cast<const BulletCollider*>(object.getUserPointer())->owner();
  }
};

}  // namespace

BulletPhysics::BulletPhysics()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<StepWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      ghostCallback_(std::make_unique<btGhostPairCallback>()),
      emptyShape_(std::make_unique<btEmptyShape>()) {
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
  world_->setGravity(ToBt(gravity_));
  // Scenery does not move by itself; its bounds are refreshed when its object is moved.
  world_->setForceUpdateAllAabbs(false);
  gContactAddedCallback = AdjustMeshContact;
  dispatcher_->setNearCallback(NearCallback);
}

BulletPhysics::~BulletPhysics() = default;

std::unique_ptr<BodyLink> BulletPhysics::AddBody(RigidBody& body) {
  // Bodies and colliders draw serials from one counter, so a serial can serve as an occupant key
  // for either kind without clashing.
  auto link = std::make_unique<BulletBody>(*this, body, nextSerial_++);
  bodies_.push_back(link.get());
  return link;
}

std::unique_ptr<ColliderLink> BulletPhysics::AddCollider(Collider& collider) {
  auto link = std::make_unique<BulletCollider>(*this, collider, nextSerial_++);
  colliders_.push_back(link.get());
  return link;
}

void BulletPhysics::Forget(BulletBody& body) {
  std::erase(bodies_, &body);
  // Colliders may outlive their body: they drop the pointer now, and the dirty flag gets them
  // placed anew at the next Sync.
  for (BulletCollider* c : colliders_)
    if (c->owner() == &body) c->LoseOwner();
  body.ForgetParts();
  structureDirty_ = true;
}

void BulletPhysics::Forget(BulletCollider& collider) {
  std::erase(colliders_, &collider);
}

void BulletPhysics::SetGravity(Vector3 gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
}

// ---- keeping up with the scene ----

void BulletPhysics::Sync() {
  // Ray casts come often within one step (every AI driver casts a few); only look at the
  // transforms when something has moved since the last look.
  if (Transform::changeCount() != seenChanges_) {
    // Comes before ResolveStructure because following a move can itself mark the structure dirty,
    // as a new scale does.
    FollowTransforms();
    seenChanges_ = Transform::changeCount();
  }
  ResolveStructure();
}

void BulletPhysics::FollowTransforms() {
  // Bodies go first: a trigger on a body is positioned from the body's pose in Bullet, which must
  // already be the new one.
  for (BulletBody* b : bodies_)
    if (b->transformMoved()) b->Teleport();
  for (BulletCollider* c : colliders_)
    if (c->transformMoved()) {
      c->FollowTransform();
      if (OwnerFor(*c) != c->owner()) c->Replace();  // moved under another body, or out from one
    }
}

BulletBody* BulletPhysics::OwnerFor(const BulletCollider& collider) const {
  // The search starts at the collider's own object and stops at the nearest RigidBody. If that one
  // has no link the answer is none, even when a body further up has one.
  for (Transform* t = &collider.component().transform(); t; t = t->parent())
    if (auto* body = t->sceneObject().GetComponent<RigidBody>())
      return body->link() ? static_cast<BulletBody*>(body->link()) : nullptr;
  return nullptr;
}

void BulletPhysics::ResolveStructure() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  for (BulletCollider* c : colliders_) {
    BulletBody* want = OwnerFor(*c);
    // A collider without a placement is tried again whenever the structure is dirty, for instance
    // a mesh that was under a body and has since moved out.
    if (!c->needsPlacing() && c->placement() != BulletCollider::Placement::None && want == c->owner())
      continue;
    c->Place(want);
  }
  // Rebuilding waits until the colliders are placed, so a body that gained five parts builds its
  // compound once.
  for (BulletBody* b : bodies_)
    if (b->needsShape()) b->RebuildShape();
}

// ---- the step ----

void BulletPhysics::FixedStep(float seconds) {
  Sync();
  for (BulletBody* b : bodies_) {
    b->PushWheelControls(seconds);
    b->UpdateCarried(seconds);
  }
  world_->stepSimulation(seconds, 0, seconds);
  WriteBack();
  FindBarrierContacts();
  std::vector<Entry> entries;
  CollectTriggerEntries(entries);
  Dispatch(entries);
}

void BulletPhysics::WriteBack() {
  const Engine* engine = Engine::TryCurrent();
  const bool poseWheels = !engine || engine->drawsFrames();
  for (BulletBody* b : bodies_) b->WriteBack(poseWheels);
  for (BulletCollider* c : colliders_) c->FollowOwner();
  // Our own writes are not moves by the game.
  for (BulletBody* b : bodies_) b->RememberRevision();
  for (BulletCollider* c : colliders_) c->RememberRevision();
  // Counts the writes above as seen, so the next Sync skips the walk over transforms unless
  // something moves in between.
  seenChanges_ = Transform::changeCount();
}

// Each car's touches of barrier scenery in this step, for the vehicle's wall rules: the contact
// points at or inside the surface and their normals from the wall towards the car.
void BulletPhysics::FindBarrierContacts() {
  for (BulletBody* b : bodies_)
    if (b->isVehicle()) b->component().backendBarrierContact() = BarrierContact{};
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* objects[2] = {manifold->getBody0(), manifold->getBody1()};
    for (int side = 0; side < 2; ++side) {
      const btCollisionObject* car = objects[side];
      const btCollisionObject* wall = objects[1 - side];
      if (car->getUserIndex() != static_cast<int>(Owner::Body) ||
          wall->getUserIndex() != static_cast<int>(Owner::Collider))
        continue;
      auto* body = static_cast<BulletBody*>(car->getUserPointer());
      auto* scenery = static_cast<BulletCollider*>(wall->getUserPointer());
      if (!body->isVehicle() || scenery->owner() || scenery->component().role() != Collider::Role::Barrier)
        continue;
      BarrierContact& contact = body->component().backendBarrierContact();
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        if (point.getDistance() > 0.f && point.getAppliedImpulse() <= 0.f) continue;  // not pushing
        // Bullet's normal points from the second object towards the first.
        Vector3 normal = FromBt(point.m_normalWorldOnB);
        contact.normal += side == 0 ? normal : -normal;
        ++contact.points;
      }
    }
  }
}

// ---- triggers ----

void BulletPhysics::CollectOccupants(BulletCollider& trigger,
                                     std::vector<std::pair<std::uint64_t, Collider*>>& out) {
  btPairCachingGhostObject* ghost = trigger.ghost();
  btManifoldArray manifolds;
  btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    // The ghost's cache knows just which bounds overlap; the contact algorithm sits on the world's
    // pair for the same two proxies.
    btBroadphasePair* pair = world_->getPairCache()->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
    if (!pair || !pair->m_algorithm) continue;
    manifolds.resize(0);
    pair->m_algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
      const btPersistentManifold* manifold = manifolds[m];
      bool ghostFirst = manifold->getBody0() == ghost;
      const btCollisionObject* other = ghostFirst ? manifold->getBody1() : manifold->getBody0();
      // -2 means no touching point found yet. -1 cannot serve, since Bullet uses it for a contact
      // without a child index, which PartAt answers with the first part.
      int part = -2;
      for (int p = 0; p < manifold->getNumContacts() && part == -2; ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        // Manifolds also hold points that are merely near; a distance of 0 or less is a touch.
        if (point.getDistance() <= 0.f) part = ghostFirst ? point.m_index1 : point.m_index0;
      }
      if (part == -2) continue;
      if (other->getUserIndex() == static_cast<int>(Owner::Body)) {
        auto* body = static_cast<BulletBody*>(other->getUserPointer());
        if (body == trigger.owner()) continue;
        // Keyed by the body, so a body touching with three colliders counts as one occupant.
        if (BulletCollider* c = body->PartAt(part)) out.emplace_back(body->serial(), &c->component());
      } else if (other->getUserIndex() == static_cast<int>(Owner::Collider)) {
        auto* scenery = static_cast<BulletCollider*>(other->getUserPointer());
        if (!trigger.owner()) continue;  // scenery meeting scenery is not an entry
        out.emplace_back(scenery->serial(), &scenery->component());
      }
    }
  }
}

void BulletPhysics::CollectTriggerEntries(std::vector<Entry>& entries) {
  std::vector<std::pair<std::uint64_t, Collider*>> now;
  for (BulletCollider* c : colliders_) {
    if (c->placement() != BulletCollider::Placement::Ghost) continue;
    now.clear();
    CollectOccupants(*c, now);
    // Sorting by key lets unique drop repeats and binary_search work next step; being stable, it
    // keeps the first collider found for a key.
    std::stable_sort(now.begin(), now.end(), [](auto& a, auto& b) { return a.first < b.first; });
    now.erase(std::unique(now.begin(), now.end(), [](auto& a, auto& b) { return a.first == b.first; }),
              now.end());
    std::vector<std::uint64_t>& before = c->occupants();
    // With {3, 7} before and {3, 9} now, 9 alone is an entry. 7 is forgotten, so its return later
    // is an entry again.
    for (auto& [key, other] : now)
      if (!std::binary_search(before.begin(), before.end(), key)) entries.push_back({&c->component(), other});
    before.clear();
    for (auto& [key, other] : now) before.push_back(key);
  }
}

namespace {

// The components of the collider's object hear of the entry, and those of its body's object when
// the collider sits on a child of the body.
void Notify(Collider& receiver, const Collider& other) {
  if (!receiver.isEnabled()) return;
  SceneObject& object = receiver.sceneObject();
  object.world().DispatchTriggerEntered(object, other);
  RigidBody* body = receiver.attachedRigidBody();
  // The comparison keeps an object that holds both collider and body from hearing twice.
  if (body && &body->sceneObject() != &object && body->isEnabled())
    object.world().DispatchTriggerEntered(body->sceneObject(), other);
}

}  // namespace

void BulletPhysics::Dispatch(const std::vector<Entry>& entries) {
  // Handlers may switch objects off or move them; each call checks again that both are alive.
  for (const Entry& e : entries) {
    if (e.trigger && e.other) Notify(*e.trigger, *e.other);
    if (e.trigger && e.other) Notify(*e.other, *e.trigger);
  }
}

// ---- ray casts ----

namespace {

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (ignoreBody && object == ignoreBody) return false;
    if (!MetBy(*object, filter)) return false;
    if (!object->hasContactResponse()) {
      if (!hitTriggers) return false;
      if (ignore && object->getUserIndex() == static_cast<int>(Owner::Collider) &&
          static_cast<const BulletCollider*>(object->getUserPointer())->owner() == ignore)
        return false;
    }
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    // Boxes are solved here, exactly, and meshes through their grids; Bullet is told to skip them.
    auto* self = const_cast<RayCallback*>(this);
    if (IsCompoundOfBoxes(*object)) {
      self->RecordCompoundHit(*object);
      return false;
    }
    const btCollisionObject* before = m_collisionObject;
    if (RecordExactBoxHit(*self, *object)) return true;
    if (m_collisionObject != before) self->part = -1;
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // A compound's child index arrives as the "triangle" of its shape info.
    part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  // A car's boxes are solved exactly too (Bullet's iterative cast at them was most of a feeler's
  // cost, and a grazing ray's hit came out tens of centimetres off).
  void RecordCompoundHit(const btCollisionObject& object) {
    btScalar fraction;
    btVector3 normal;
    const int child = ExactCompoundHit(object, m_rayFromWorld, m_rayToWorld, fraction, normal);
    if (child < 0 || fraction >= m_closestHitFraction) return;
    m_closestHitFraction = fraction;
    m_collisionObject = &object;
    m_hitNormalWorld = normal;
    m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, fraction);
    part = child;
  }
  const btCollisionObject* ignoreBody = nullptr;
  const BulletBody* ignore = nullptr;
  bool hitTriggers = false;
  RayFilter filter = RayFilter::Everything;
  int part = -1;
};

}  // namespace

bool BulletPhysics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
                            const RigidBody* ignore, bool hitTriggers, RayFilter filter) {
  Sync();
  // `direction` is taken to have length 1: the hit distance is the fraction times maxDistance, so
  // 0.25 of 10 gives 2.5.
  btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  RayCallback callback(from, to);
  callback.hitTriggers = hitTriggers;
  callback.filter = filter;
  if (ignore && ignore->link()) {
    callback.ignore = static_cast<const BulletBody*>(ignore->link());
    callback.ignoreBody = &callback.ignore->body();
  }
  // A ray cast from a body past itself (an AI driver's feeler) goes to the scenery near that
  // body; a ray that may stop at triggers, or comes from nowhere in particular, to the world.
  if (callback.ignore && !hitTriggers)
    const_cast<BulletBody*>(callback.ignore)->nearbyScenery().Cast(from, to, callback, filter);
  else
    world_->rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  if (!hit) return true;
  *hit = RaycastHit{};
  hit->point = FromBt(callback.m_hitPointWorld);
  hit->normal = FromBt(callback.m_hitNormalWorld.normalized());
  hit->distance = callback.m_closestHitFraction * maxDistance;
  const btCollisionObject* object = callback.m_collisionObject;
  if (object->getUserIndex() == static_cast<int>(Owner::Body)) {
    auto* body = static_cast<BulletBody*>(object->getUserPointer());
    hit->rigidBody = &body->component();
    if (BulletCollider* c = body->PartAt(callback.part)) hit->collider = &c->component();
  } else if (object->getUserIndex() == static_cast<int>(Owner::Collider)) {
    auto* c = static_cast<BulletCollider*>(object->getUserPointer());
    hit->collider = &c->component();
    // A trigger on a body reports that body too; static scenery leaves rigidBody empty.
    if (c->owner()) hit->rigidBody = &c->owner()->component();
  }
  return true;
}

}  // namespace engine::bullet
