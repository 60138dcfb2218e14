// Bodies, colliders, pushes, ray casts and trigger entries on the Bullet back end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "support/PhysicsTestWorld.h"

using engine::BoxCollider;
using engine::ForceMode;
using engine::Physics;
using engine::Quaternion;
using engine::RigidBody;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vector3;

namespace {

using PhysicsWorld = testing_support::PhysicsTestWorld;

SceneObject* StaticBox(const std::string& name, Vector3 position, Vector3 size) {
  SceneObject* o = SceneObject::Create(name);
  o->transform().SetPosition(position);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

RigidBody* DynamicBox(const std::string& name, Vector3 position, float mass, Vector3 size = {1, 1, 1}) {
  SceneObject* o = SceneObject::Create(name);
  o->transform().SetPosition(position);
  auto* body = o->AddComponent<RigidBody>();
  body->SetMass(mass);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return body;
}

// Records every trigger entry its object hears of.
class EntryLog : public engine::Component {
 public:
  std::vector<std::string> entries;  // "name/tag" of the other collider's object

 protected:
  void OnTriggerEntered(const engine::Collider& other) override {
    entries.push_back(other.sceneObject().name() + "/" + other.sceneObject().tag());
  }
};

struct PushCase {
  const char* name;
  float mass;
  Vector3 push;
  ForceMode mode;
  bool bodySpace;
  int steps;
  Vector3 expectedVelocity;
};

class PushTest : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushTest, ChangesVelocityAsItsModeSays) {
  PhysicsWorld w;
  const PushCase& c = GetParam();
  RigidBody* body = DynamicBox("Body", {0, 10, 0}, c.mass);
  body->SetUseGravity(false);
  // Turned so that its forward axis is world +X: body-space pushes must come out sideways.
  body->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  w.Steps(1);
  for (int i = 0; i < c.steps; ++i) {
    if (c.bodySpace) {
      body->AddRelativeForce(c.push, c.mode);
    } else {
      body->AddForce(c.push, c.mode);
    }
    w.Steps(1);
  }
  Vector3 v = body->velocity();
  float tolerance = 0.01f * c.expectedVelocity.Magnitude();
  EXPECT_NEAR(v.x, c.expectedVelocity.x, tolerance);
  EXPECT_NEAR(v.y, c.expectedVelocity.y, tolerance);
  EXPECT_NEAR(v.z, c.expectedVelocity.z, tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PushTest,
    ::testing::Values(
        // The nitro push: 100 forward per step for one second on a car's mass.
        PushCase{"BodyImpulseOnCar", 1500.f, {0, 0, 100}, ForceMode::Impulse, true, 50, {100.f / 30.f, 0, 0}},
        PushCase{"AccelerationLight", 1.f, {0, 0, 40}, ForceMode::Acceleration, true, 1, {0.8f, 0, 0}},
        PushCase{"AccelerationCar", 1500.f, {0, 0, 40}, ForceMode::Acceleration, true, 1, {0.8f, 0, 0}},
        PushCase{"AccelerationHeavy", 20000.f, {0, 0, 40}, ForceMode::Acceleration, false, 1, {0, 0, 0.8f}},
        PushCase{"ForceOverASecond", 2.f, {0, 4, 0}, ForceMode::Force, false, 50, {0, 2.f, 0}},
        PushCase{"VelocityChange", 700.f, {3, 0, 0}, ForceMode::VelocityChange, false, 1, {3, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsBody, FallsOntoStaticSceneryAndComesToRest) {
  PhysicsWorld w;
  StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  RigidBody* box = DynamicBox("Box", {0, 3, 0}, 10.f);
  w.Steps(150);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(box->velocity().Magnitude(), 0.05f);
}

TEST(PhysicsBody, LandsOnATriangleMesh) {
  PhysicsWorld w;
  auto mesh = std::make_shared<engine::MeshData>();
  for (Vector3 p : {Vector3{-10, 0, -10}, Vector3{10, 0, -10}, Vector3{10, 0, 10}, Vector3{-10, 0, 10}}) {
    engine::Vertex v;
    v.position = p;
    mesh->vertices.push_back(v);
  }
  mesh->indices = {0, 2, 1, 0, 3, 2};
  SceneObject* ground = SceneObject::Create("Track");
  ground->transform().SetPosition({0, 1, 0});
  ground->AddComponent<engine::MeshCollider>()->SetMesh(mesh);
  RigidBody* ball = SceneObject::Create("Ball")->AddComponent<RigidBody>();
  ball->transform().SetPosition({2, 4, 2});
  ball->sceneObject().AddComponent<SphereCollider>()->SetRadius(0.5f);
  w.Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.03f);
}

TEST(PhysicsBody, MovingItsTransformTeleportsIt) {
  PhysicsWorld w;
  RigidBody* body = DynamicBox("Body", {0, 0, 0}, 1.f);
  body->SetUseGravity(false);
  body->SetVelocity({1, 0, 0});
  w.Steps(10);
  EXPECT_NEAR(body->transform().position().x, 0.2f, 1e-4f);
  body->transform().SetPosition({50, 5, -3});
  w.Steps(1);
  Vector3 p = body->transform().position();
  EXPECT_NEAR(p.x, 50.02f, 1e-4f);
  EXPECT_NEAR(p.y, 5.f, 1e-4f);
  EXPECT_NEAR(p.z, -3.f, 1e-4f);
  // Moving the parent of a static collider moves the collider: a ray finds it at its new place.
  SceneObject* holder = SceneObject::Create("Holder");
  SceneObject* wall = StaticBox("Wall", {0, 0, 0}, {1, 1, 1});
  wall->transform().SetParent(&holder->transform());
  holder->transform().SetPosition({0, 0, 10});
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, &hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST(PhysicsBody, ChildCollidersBelongToTheBodyAbove) {
  PhysicsWorld w;
  SceneObject* car = SceneObject::Create("Car");
  car->transform().SetPosition({0, 5, 0});
  auto* body = car->AddComponent<RigidBody>();
  body->SetUseGravity(false);
  SceneObject* nose = SceneObject::Create("Nose", car);
  nose->transform().SetLocalPosition({0, 0, 2});
  nose->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
  EXPECT_EQ(nose->GetComponent<BoxCollider>()->attachedRigidBody(), body);

  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 10}, {0, 0, -1}, 20.f, &hit));
  EXPECT_EQ(hit.rigidBody, body);
  EXPECT_EQ(hit.collider, nose->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, 1.f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 5, 10}, {0, 0, -1}, 20.f, &hit, body));

