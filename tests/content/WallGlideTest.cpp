// A racer that brushes a real track's wall keeps racing: on LEVEL 1's oval and on the tightest
// track, a car sent at the inner and the outer wall at 125 km/h, gas down and wheels straight,
// from places all round the lap (bends, their ends and straights alike), keeps most of its speed
// at a glancing angle and is never thrown backwards or turned round.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/support/TrackWorld.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float kSpeed = 125.f / 3.6f;

Vector3 Flat(Vector3 v) {
  return Vector3(v.x, 0.f, v.z);
}

struct Outcome {
  bool touched = false;
  float met = 0.f;      // degrees between the car's path and the wall where it first touched
  float kept = 1.f;     // the lowest speed from the touch on, over the speed before
  float slowest = 0.f;  // m/s along the heading; negative is backwards
  float drift = 0.f;    // the most degrees between where the car points and where it goes
};

Outcome SendAtTheWall(testing::TrackWorld& w, Vector3 at, Vector3 along, float side, float angle) {
  Vector3 right = Vector3::Cross(Vector3::Up(), along).Normalized() * side;
  engine::RaycastHit hit;
  Outcome out;
  if (!engine::Physics::Raycast(at + Vector3(0, 0.6f, 0), right, 40.f, &hit, nullptr, false,
                                engine::RayFilter::Obstacles))
    return out;
  const float rad = angle * engine::kDeg2Rad;
  Vector3 heading = (along * std::cos(rad) + right * std::sin(rad)).Normalized();
  Vector3 start = at + right * std::max(hit.distance - 1.2f - kSpeed * 0.3f * std::sin(rad), 0.f);
  SceneObject* car = SceneObject::Clone(*engine::Resources::Load("Cars/0"));
  car->transform().SetPosition(start + Vector3(0, 0.1f, 0));
  car->transform().LookAt(start + Vector3(0, 0.1f, 0) + heading);
  auto* controller = car->GetComponent<vehicle::CarController>();
  testing::TrackWorld::MakeOpponent(*controller, 12.f);
  w.Steps(1);
  controller->rigidBody()->SetVelocity(car->transform().forward() * kSpeed);
  controller->gasInput = 1.f;
  out.slowest = kSpeed;
  for (int i = 0, after = 0; i < 120 && after < 25; ++i) {
    w.Steps(1);
    const engine::BarrierContact& contact = controller->rigidBody()->barrierContact();
    if (!out.touched && contact.points > 0) {
      out.touched = true;
      Vector3 n = Flat(contact.normal).Normalized();
      out.met = std::asin(std::clamp(-Vector3::Dot(heading, n), -1.f, 1.f)) * engine::kRad2Deg;
    }
    if (!out.touched) continue;
    ++after;
    if (after <= 15)
      out.kept = std::min(out.kept, Flat(controller->rigidBody()->velocity()).Magnitude() / kSpeed);
    out.slowest = std::min(out.slowest, controller->speed());
    Vector3 v = Flat(controller->rigidBody()->velocity());
    if (v.Magnitude() > 3.f) {
      float c = Vector3::Dot(Flat(car->transform().forward()).Normalized(), v.Normalized());
      out.drift = std::max(out.drift, std::acos(std::clamp(c, -1.f, 1.f)) * engine::kRad2Deg);
    }
  }
  SceneObject::Destroy(car);
  w.Steps(1);
  return out;
}

TEST(WallGlide, ACarSentAtATracksWallsKeepsRacing) {
  for (int track : {0, 5}) {
    testing::TrackWorld w(track);
    const engine::Transform& route = SceneObject::Find("AIRoute")->transform();
    const int n = route.childCount();
    int touches = 0;
    for (int k = 0; k < n; k += std::max(1, n / 24)) {
      Vector3 at = route.GetChild(k).position();
      Vector3 along = Flat(route.GetChild((k + 2) % n).position() - at).Normalized();
      for (float side : {-1.f, 1.f})
        for (float angle : {8.f, 20.f}) {
          Outcome o = SendAtTheWall(w, at, along, side, angle);
          if (!o.touched) continue;
          ++touches;
          std::string what = "track " + std::to_string(track) + " point " + std::to_string(k) + " side " +
                             std::to_string(static_cast<int>(side)) + " at " +
                             std::to_string(static_cast<int>(angle));
          std::printf("  %s: met %.0f, kept %.0f %%, slowest %.1f m/s, drift %.0f\n", what.c_str(), o.met,
                      o.kept * 100.f, o.slowest, o.drift);
          if (o.met <= 20.f) {
            EXPECT_GE(o.kept, 0.7f) << what << ", met at " << o.met;
          }
          EXPECT_GT(o.slowest, -1.5f) << what << ": not thrown backwards";
          if (o.met <= 45.f) {  // steeper, the car all but stops there
            EXPECT_LT(o.drift, 60.f) << what << ": not turned round";
          }
        }
    }
    EXPECT_GT(touches, 40) << "track " << track << ": the cars met the walls";
  }
}

}  // namespace
}  // namespace content
