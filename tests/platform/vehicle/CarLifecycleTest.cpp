// Cars through the lives the game gives them: copied, switched off and on, left behind by a
// scene load, and taken apart by the garage.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/Scenes.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChassisMotion.h"
#include "support/PhysicsTestWorld.h"
#include "support/TestCar.h"
#include "support/TestCircuit.h"

using engine::SceneObject;
using engine::Vector3;
using testing_support::SpawnTestCar;
using vehicle::CarController;

namespace {

// Clones a car that has already run for half a second, so the copy is made from a car in use
// rather than a fresh one. Its chassis and wheels must hang from the copy's own transform, and
// driving it must not move the original.
TEST(CarLifecycle, ACopiedCarDrivesOnItsOwn) {
  testing_support::PhysicsTestWorld w;
  testing_support::BuildStrip(400.f);
  SceneObject* original = SpawnTestCar({-5.f, 0.05f, 0.f});
  w.Seconds(0.5f);
  SceneObject* copy = SceneObject::Clone(*original);
  // Moved before the next step runs: 10 m to the side of the original, so the two cars don't touch
  // when the copy drives off along z.
  copy->transform().SetPosition({5.f, 0.05f, 0.f});
  auto* copied = copy->GetComponent<CarController>();
  ASSERT_NE(copied->chassis.get(), nullptr);
  EXPECT_EQ(copied->chassis->transform().parent(), &copy->transform())
      << "its own chassis, not the original's";
  EXPECT_EQ(copied->wheels[CarController::RearRight]->transform().parent(), &copy->transform());
  EXPECT_TRUE(copied->chassisMotion()->isEnabled());
  // Only the copy gets gas, so an original that moved would show that the two still share
  // something.
  copied->gasInput = 1.f;
  w.Seconds(3.f);
  EXPECT_GT(copy->transform().position().z, 10.f);
  EXPECT_NEAR(original->transform().position().z, 0.f, 0.05f) << "the original stays put";
  EXPECT_EQ(copied->groundedWheels(), 4);
}

TEST(CarLifecycle, SwitchedOffAndOnItKeepsItsWheelsAndSpeed) {
  testing_support::PhysicsTestWorld w;
  testing_support::BuildStrip(600.f);
  SceneObject* object = SpawnTestCar({0.f, 0.05f, 0.f});
  auto* car = object->GetComponent<CarController>();
  car->gasInput = 1.f;
  w.Seconds(3.f);
  float before = car->speed();
  object->SetActive(false);
  w.Seconds(1.f);
  object->SetActive(true);
  // One step only: the gas is still held at 1, and a longer run could lift the speed past the 0.5
  // tolerance by itself.
  w.Steps(1);
  EXPECT_NEAR(car->speed(), before, 0.5f);
  w.Seconds(2.f);
  EXPECT_EQ(car->groundedWheels(), 4);
  EXPECT_GT(car->speed(), before);
}

TEST(CarLifecycle, ASceneLoadTakesTheCarsAndTheTrackAway) {
  testing_support::PhysicsTestWorld w;
  auto build = [] {
    testing_support::CircuitOptions options;
    options.gates = 2;
    testing_support::TestCircuit circuit(options);
    for (int i = 0; i < 3; ++i) SpawnTestCar(circuit.StartPosition(i))->AddComponent<vehicle::AIDriver>();
  };
  w.engine.scenes().Register(0, "Track0", build);
  w.engine.scenes().Register(1, "Empty", [] {});
  // The second round loads the same scene over itself: 3 cars, not 6, shows that the first round's
  // went with the old scene.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(w.engine.LoadScene("Track0"));
    w.Seconds(4.f);
    EXPECT_EQ(SceneObject::FindAll<CarController>().size(), 3u);
  }
  engine::Scenes::Load("Empty");  // from inside the frame loop, as the game does
  w.Steps(1);
  EXPECT_TRUE(SceneObject::FindAll<CarController>().empty());
  // The ray starts at y = 5 and reaches down to y = -15.
  EXPECT_FALSE(engine::Physics::Raycast({75.f, 5.f, 45.f}, {0.f, -1.f, 0.f}, 20.f)) << "no ground left";
  w.Seconds(1.f);
}

TEST(CarLifecycle, TheGarageKeepsOnlyTheChassis) {
  testing_support::PhysicsTestWorld w;
  SceneObject* holder = SceneObject::Create("CarsParent");
  engine::Prefab prefab{"3", testing_support::BuildTestCar};
  SceneObject* clone = SceneObject::Clone(prefab, holder);
  SceneObject* chassis = clone->GetComponent<CarController>()->chassis.get();
  ASSERT_NE(chassis, nullptr);
  // Must come before the clone is destroyed, since the chassis would otherwise go with its parent.
  chassis->transform().SetParent(&holder->transform());
  chassis->SetName("3");
  chassis->DestroyComponent(chassis->GetComponent<vehicle::ChassisMotion>());
  SceneObject::Destroy(clone);
  w.Seconds(1.f);
  // The holder had two children after the move, the clone and the chassis; one left means the
  // clone is gone.
  EXPECT_EQ(holder->transform().childCount(), 1);
  EXPECT_EQ(holder->transform().Find("3"), &chassis->transform());
  EXPECT_EQ(chassis->GetComponent<vehicle::ChassisMotion>(), nullptr);
}

}  // namespace
