// Walls that let a racer keep racing: a car that meets a track's wall at a glancing angle keeps
// most of its speed and slides along it, and no touch, square on or at a wall's end, throws the
// car backwards or turns it round.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/render/MeshData.h"
#include "platform/vehicle/CarController.h"
#include "support/PhysicsTestWorld.h"
#include "support/TestCar.h"

using engine::SceneObject;
using engine::Vector3;
using vehicle::CarController;

namespace {

constexpr float kWallX = 6.f;     // the wall's face, running along +z
constexpr float kWallEndZ = 0.f;  // where a short wall ends (the end case)

// A wall the way a track's collider builds it: a mesh of 2 m quads (face, top, back) 1.5 m high,
// from zFrom to zTo, a barrier on a flat road.
void BuildWall(float zFrom, float zTo) {
  SceneObject* road = SceneObject::Create("Road");
  road->transform().SetPosition({0.f, -0.5f, 0.f});
  auto* ground = road->AddComponent<engine::BoxCollider>();
  ground->SetSize({400.f, 1.f, 800.f});
  ground->SetRole(engine::Collider::Role::Ground);
  auto mesh = std::make_shared<engine::MeshData>();
  auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    for (Vector3 p : {a, b, c, d}) {
      engine::Vertex v;
      v.position = p;
      mesh->vertices.push_back(v);
    }
    auto i = static_cast<std::uint32_t>(mesh->vertices.size() - 4);
    mesh->indices.insert(mesh->indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  };
  const float h = 1.5f, back = kWallX + 1.2f;
  for (float z = zFrom; z < zTo; z += 2.f) {
    float z1 = std::min(z + 2.f, zTo);
    quad({kWallX, 0, z}, {kWallX, 0, z1}, {kWallX, h, z1}, {kWallX, h, z});
    quad({kWallX, h, z}, {kWallX, h, z1}, {back, h, z1}, {back, h, z});
    quad({back, 0, z}, {back, 0, z1}, {back, h, z1}, {back, h, z});
  }
  // The end face of a wall that stops (a short wall's) and its start.
  for (float z : {zFrom, zTo}) quad({kWallX, 0, z}, {back, 0, z}, {back, h, z}, {kWallX, h, z});
  auto* walls = SceneObject::Create("Walls")->AddComponent<engine::MeshCollider>();
  walls->SetMesh(mesh);
  walls->SetRole(engine::Collider::Role::Barrier);
}

float HeadingDegrees(const SceneObject& car) {
  Vector3 f = car.transform().forward();
  return std::atan2(f.x, f.z) * engine::kRad2Deg;
}

struct Approach {
  float angle;  // degrees between the car's path and the wall
  float speed;  // m/s
};

struct Outcome {
  bool touched = false;
  float kept = 1.f;        // the lowest speed over the speed before, from the touch on
  float slowest = 0.f;     // the lowest speed along the car's heading (negative: backwards)
  float heading = 0.f;     // degrees from the wall's direction at the end (towards the wall positive)
  float turnedMost = 0.f;  // the most the heading moved away from where it was
};

// The car, gas down and wheels straight, is sent at the wall from 0.4 s away and watched for
// 1.5 s after it touches.
Outcome Drive(Approach a, float aimZ, float wallFrom = -400.f) {
  testing_support::PhysicsTestWorld w;
  BuildWall(wallFrom, 400.f);
  float rad = a.angle * engine::kDeg2Rad;
  float travel = a.speed * 0.4f;
  Vector3 start{kWallX - 1.3f - travel * std::sin(rad), 0.05f, aimZ - travel * std::cos(rad)};
  SceneObject* object = testing_support::SpawnTestCar(start, a.angle);
  auto* car = object->GetComponent<CarController>();
  testing_support::ApplyRating(*car, 10.f);
  w.Steps(1);
  car->rigidBody()->SetVelocity(object->transform().forward() * a.speed);
  car->gasInput = 1.f;
  Outcome out;
  out.slowest = a.speed;
  int after = -1;
  for (int i = 0; i < 200 && after < 75; ++i) {
    w.Steps(1);
    if (car->rigidBody()->barrierContact().points > 0) out.touched = true;
    if (!out.touched) continue;
    ++after;
    Vector3 v = car->rigidBody()->velocity();
    out.kept = std::min(out.kept, std::hypot(v.x, v.z) / a.speed);
    out.slowest = std::min(out.slowest, car->speed());
    out.turnedMost = std::max(out.turnedMost, std::fabs(HeadingDegrees(*object) - a.angle));
  }
  out.heading = HeadingDegrees(*object);
  return out;
}

constexpr Approach kApproaches[] = {{5.f, 20.f},  {5.f, 38.f},  {10.f, 35.f}, {15.f, 25.f},
                                    {20.f, 20.f}, {20.f, 35.f}, {20.f, 40.f}, {35.f, 30.f},
                                    {60.f, 30.f}, {90.f, 20.f}, {90.f, 35.f}};

// Along a long wall: up to 20 degrees keeps at least 70 % of the speed and the car ends up
// going along the wall, pointing along it; steeper it loses more, and nothing throws it
// backwards or turns it round.
TEST(WallContact, AGlancingTouchKeepsTheSpeedAndSlidesAlongTheWall) {
  for (Approach a : kApproaches) {
    Outcome o = Drive(a, 0.f);
    std::printf("  %4.0f deg %4.0f m/s: kept %3.0f %%, slowest %6.1f km/h, heading %6.1f, turned %5.1f\n",
                a.angle, a.speed, o.kept * 100.f, o.slowest * 3.6f, o.heading, o.turnedMost);
    std::string what = std::to_string(static_cast<int>(a.angle)) + " degrees at " +
                       std::to_string(static_cast<int>(a.speed)) + " m/s";
    ASSERT_TRUE(o.touched) << what;
    if (a.angle <= 20.f) {
      EXPECT_GE(o.kept, 0.7f) << what;
      EXPECT_LT(std::fabs(o.heading), a.angle + 5.f) << what << ": pointing along the wall or away";
    }
    EXPECT_GT(o.slowest, -1.5f) << what << ": not thrown backwards";
    EXPECT_LT(o.turnedMost, 60.f) << what << ": not turned round";
  }
}

// The end of a wall clipped with the car's front corner, as at the inside of a bend: the car
// carries on, not thrown back nor turned round.
TEST(WallContact, ClippingTheEndOfAWallNeitherThrowsTheCarBackNorTurnsItRound) {
  for (Approach a : {Approach{10.f, 35.f}, Approach{20.f, 35.f}, Approach{30.f, 35.f}, Approach{45.f, 30.f}})
    for (float aim : {-1.f, 0.5f, 1.5f, 2.5f}) {
      Outcome o = Drive(a, kWallEndZ + aim, kWallEndZ);
      std::string what =
          std::to_string(static_cast<int>(a.angle)) + " degrees, " + std::to_string(aim) + " m in";
      if (!o.touched) continue;
      if (a.angle <= 20.f) {
        EXPECT_GE(o.kept, 0.7f) << what;
      }
      EXPECT_GT(o.slowest, -1.5f) << what << ": not thrown backwards";
      EXPECT_LT(o.turnedMost, 60.f) << what << ": not turned round";
    }
}

}  // namespace
