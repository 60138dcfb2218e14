// The chase camera behind a car, and the chassis leaning under it.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/render/Camera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/ChassisMotion.h"
#include "support/PhysicsTestWorld.h"
#include "support/TestCar.h"
#include "support/TestCircuit.h"

using engine::SceneObject;
using engine::Vector3;
using testing_support::SpawnTestCar;
using vehicle::CarController;
using vehicle::ChaseCamera;
using vehicle::ChassisMotion;

namespace {

struct CameraScene {
  CameraScene() {
    testing_support::BuildStrip(600.f);
    car = SpawnTestCar({0.f, 0.05f, 0.f});
    camera = SceneObject::Create("ChaseCamera")->AddComponent<ChaseCamera>();
    w.Seconds(1.f);
  }
  // Where the camera is, seen from the car: behind its rear (flat), above its roof. The test
  // car's box reaches 2.1 m behind its origin and 1.25 m up.
  static constexpr float kRear = 2.1f, kRoof = 1.25f;
  float Behind() const {
    Vector3 d = car->transform().position() - camera->transform().position();
    Vector3 flatForward{car->transform().forward().x, 0.f, car->transform().forward().z};
    return Vector3::Dot(Vector3{d.x, 0.f, d.z}, flatForward.Normalized()) - kRear;
  }
  float Sideways() const {
    Vector3 d = camera->transform().position() - car->transform().position();
    return Vector3::Dot(d, car->transform().right());
  }
  float Above() const { return camera->transform().position().y - car->transform().position().y - kRoof; }

  testing_support::PhysicsTestWorld w;
  SceneObject* car = nullptr;
  ChaseCamera* camera = nullptr;
};

TEST(ChaseCamera, SettlesAtItsDistanceBehindTheRearAndHeightAboveTheRoof) {
  CameraScene s;
  s.camera->target = s.car;
  s.camera->distance = 5.f;
  s.camera->height = 3.f;
  s.w.Frames(1);
  EXPECT_NEAR(s.Behind(), 5.f, 0.01f) << "a new target: straight into place";
  EXPECT_NEAR(s.Above(), 3.f, 0.01f);
  // Looking just ahead of the car, over it.
  Vector3 toLook = (s.camera->LookPoint(*s.car) - s.camera->transform().position()).Normalized();
  EXPECT_GT(Vector3::Dot(toLook, s.camera->transform().forward()), 0.999f);
  Vector3 toCar = (s.car->transform().position() - s.camera->transform().position()).Normalized();
  EXPECT_GT(Vector3::Dot(toCar, s.camera->transform().forward()), 0.9f) << "the car in view";

  // The car turned round and put up on a ledge: the camera swings and rises after it smoothly.
  s.car->transform().SetPositionAndRotation({0.f, 2.05f, 40.f}, engine::Quaternion::Euler(0, 90, 0));
  testing_support::BuildStrip(600.f)->transform().SetPosition({0.f, 1.5f, 280.f});  // top at y = 2
  s.w.Frames(1);
  EXPECT_GT(std::fabs(s.Sideways()), 0.5f) << "not yet behind";
  s.w.Seconds(4.f);
  EXPECT_NEAR(s.Behind(), 5.f, 0.05f);
  EXPECT_NEAR(s.Sideways(), 0.f, 0.05f);
  EXPECT_NEAR(s.Above(), 3.f, 0.05f);
}

TEST(ChaseCamera, StaysOutOfTheCarAtAShortDistance) {
  CameraScene s;
  s.camera->target = s.car;
  s.camera->distance = 1.6f;
  s.camera->height = 0.9f;
  s.w.Frames(1);
  Vector3 local = s.car->transform().InverseTransformPoint(s.camera->transform().position());
  EXPECT_NEAR(local.z, -CameraScene::kRear - 1.6f, 0.01f);
  EXPECT_NEAR(local.y, CameraScene::kRoof + 0.9f, 0.01f);
}

// The view keeps its width across on every screen shape and its height follows, up to a limit;
// the renderer's camera on the same object gets it.
TEST(ChaseCamera, FieldOfViewKeepsTheWidthAcrossOnEveryScreenShape) {
  CameraScene s;
  auto* view = s.camera->sceneObject().AddComponent<engine::Camera>();
  view->fieldOfView = 55.f;
  s.camera->target = s.car;
  s.w.Frames(1);
  EXPECT_EQ(view->fieldOfView, 55.f) << "no width asked for: the camera's own";
  s.camera->horizontalFieldOfView = 108.f;
  s.camera->maxFieldOfView = 80.f;
  struct Case {
    int w, h;
    float vertical;
  } cases[] = {{1280, 720, 75.5f}, {800, 480, 79.1f}, {2400, 1080, 63.5f}, {1024, 768, 80.f}};
  for (const Case& c : cases) {
    s.w.engine.SetScreenSize(c.w, c.h);
    s.w.Frames(1);
    EXPECT_NEAR(view->fieldOfView, c.vertical, 0.1f) << c.w << "x" << c.h;
  }
}

TEST(ChassisMotion, LeansBackAccelerating_ForwardBraking_OutwardTurning) {
  CameraScene s;
  s.w.DrawFrames();
  auto* car = s.car->GetComponent<CarController>();
  ChassisMotion* lean = car->chassisMotion();
  ASSERT_NE(lean, nullptr);
  testing_support::ApplyRating(*car, 12.f);
  car->gasInput = 1.f;
  s.w.Seconds(1.f);
  EXPECT_LT(lean->pitch(), -1.f) << "nose up";
  car->gasInput = 0.f;
  car->brakeInput = 1.f;
  s.w.Seconds(0.6f);
  EXPECT_GT(lean->pitch(), 1.f) << "nose down";
  car->brakeInput = 0.f;
  car->gasInput = 0.4f;
  car->steeringInput = 1.f;
  s.w.Seconds(1.5f);
  EXPECT_GT(lean->roll(), 1.f) << "a right turn rolls the body to the left";
  EXPECT_LE(std::fabs(lean->roll()), lean->maxRoll);
  // Only the chassis leans: the car's body stays level.
  EXPECT_GT(s.car->transform().up().y, 0.99f);
  EXPECT_LT(car->chassis->transform().up().y, 0.999f);
}

}  // namespace
