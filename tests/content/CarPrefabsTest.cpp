// The content check for the car resources: each has what the race and the garage rely on.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChassisMotion.h"
#include "support/HeadlessWorld.h"

namespace content {
namespace {

using engine::SceneObject;

class CarResource : public ::testing::TestWithParam<int> {};

TEST_P(CarResource, HasThePartsTheGameUses) {
  testing_support::HeadlessWorld w;
  RegisterAll(w.engine);
  std::string id = std::to_string(GetParam());
  const engine::Prefab* prefab = engine::Resources::Load("Cars/" + id);
  ASSERT_TRUE(prefab);
  SceneObject* car = SceneObject::Clone(*prefab);
  EXPECT_EQ(car->name(), id + "(Clone)");
  EXPECT_TRUE(car->GetComponent<engine::RigidBody>());
  auto* box = car->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(box);
  EXPECT_FALSE(box->isTrigger()) << "a solid box sets off the waypoints";
  auto* controller = car->GetComponent<vehicle::CarController>();
  ASSERT_TRUE(controller);
  ASSERT_TRUE(controller->chassis);
  EXPECT_EQ(controller->chassis->name(), "Chassis");
  EXPECT_TRUE(controller->chassis->GetComponent<vehicle::ChassisMotion>());
  // The garage shows the chassis on its own: the body and the wheels are all in it.
  EXPECT_GE(controller->chassis->GetComponentsInChildren<engine::MeshRenderer>().size(), 7u);
  for (const auto& wheel : controller->wheels) {
    ASSERT_TRUE(wheel);
    EXPECT_EQ(&wheel->transform().parent()->sceneObject(), controller->chassis.get());
  }
  engine::Transform* nos = car->transform().Find("NOS");
  ASSERT_TRUE(nos);
  EXPECT_FALSE(nos->sceneObject().activeSelf()) << "the flame is off until a boost";
  EXPECT_TRUE(nos->sceneObject().GetComponent<engine::MeshRenderer>());
}

INSTANTIATE_TEST_SUITE_P(Cars, CarResource, ::testing::Range(0, 10));

TEST(CarResource, TargetMarkersAreBlueForThePlayerAndRedForOpponents) {
  testing_support::HeadlessWorld w;
  RegisterAll(w.engine);
  auto colourOf = [](const char* path) {
    SceneObject* marker = SceneObject::Clone(*engine::Resources::Load(path));
    return marker->GetComponent<engine::MeshRenderer>()->material->color;
  };
  engine::Color blue = colourOf("Misc/BlueTarget"), red = colourOf("Misc/RedTarget");
  EXPECT_GT(blue.b, blue.r);
  EXPECT_GT(red.r, red.b);
}

}  // namespace
}  // namespace content