  // The body carries its child: after a push the child collider is found further on.
  body->SetVelocity({0, 0, -5});
  w.Steps(50);
  ASSERT_TRUE(Physics::Raycast({0, 5, 10}, {0, 0, -1}, 20.f, &hit));
  EXPECT_NEAR(hit.distance, 12.5f, 0.01f);
  EXPECT_NEAR(nose->transform().position().z, -3.f, 0.01f);
}

TEST(PhysicsBody, AColliderMovedUnderABodyJoinsItAndLeavesItWhenMovedOut) {
  PhysicsWorld w;
  RigidBody* body = DynamicBox("Body", {0, 0, 0}, 1.f);
  body->SetUseGravity(false);
  SceneObject* plate = StaticBox("Plate", {0, 0, 3}, {1, 1, 1});
  plate->transform().SetParent(&body->transform());
  body->SetVelocity({5, 0, 0});
  w.Steps(50);
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 0, 10}, {0, 0, -1}, 20.f, &hit));
  EXPECT_EQ(hit.rigidBody, body) << "the plate travelled with the body";
  EXPECT_EQ(&hit.collider->sceneObject(), plate);
  plate->transform().SetParent(nullptr);
  w.Steps(50);
  ASSERT_TRUE(Physics::Raycast({5, 0, 10}, {0, 0, -1}, 20.f, &hit));
  EXPECT_EQ(hit.rigidBody, nullptr) << "left behind as scenery";
  EXPECT_NEAR(body->transform().position().x, 10.f, 1e-3f);
}

TEST(PhysicsRaycast, SeesTriggersOnlyWhenAskedAndMissesWhatIsNotThere) {
  PhysicsWorld w;
  SceneObject* gate = StaticBox("Gate", {0, 0, 5}, {4, 4, 1});
  gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
  StaticBox("Wall", {0, 0, 10}, {4, 4, 1});
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 50.f, &hit));
  EXPECT_EQ(&hit.collider->sceneObject(), SceneObject::Find("Wall"));
  EXPECT_EQ(hit.rigidBody, nullptr);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.f, &hit, nullptr, true));
  EXPECT_EQ(&hit.collider->sceneObject(), gate);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 9.f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, 50.f));
}

