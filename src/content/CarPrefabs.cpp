#include "content/CarPrefabs.h"

#include <array>
#include <memory>
#include <string>

#include "content/cars/CarMeshes.h"
#include "data/CarTuning.h"
#include "data/GameData.h"
#include "data/ResourceNames.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/BlobShadow.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChassisMotion.h"

namespace content {

namespace {

using engine::Color;
using engine::Material;
using engine::SceneObject;
using vehicle::CarController;

// A model's meshes and materials, made on its first clone and shared by every car of the model.
struct CarLook {
  CarMeshes meshes;
  std::shared_ptr<engine::Mesh> body, glass, lights, wheel, flame, marker;
  std::shared_ptr<Material> paint, glassy, lamp, fire;
};

std::shared_ptr<Material> Unlit(bool transparent) {
  auto m = Material::Create(Color::White());
  m->unlit = true;
  m->transparent = transparent;
  return m;
}

const CarLook& LookOf(int id) {
  static std::array<std::unique_ptr<CarLook>, kCarModels> looks;
  auto& look = looks[static_cast<std::size_t>(id)];
  if (look) return *look;
  look = std::make_unique<CarLook>();
  look->meshes = BuildCarMeshes(CarBodyFor(id));
  look->body = engine::Mesh::Create(look->meshes.body);
  look->glass = engine::Mesh::Create(look->meshes.glass);
  look->lights = engine::Mesh::Create(look->meshes.lights);
  look->wheel = engine::Mesh::Create(look->meshes.wheel);
  look->flame = engine::Mesh::Create(look->meshes.flame);
  look->paint = Material::Create(Color::White());
  look->glassy = Material::Create(Color::White());
  look->glassy->emissive = Color::Rgb(18, 24, 34);
  look->lamp = Unlit(false);
  look->fire = Unlit(true);
  return *look;
}

SceneObject* Part(SceneObject* parent, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
                  const std::shared_ptr<Material>& material) {
  SceneObject* part = SceneObject::Create(name, parent);
  part->AddComponent<engine::MeshRenderer>(mesh, material);
  return part;
}

// The visible car: the body, and the wheels under it so that the garage's display model (the
// chassis on its own) stands on its wheels too. The controller moves the wheels in the world
// every frame; the chassis' lean only nudges them by its change within the frame.
void BuildChassis(SceneObject& root, const CarLook& look) {
  SceneObject* chassis = SceneObject::Create("Chassis", &root);
  Part(chassis, "Body", look.body, look.paint);
  Part(chassis, "Windows", look.glass, look.glassy);
  Part(chassis, "Lights", look.lights, look.lamp);
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int k = 0; k < 4; ++k) {
    SceneObject* wheel = SceneObject::Create(names[k], chassis);
    wheel->transform().SetLocalPosition(look.meshes.wheels[static_cast<std::size_t>(k)]);
    Part(wheel, "Tyre", look.wheel, look.paint);
  }
  auto* lean = chassis->AddComponent<vehicle::ChassisMotion>();
  lean->maxRoll = 4.f;
  lean->maxPitch = 3.f;
}

// The settings the race gives a player's car of these catalog ratings, so that a car cloned
// outside a race drives like itself too.
void ApplyCatalogDefaults(CarController& c, int id) {
  game::GameData* data = game::GameData::instance.get();
  const game::Car* car = data ? data->GetCarById(id) : nullptr;
  if (car) game::ApplyTuning(c, game::TuningFor(*car, game::Car::UserType::PLAYER));
}

void BuildCar(SceneObject& root, int id) {
  const CarBody& body = CarBodyFor(id);
  const CarLook& look = LookOf(id);
  auto* rb = root.AddComponent<engine::RigidBody>();
  rb->SetMass(body.mass);
  rb->SetCenterOfMass({0, body.clearance + 0.15f, 0});
  rb->SetAngularDamping(0.1f);
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetCenter(look.meshes.boxCenter);
  box->SetSize(look.meshes.boxSize);
  box->SetFriction(0.3f);
  auto* shadow = root.AddComponent<engine::BlobShadow>();
  shadow->size = {body.width + 0.3f, body.length + 0.4f};
  BuildChassis(root, look);
  SceneObject* nos = Part(&root, "NOS", look.flame, look.fire);
  nos->SetActive(false);
  auto* car = root.AddComponent<CarController>();
  car->wheelRadius = body.wheelRadius;
  car->tyreGrip = body.grip;
  car->driveType = body.drive == DriveKind::Front  ? CarController::DriveType::FrontWheels
                   : body.drive == DriveKind::Rear ? CarController::DriveType::RearWheels
                                                   : CarController::DriveType::AllWheels;
  ApplyCatalogDefaults(*car, id);
}

// The marker over a car in a race, in its colour.
void BuildTarget(SceneObject& root, Color color) {
  static auto mesh = engine::Mesh::Create(TargetMarkerMesh());
  auto material = Unlit(true);
  material->color = color;
  root.AddComponent<engine::MeshRenderer>(mesh, material);
}

}  // namespace

void RegisterCars(engine::ResourceRegistry& registry) {
  game::GameData::runSettings().carModels = kCarModels;
  for (int id = 0; id < kCarModels; ++id)
    registry.RegisterPrefab(game::CarResourceName(id), [id](SceneObject& root) { BuildCar(root, id); });
  registry.RegisterPrefab(game::kPlayerMarkerName,
                          [](SceneObject& root) { BuildTarget(root, Color::Rgb(40, 140, 255, 210)); });
  registry.RegisterPrefab(game::kOpponentMarkerName,
                          [](SceneObject& root) { BuildTarget(root, Color::Rgb(255, 50, 40, 210)); });
}

}  // namespace content
