#pragma once
// A reference car built the way the game's car resources are: a root with RigidBody, a box
// collider and CarController, a child "Chassis" with ChassisMotion, and four wheel objects.
// Its origin is on the ground between the wheels; +Z is forward.

#include <string>

#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChassisMotion.h"

namespace testing_support {

inline constexpr float kCarMass = 1500.f;

// Builds a car under `root` (a prefab builder: the objects are created together afterwards).
inline void BuildTestCar(engine::SceneObject& root) {
  using engine::SceneObject;
  using engine::Vector3;
  auto* body = root.AddComponent<engine::RigidBody>();
  body->SetMass(kCarMass);
  body->SetCenterOfMass({0.f, 0.35f, 0.f});
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetCenter({0.f, 0.8f, 0.f});
  box->SetSize({1.8f, 0.9f, 4.2f});
  box->SetFriction(0.3f);
  SceneObject* chassis = SceneObject::Create("Chassis", &root);
  chassis->AddComponent<vehicle::ChassisMotion>();
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  const Vector3 places[4] = {
      {-0.8f, 0.34f, 1.3f}, {0.8f, 0.34f, 1.3f}, {-0.8f, 0.34f, -1.3f}, {0.8f, 0.34f, -1.3f}};
  for (int i = 0; i < 4; ++i) SceneObject::Create(names[i], &root)->transform().SetLocalPosition(places[i]);
  root.AddComponent<vehicle::CarController>();
}

// A car cloned from the template and placed, as the game spawns one.
inline engine::SceneObject* SpawnTestCar(engine::Vector3 position, float yawDegrees = 0.f,
                                         const std::string& name = "Car") {
  engine::Prefab prefab{name, BuildTestCar};
  engine::SceneObject* car = engine::SceneObject::Clone(prefab);
  car->transform().SetPositionAndRotation(position, engine::Quaternion::Euler(0.f, yawDegrees, 0.f));
  return car;
}

// The settings the game gives a car of one catalog rating (0..20) for every value, as the
// player's car gets them.
inline void ApplyRating(vehicle::CarController& car, float rating) {
  car.baseSteeringAngle = rating / 10.f * 70.f;
  car.brakeTorque = rating / 10.f * 8000.f;
  car.maxSpeed = rating / 10.f * 500.f;
  car.engineTorque = rating / 10.f * 10000.f;
  car.RebuildTorqueCurve();
}

}  // namespace testing_support