// Ground, a barrier and a solid box one behind the other along +z, rays from in front of a car
// (the feelers' way: past the car, to the scenery near it) and from nowhere in particular.
TEST(PhysicsRaycast, EachFilterMeetsOnlyTheRolesItAsksFor) {
  PhysicsWorld w;
  StaticBox("Ground", {0, 0, 5}, {4, 4, 1})
      ->GetComponent<BoxCollider>()
      ->SetRole(engine::Collider::Role::Ground);
  StaticBox("Barrier", {0, 0, 10}, {4, 4, 1})
      ->GetComponent<BoxCollider>()
      ->SetRole(engine::Collider::Role::Barrier);
  StaticBox("Solid", {0, 0, 15}, {4, 4, 1});
  RigidBody* car = DynamicBox("Car", {0, 0, -2}, 1.f);
  car->SetUseGravity(false);
  struct Case {
    engine::RayFilter filter;
    const char* first;  // seen from the car
    const char* past;   // past the first: what the ray from the car meets beyond it
  } cases[] = {{engine::RayFilter::Everything, "Ground", "Barrier"},
               {engine::RayFilter::Ground, "Ground", "Solid"},
               {engine::RayFilter::Obstacles, "Barrier", "Solid"}};
  for (const Case& c : cases)
    for (const RigidBody* ignore :
         {static_cast<const RigidBody*>(car), static_cast<const RigidBody*>(nullptr)}) {
      engine::RaycastHit hit;
      const Vector3 from = ignore ? Vector3{0, 0, -1} : Vector3{0, 0, 0};
      ASSERT_TRUE(Physics::Raycast(from, {0, 0, 1}, 50.f, &hit, ignore, false, c.filter));
      EXPECT_EQ(hit.collider->sceneObject().name(), c.first) << static_cast<int>(c.filter);
      ASSERT_TRUE(
          Physics::Raycast(hit.point + Vector3{0, 0, 1.1f}, {0, 0, 1}, 50.f, &hit, ignore, false, c.filter));
      EXPECT_EQ(hit.collider->sceneObject().name(), c.past) << static_cast<int>(c.filter);
    }
  // A role changed later counts at once, for the scenery gathered near the car too.
  SceneObject::Find("Ground")->GetComponent<BoxCollider>()->SetRole(engine::Collider::Role::Barrier);
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -1}, {0, 0, 1}, 50.f, &hit, car, false, engine::RayFilter::Obstacles));
  EXPECT_EQ(hit.collider->sceneObject().name(), "Ground");
  EXPECT_TRUE(Physics::Raycast({0, 0, -1}, {0, 0, 1}, 50.f, &hit, car, false, engine::RayFilter::Ground));
  EXPECT_EQ(hit.collider->sceneObject().name(), "Solid");
}

TEST(PhysicsCollider, SwitchedOffItStopsNothingAndBackOnItHoldsAgain) {
  PhysicsWorld w;
  SceneObject* floor = StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  RigidBody* box = DynamicBox("Box", {0, 0.5f, 0}, 1.f);
  w.Steps(20);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  floor->SetActive(false);
  w.Steps(20);
  EXPECT_LT(box->transform().position().y, 0.f);
  // A lower floor, switched on later, catches it.
  SceneObject* lower = StaticBox("Lower", {0, -20.5f, 0}, {20, 1, 20});
  lower->SetActive(false);
  lower->SetActive(true);
  w.Steps(200);
  EXPECT_NEAR(box->transform().position().y, -19.5f, 0.05f);
}

// A body driven through a trigger gate and back.
class TriggerTest : public ::testing::Test {
 protected:
  TriggerTest() {
    gate = StaticBox("Waypoint 3", {0, 0, 10}, {6, 4, 1});
    gate->SetTag("waypoint");
    gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    gateLog = gate->AddComponent<EntryLog>();
    car = DynamicBox("Car", {0, 0, 0}, 1500.f, {2, 1, 4});
    car->SetUseGravity(false);
    car->sceneObject().SetTag("Player");
    // A second collider on a child: the car still counts as one entrant.
    SceneObject* bumper = SceneObject::Create("Bumper", &car->sceneObject());
    bumper->transform().SetLocalPosition({0, 0, 2.2f});
    bumper->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 0.4f});
    carLog = car->sceneObject().AddComponent<EntryLog>();
  }

  PhysicsWorld w;
  SceneObject* gate;
  EntryLog* gateLog;
  RigidBody* car;
  EntryLog* carLog;
};

