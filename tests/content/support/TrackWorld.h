#pragma once
// A headless engine with the Bullet physics and the game's content, loaded into a track scene
// with no race in it: cars are placed by the test. Stepped one physics tick per frame.

#include <string>

#include "content/Content.h"
#include "content/TrackScene.h"
#include "platform/backends/bullet/InstallPhysics.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/CarController.h"
#include "support/HeadlessWorld.h"

namespace content::testing {

class TrackWorld : public testing_support::HeadlessWorld {
 public:
  explicit TrackWorld(int track) {
    engine::InstallPhysics(engine);
    RegisterAll(engine);
    SetRaceLoaderHook([](engine::SceneObject&) {});
    engine.LoadScene("Track" + std::to_string(track));
    Steps(1);
  }
  ~TrackWorld() { SetRaceLoaderHook(nullptr); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(engine::Clock::kStepSeconds);
  }

  // A car of model `id` on grid slot `slot`, facing the start line as the race places it.
  engine::SceneObject* SpawnOnGrid(int id, int slot) {
    engine::SceneObject* car =
        engine::SceneObject::Clone(*engine::Resources::Load("Cars/" + std::to_string(id)));
    engine::SceneObject* grid = engine::SceneObject::Find("StartPositions");
    car->transform().SetPosition(grid->transform().GetChild(slot).position());
    car->transform().LookAt(engine::SceneObject::Find("Waypoint 0")->transform().position());
    return car;
  }

  // The settings the race gives an opponent of a catalog top-speed rating.
  static void MakeOpponent(vehicle::CarController& car, float topSpeedRating) {
    car.speedSensitiveSteering = true;
    car.driveType = vehicle::CarController::DriveType::FrontWheels;
    car.baseSteeringAngle = 63.f;
    car.maxSpeed = topSpeedRating / 10.f * 500.f;
    car.engineTorque = topSpeedRating / 10.f * 10000.f;
    car.brakeTorque = 7200.f;
    car.RebuildTorqueCurve();
  }
};

}  // namespace content::testing
