// The content check for the car resources: each has what the race and the garage rely on.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/cars/CarBodies.h"
#include "data/GameData.h"
#include "data/ResourceNames.h"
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

INSTANTIATE_TEST_SUITE_P(Cars, CarResource, ::testing::Range(0, kCarModels));

// A car is one unit across the tree: its catalog record, its body and its resource. Every
// catalog car has the other two, and there is no body the catalog does not sell.
TEST(CarUnit, EveryCatalogCarHasABodyAndAResourceAndTheCountsAgree) {
  testing_support::HeadlessWorld w;
  RegisterAll(w.engine);
  CreateSurvivors();
  const auto& cars = game::GameData::instance->cars;
  EXPECT_EQ(cars.size(), static_cast<std::size_t>(kCarModels));
  for (const game::Car& car : cars) {
    EXPECT_NO_THROW(CarBodyFor(car.id)) << car.carName;
    EXPECT_TRUE(engine::Resources::Load(game::CarResourceName(car.id))) << car.carName;
  }
  EXPECT_TRUE(w.log.errors.empty()) << w.log.errors.front();
}

TEST(CarUnit, ACatalogCarWithoutAModelIsAnErrorWhenTheCatalogIsBuilt) {
  testing_support::HeadlessWorld w;
  RegisterAll(w.engine);
  game::GameData::runSettings().carModels = kCarModels - 1;  // as if the last body were missing
  CreateSurvivors();
  const game::Car& last = game::GameData::instance->cars.back();
  ASSERT_EQ(w.log.errors.size(), 1u);
  EXPECT_EQ(w.log.errors[0], "Catalog car " + std::to_string(last.id) + " (" + last.carName +
                                 ") has no car model Cars/" + std::to_string(last.id) +
                                 ": the content builds " + std::to_string(kCarModels - 1) +
                                 " models, so it can be neither shown nor raced");
}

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
