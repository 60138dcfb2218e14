// A car's wheels keep what they have gathered of the scenery around them for many steps; when
// the scenery changes under them, they see the change at once.

#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/physics/BoxCollider.h"
#include "platform/vehicle/CarController.h"
#include "support/PhysicsTestWorld.h"
#include "support/TestCar.h"

namespace {

using engine::SceneObject;

SceneObject* Slab(const char* name, float top) {
  SceneObject* o = SceneObject::Create(name);
  o->transform().SetPosition({0, top - 0.5f, 0});
  o->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  return o;
}

TEST(CarWheels, SeeTheGroundUnderThemGoComeAndMoveAway) {
  testing_support::PhysicsTestWorld w;
  SceneObject* ground = Slab("Ground", 0.f);
  SceneObject* car = testing_support::SpawnTestCar({0, 0.05f, 0});
  auto* controller = car->GetComponent<vehicle::CarController>();
  w.Seconds(1.f);
  ASSERT_EQ(controller->groundedWheels(), 4);
  float resting = car->transform().position().y;

  ground->SetActive(false);  // gone: the wheels find nothing, and the car falls
  SceneObject* lower = Slab("Lower", -3.f);
  w.Steps(5);
  EXPECT_EQ(controller->groundedWheels(), 0);
  w.Seconds(2.f);
  EXPECT_EQ(controller->groundedWheels(), 4);
  EXPECT_NEAR(car->transform().position().y, resting - 3.f, 0.05f);

  lower->transform().SetPosition({100, -3.5f, 0});  // moved away from under the car: it falls again
  w.Steps(15);
  EXPECT_EQ(controller->groundedWheels(), 0);
  EXPECT_LT(car->transform().position().y, resting - 3.2f);
}

TEST(CarWheels, StandOnGroundAndSolidScenery) {
  // Roles as a track's colliders have them: a barrier under the wheels is no ground to them (the
  // car's box still rests on it).
  using Role = engine::Collider::Role;
  for (auto [role, grounded] :
       {std::pair{Role::Ground, 4}, std::pair{Role::Solid, 4}, std::pair{Role::Barrier, 0}}) {
    testing_support::PhysicsTestWorld w;
    Slab("Ground", 0.f)->GetComponent<engine::BoxCollider>()->SetRole(role);
    auto* controller = testing_support::SpawnTestCar({0, 0.05f, 0})->GetComponent<vehicle::CarController>();
    w.Seconds(1.f);
    EXPECT_EQ(controller->groundedWheels(), grounded) << static_cast<int>(role);
  }
}

}  // namespace
