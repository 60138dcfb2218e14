#include "content/menu/GarageShowroom.h"

#include <memory>

#include "menu/GI_Garage.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/BlobShadow.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Meshes.h"
#include "services/Rotate.h"

namespace content::menu {

using engine::Color;
using engine::Material;
using engine::SceneObject;
using engine::Vector3;
namespace meshes = engine::meshes;

namespace {

// Height of the platter's top: the display spot's wheels stand on it.
constexpr float kPlatterTop = 0.25f;

std::shared_ptr<Material> Glow(Color color, float strength) {
  auto m = Material::Create(color);
  m->emissive = Color(color.r * strength, color.g * strength, color.b * strength);
  return m;
}

SceneObject* Piece(const char* name, SceneObject* parent, engine::MeshData mesh,
                   std::shared_ptr<Material> material, Vector3 at, bool isStatic = true) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->transform().SetLocalPosition(at);
  o->AddComponent<engine::MeshRenderer>(engine::Mesh::Create(std::move(mesh)), std::move(material))
      ->isStatic = isStatic;
  return o;
}

void BuildLight() {
  SceneObject* sun = SceneObject::Create("Directional Light");
  sun->transform().SetEulerAngles({58, -25, 0});
  auto* light = sun->AddComponent<engine::Light>();
  light->color = Color(1.f, 0.97f, 0.92f);
  light->intensity = 1.05f;
  light->ambient = Color(0.36f, 0.38f, 0.45f);
  light->fog = false;
  light->skyTop = Color::Rgb(16, 18, 24);
  light->skyHorizon = Color::Rgb(30, 33, 42);
}

// Floor, walls and ceiling of a 28 x 24 m hall, with strip lights along the walls and the ceiling.
void BuildRoom() {
  SceneObject* room = SceneObject::Create("Showroom");
  auto concrete = Material::Create(Color::Rgb(58, 61, 70));
  // The floor is drawn after everything on it (the joints, the turntable, the car, the walls'
  // feet), so only the pixels it shows are shaded.
  concrete->drawOrder = 2;
  auto wall = Material::Create(Color::Rgb(44, 47, 58));
  auto panel = Material::Create(Color::Rgb(30, 32, 40));
  auto strip = Glow(Color(0.70f, 0.82f, 1.f), 0.9f);
  auto neon = Glow(Color(1.f, 0.55f, 0.08f), 1.2f);
  Piece("Floor", room, meshes::Plane(28, 24, 4, 4), concrete, {0, 0, 0});
  // Tile joints every 2 m give the floor its depth.
  auto joint = Material::Create(Color::Rgb(78, 82, 94));
  for (int i = -6; i <= 6; ++i) {
    float at = static_cast<float>(i) * 2.f;
    Piece("Joint", room, meshes::Box({0.05f, 0.01f, 24}), joint, {at, 0.005f, 0});
    if (i > -6 && i < 6) Piece("Joint", room, meshes::Box({28, 0.01f, 0.05f}), joint, {0, 0.005f, at});
  }
  Piece("BackWall", room, meshes::Box({28, 8, 0.4f}), wall, {0, 4, -12});
  Piece("FrontWall", room, meshes::Box({28, 8, 0.4f}), wall, {0, 4, 12});
  Piece("LeftWall", room, meshes::Box({0.4f, 8, 24}), wall, {-14, 4, 0});
  Piece("RightWall", room, meshes::Box({0.4f, 8, 24}), wall, {14, 4, 0});
  Piece("Ceiling", room, meshes::Box({28, 0.4f, 24}), panel, {0, 8, 0});
  // Vertical light bars on the back wall and an orange band round the hall at eye height.
  for (int i = -4; i <= 4; ++i) {
    float x = static_cast<float>(i) * 3.f;
    Piece("WallLight", room, meshes::Box({0.25f, 5.2f, 0.1f}), strip, {x, 3.6f, -11.75f});
  }
  Piece("NeonBack", room, meshes::Box({28, 0.14f, 0.08f}), neon, {0, 1.2f, -11.76f});
  Piece("NeonLeft", room, meshes::Box({0.08f, 0.14f, 24}), neon, {-13.76f, 1.2f, 0});
  Piece("NeonRight", room, meshes::Box({0.08f, 0.14f, 24}), neon, {13.76f, 1.2f, 0});
  for (int i = -2; i <= 2; ++i)
    Piece("CeilingLight", room, meshes::Box({0.5f, 0.08f, 18}), strip,
          {static_cast<float>(i) * 4.5f, 7.78f, 0});
}

// The platter the display car stands on, with a glowing rim on the floor round it; it turns with
// the car on it.
constexpr float kGarageStepSeconds = 1.f / 30.f;

SceneObject* BuildTurntable(SceneObject* garage) {
  SceneObject* turntable = SceneObject::Create("Turntable", garage);
  // The platter and its rim go after the car on them (and before the floor). They are plain
  // discs, whose turn cannot be seen: they stand still beside the turntable, so at rest only the
  // car and its shadow change the picture.
  auto rim = Glow(Color(0.25f, 0.85f, 1.f), 1.3f), platter = Material::Create(Color::Rgb(86, 90, 102));
  rim->drawOrder = platter->drawOrder = 1;
  Piece("Rim", garage, meshes::Cylinder(3.05f, 0.04f, 48), rim, {0, 0.02f, 0}, false);
  Piece("Platter", garage, meshes::Cylinder(2.9f, kPlatterTop, 48), platter, {0, kPlatterTop / 2, 0}, false);
  auto* shadow = turntable->AddComponent<engine::BlobShadow>();
  shadow->size = {2.6f, 5.2f};
  shadow->height = kPlatterTop + 0.01f;
  shadow->opacity = 0.6f;
  // The slow turn looks the same at 30 frames a second; at rest the menu then draws every other
  // frame of a 60 fps screen, and only the turntable's part of it.
  turntable->AddComponent<game::Rotate>()->stepSeconds = kGarageStepSeconds;
  return turntable;
}

SceneObject* BuildCamera(const char* name, SceneObject* garage, Vector3 at, Vector3 lookAt, int depth) {
  SceneObject* o = SceneObject::Create(name, garage);
  o->transform().SetPosition(at);
  o->transform().LookAt(lookAt);
  auto* camera = o->AddComponent<engine::Camera>();
  camera->fieldOfView = 42.f;
  camera->farClip = 80.f;
  camera->depth = depth;
  camera->clearMode = engine::Camera::ClearMode::SolidColor;
  camera->backgroundColor = Color::Rgb(16, 18, 24);
  return o;
}

}  // namespace

game::GI_Garage* BuildGarage() {
  BuildLight();
  BuildRoom();
  SceneObject* garage = SceneObject::Create("Garage");
  auto* gi = garage->AddComponent<game::GI_Garage>();
  SceneObject* turntable = BuildTurntable(garage);
  gi->carsParent = SceneObject::Create("CarsParent", turntable);

  // The intro shot from high up draws over the others for the garage's first second.
  gi->unusedCamera = BuildCamera("IntroCamera", garage, {9, 5.5f, 10}, {0, 0.6f, 0}, 1);
  // The main panel's view stands still, 8 m from the car and 35 degrees round from its front, so
  // at rest only the turntable changes the picture.
  SceneObject* moving = BuildCamera("MovingCamera", garage, {4.589f, 2.6f, 6.553f}, {0, 0.9f, 0}, 0);
  gi->cameraMoving3D = moving;
  // Car selection's view: the car a little right of centre, clear of the ratings card.
  SceneObject* still = BuildCamera("StillCamera", garage, {3.2f, 1.8f, 7.6f}, {1.2f, 0.8f, 0}, 0);
  still->SetActive(false);
  gi->cameraStill3D = still;
  return gi;
}

}  // namespace content::menu
