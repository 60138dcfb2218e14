// What the chase camera shows of a race at its first preset: the player's car small (at most a
// fifth of the width) at the bottom of the picture, and the road 40 m ahead along the racing line above its
// roof, on a straight and into the sharpest bend of every track, on phone-shaped screens. The car's drawn
// bounds and the point ahead go through the camera's own projection; no pixels are read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/vehicle/ChaseCamera.h"
#include "support/RaceWorld.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The racing line of the loaded track, as the AI drivers read it.
std::vector<Vector3> Route() {
  std::vector<Vector3> points;
  SceneObject* route = SceneObject::Find("AIRoute");
  for (engine::Transform* child : route->transform().children()) points.push_back(child->position());
  return points;
}

Vector3 Flat(Vector3 v) {
  v.y = 0.f;
  return v.SqrMagnitude() > 1e-8f ? v.Normalized() : Vector3::Forward();
}

// The point `metres` further along the closed line from point k.
Vector3 Along(const std::vector<Vector3>& line, std::size_t k, float metres) {
  Vector3 at = line[k];
  for (std::size_t i = k;; i = (i + 1) % line.size()) {
    Vector3 next = line[(i + 1) % line.size()];
    float step = Vector3::Distance(at, next);
    if (step >= metres) return at + (next - at) * (metres / step);
    metres -= step;
    at = next;
  }
}

// How far round (degrees) the line has turned 40 m on from point k, seen from a car there.
float TurnAhead(const std::vector<Vector3>& line, std::size_t k) {
  Vector3 heading = Flat(line[(k + 1) % line.size()] - line[k]);
  Vector3 toAhead = Flat(Along(line, k, 40.f) - line[k]);
  return std::acos(std::clamp(Vector3::Dot(heading, toAhead), -1.f, 1.f)) * engine::kRad2Deg;
}

// Screen pixels of the box round everything drawn of `part` and below it.
engine::Rect OnScreen(const engine::Camera& camera, SceneObject& part) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto* r : part.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds& b = r->mesh->bounds();  // in the part's own frame
    for (int c = 0; c < 8; ++c) {
      Vector3 p{c & 1 ? b.max.x : b.min.x, c & 2 ? b.max.y : b.min.y, c & 4 ? b.max.z : b.min.z};
      Vector3 s = camera.WorldToScreenPoint(r->transform().TransformPoint(p));
      x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

struct Screen {
  int w, h;
};
const Screen kScreens[] = {{1280, 720}, {800, 480}, {2400, 1080}};

// Puts the player's car on the line at point k, facing along it, with the camera settled.
void PlaceCar(testing_support::RaceWorld& w, RaceManager& race, const std::vector<Vector3>& line,
              std::size_t k) {
  SceneObject& car = *race.playerCarObject;
  car.transform().SetPositionAndRotation(
      line[k] + Vector3(0, 0.05f, 0),
      engine::Quaternion::LookRotation(Flat(line[(k + 1) % line.size()] - line[k])));
  w.Frames(2);  // the wheels follow the body in the physics steps
  race.chaseCamera->Snap();
  w.Frames(1);
}

void ExpectRoadAheadInView(testing_support::RaceWorld& w, RaceManager& race, const std::vector<Vector3>& line,
                           std::size_t k, const std::string& where) {
  auto* camera = race.chaseCamera->sceneObject().GetComponent<engine::Camera>();
  for (Screen s : kScreens) {
    w.engine.SetScreenSize(s.w, s.h);
    PlaceCar(w, race, line, k);
    SCOPED_TRACE(where + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
    // The body and the wheels (the flame and the marker over the car are not the car).
    engine::Rect car = OnScreen(*camera, race.playerCarObject->transform().Find("Chassis")->sceneObject());
    EXPECT_LE(car.width, 0.2f * s.w) << "the car hides the road";
    EXPECT_GE(car.y, -0.05f * s.h) << "the car's wheels are cut off";
    Vector3 ahead = camera->WorldToScreenPoint(Along(line, k, 40.f));
    EXPECT_GT(ahead.z, 0.f);
    EXPECT_GT(ahead.y, car.y + car.height) << "the road ahead is behind the car";
    EXPECT_LT(ahead.y, 0.85f * s.h) << "under the top of the display";
    EXPECT_GT(ahead.x, 0.05f * s.w);
    EXPECT_LT(ahead.x, 0.95f * s.w);
  }
}

// The sharpest bend checked: the road 40 m on lies this far round from the car's heading, as at
// the turn-in of most of the tracks' corners. In a hairpin the point is further round than half
// the view; the camera swings round after the car as it turns in.
constexpr float kBend = 45.f;

TEST(CameraFraming, FirstPresetShowsTheRoadFortyMetresAheadOverASmallCar) {
  for (int track = 0; track < 8; ++track) {
    testing_support::RaceWorld w;
    RaceManager& race = w.StartRace("Track" + std::to_string(track));
    ASSERT_EQ(race.currentCamera, 0);
    std::vector<Vector3> line = Route();
    ASSERT_GT(line.size(), 10u);
    std::size_t straight = 0, bend = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
      float turn = TurnAhead(line, k);
      if (turn < TurnAhead(line, straight)) straight = k;
      if (turn <= kBend && turn > TurnAhead(line, bend)) bend = k;
    }
    std::string name = "Track" + std::to_string(track);
    ExpectRoadAheadInView(w, race, line, straight, name + ", a straight");
    ExpectRoadAheadInView(
        w, race, line, bend,
        name + ", into a bend of " + std::to_string(int(TurnAhead(line, bend))) + " degrees");
  }
}

// The pin over the player's car stays clear of the race time at the top of the screen, whichever
// preset the camera is on.
TEST(CameraFraming, ThePlayersMarkerClearsTheRaceTime) {
  testing_support::RaceWorld w;
  RaceManager& race = w.StartRace("Track0");
  std::vector<Vector3> line = Route();
  auto* camera = race.chaseCamera->sceneObject().GetComponent<engine::Camera>();
  SceneObject* marker = nullptr;
  for (engine::Transform* child : race.playerCarObject->transform().children())
    if (child->sceneObject().name().find("Target") != std::string::npos) marker = &child->sceneObject();
  ASSERT_NE(marker, nullptr);
  SceneObject& timer = SceneObject::Find("RaceUI")->transform().Find("HUD/TimerPlate")->sceneObject();
  for (int preset = 0; preset < 3; ++preset) {
    for (Screen s : kScreens) {
      w.engine.SetScreenSize(s.w, s.h);
      PlaceCar(w, race, line, 0);
      SCOPED_TRACE("preset " + std::to_string(preset) + " at " + std::to_string(s.w) + "x" +
                   std::to_string(s.h));
      engine::Rect pin = OnScreen(*camera, *marker);
      engine::Rect plate = timer.GetComponent<engine::ui::UiRect>()->ScreenRect();
      EXPECT_LT(pin.y + pin.height, plate.y) << "the marker is behind the timer";
    }
    race.ChangeCamera();
  }
}

}  // namespace
}  // namespace game
