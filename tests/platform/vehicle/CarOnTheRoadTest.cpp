// A car's box meets the road only where it could touch it: while its wheels carry it, the box's
// contacts with the road are left out. A car that lands, rolls over or bottoms out is still held
// up by its box, and never sinks into the road.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/MeshData.h"
#include "platform/vehicle/CarController.h"
#include "support/PhysicsTestWorld.h"
#include "support/TestCar.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A flat road of 2 m quads at y = 0, ground scenery as a track's road is.
void BuildRoad() {
  auto mesh = std::make_shared<engine::MeshData>();
  const int n = 20;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      engine::Vertex v;
      v.position = {-20.f + 2.f * static_cast<float>(x), 0.f, -20.f + 2.f * static_cast<float>(z)};
      mesh->vertices.push_back(v);
    }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const auto i = static_cast<std::uint32_t>(z * (n + 1) + x), row = static_cast<std::uint32_t>(n + 1);
      mesh->indices.insert(mesh->indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  auto* road = SceneObject::Create("Road")->AddComponent<engine::MeshCollider>();
  road->SetMesh(mesh);
  road->SetRole(engine::Collider::Role::Ground);
}

// The lowest corner of the car's box (as the test car builds it), in the world.
float LowestCorner(const SceneObject& car) {
  float lowest = 1e9f;
  for (float x : {-0.9f, 0.9f})
    for (float y : {0.35f, 1.25f})
      for (float z : {-2.1f, 2.1f}) lowest = std::min(lowest, car.transform().TransformPoint({x, y, z}).y);
  return lowest;
}

struct Drop {
  const char* name;
  float height;    // of the car's origin above the road
  Vector3 turned;  // degrees
  float fall;      // m/s down, given once it is placed
};

class CarOnTheRoad : public testing::TestWithParam<Drop> {};

TEST_P(CarOnTheRoad, IsHeldUpByItsWheelsOrItsBoxNeverInTheRoad) {
  testing_support::PhysicsTestWorld w;
  BuildRoad();
  const Drop& d = GetParam();
  SceneObject* car = testing_support::SpawnTestCar({0.f, d.height, 0.f});
  car->transform().SetEulerAngles(d.turned);
  w.Steps(1);
  car->GetComponent<engine::RigidBody>()->SetVelocity({0.f, -d.fall, 0.f});
  float lowest = 1e9f;
  for (int i = 0; i < 200; ++i) {
    w.Steps(1);
    lowest = std::min(lowest, LowestCorner(*car));
  }
  // Bullet lets a box a few centimetres into what it lands on for a step or two, no more.
  EXPECT_GT(lowest, -0.1f) << "the box went into the road";
  EXPECT_GT(LowestCorner(*car), -0.03f);
  EXPECT_LT(car->GetComponent<engine::RigidBody>()->velocity().Magnitude(), 0.5f) << "still moving";
  // Landed on its roof or its side, it is eased back onto its wheels (CarController::KeepUpright).
  EXPECT_EQ(car->GetComponent<vehicle::CarController>()->groundedWheels(), 4);
}

INSTANTIATE_TEST_SUITE_P(Drops, CarOnTheRoad,
                         testing::Values(Drop{"Upright", 2.f, {0, 0, 0}, 0.f},
                                         // Hard enough for the springs to give way: the box takes it.
                                         Drop{"UprightBottomingOut", 0.3f, {0, 0, 0}, 12.f},
                                         Drop{"UpsideDown", 1.5f, {0, 0, 180}, 0.f},
                                         Drop{"OnItsSide", 1.5f, {0, 0, 90}, 0.f},
                                         Drop{"NoseFirst", 2.5f, {50, 0, 0}, 0.f}),
                         [](const testing::TestParamInfo<Drop>& info) { return info.param.name; });

}  // namespace