TEST_F(TriggerTest, ReportsOneEntryToBothSidesPerPassage) {
  car->SetVelocity({0, 0, 10});
  w.Steps(200);  // 40 m: through the gate and well past it
  // The gate hears of the collider that touched it first, the bumper on the car's nose; the car
  // hears of it too, since the bumper is part of the car's body.
  ASSERT_EQ(gateLog->entries.size(), 1u);
  EXPECT_EQ(gateLog->entries[0], "Bumper/Untagged");
  ASSERT_EQ(carLog->entries.size(), 1u);
  EXPECT_EQ(carLog->entries[0], "Waypoint 3/waypoint");
  // Coming back through it is a new entry; the solid box passes through untouched.
  car->SetVelocity({0, 0, -10});
  w.Steps(200);
  EXPECT_EQ(gateLog->entries.size(), 2u);
  EXPECT_EQ(carLog->entries.size(), 2u);
  EXPECT_NEAR(car->velocity().z, -10.f, 1e-3f);
}

TEST_F(TriggerTest, StandingInsideIsOneEntryAndATeleportOutAndBackIsAnother) {
  car->transform().SetPosition({0, 0, 10});
  w.Steps(30);
  EXPECT_EQ(carLog->entries.size(), 1u);
  car->transform().SetPosition({0, 0, 40});
  w.Steps(5);
  car->transform().SetPosition({0, 0, 10});
  w.Steps(5);
  EXPECT_EQ(carLog->entries.size(), 2u);
  EXPECT_EQ(gateLog->entries.size(), 2u);
}

// The step leaves a still trigger's bounds alone; moving its object, or a parent of it, moves
// them: a gate moved onto a car standing still, and then its parent moved away and back.
TEST_F(TriggerTest, AGateMovedOntoAStandingCarIsEntered) {
  car->transform().SetPosition({0, 0, -30});
  w.Steps(30);
  EXPECT_TRUE(carLog->entries.empty());
  gate->transform().SetPosition({0, 0, -30});
  w.Steps(5);
  EXPECT_EQ(carLog->entries.size(), 1u);
  SceneObject* post = SceneObject::Create("Post");
  gate->transform().SetParent(&post->transform(), true);
  post->transform().SetPosition({0, 0, 50});
  w.Steps(5);
  post->transform().SetPosition({0, 0, 0});
  w.Steps(5);
  EXPECT_EQ(carLog->entries.size(), 2u);
  EXPECT_EQ(gateLog->entries.size(), 2u);
}

// Switches its own object off when it enters a trigger, as a finished car might.
class SwitchOffOnEntry : public engine::Component {
 protected:
  void OnTriggerEntered(const engine::Collider&) override { sceneObject().SetActive(false); }
};

TEST_F(TriggerTest, AHandlerMaySwitchTheOtherSideOff) {
  gate->AddComponent<SwitchOffOnEntry>();
  car->SetVelocity({0, 0, 10});
  w.Steps(100);
  EXPECT_EQ(gateLog->entries.size(), 1u);
  EXPECT_FALSE(gate->activeSelf());
  EXPECT_EQ(carLog->entries.size(), 1u);
  gate->SetActive(true);  // the car is long past it: no new entry
  w.Steps(20);
  EXPECT_EQ(carLog->entries.size(), 1u);
}

TEST(PhysicsTrigger, OnABodyItMeetsScenery) {
  PhysicsWorld w;
  StaticBox("Pillar", {0, 0, 6}, {1, 4, 1})->SetTag("pillar");
  RigidBody* body = DynamicBox("Ship", {0, 0, 0}, 1.f, {0.2f, 0.2f, 0.2f});
  body->SetUseGravity(false);
  SceneObject* sensor = SceneObject::Create("Sensor", &body->sceneObject());
  auto* box = sensor->AddComponent<BoxCollider>();
  box->SetSize({2, 2, 2});
  box->SetIsTrigger(true);
  auto* log = body->sceneObject().AddComponent<EntryLog>();
  body->SetVelocity({0, 0, 5});
  w.Steps(40);  // 4 m: the sensor's front is still short of the pillar
  EXPECT_TRUE(log->entries.empty());
  w.Steps(20);
  ASSERT_EQ(log->entries.size(), 1u);
  EXPECT_EQ(log->entries[0], "Pillar/pillar");
}

std::vector<Vector3> RunPile() {
  PhysicsWorld w;
  StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
  std::vector<RigidBody*> boxes;
  for (int i = 0; i < 12; ++i)
    boxes.push_back(DynamicBox("Box",
                               {0.3f * static_cast<float>(i % 3), 1.f + 1.1f * static_cast<float>(i),
                                0.2f * static_cast<float>(i % 2)},
                               5.f));
  w.Steps(300);
  std::vector<Vector3> out;
  for (RigidBody* b : boxes) out.push_back(b->transform().position());
  return out;
}

TEST(PhysicsDeterminism, TheSameSceneGivesTheSamePositions) {
  std::vector<Vector3> a = RunPile();
  std::vector<Vector3> b = RunPile();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

}  // namespace
