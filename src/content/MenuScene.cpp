#include "content/MenuScene.h"

#include "content/Content.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Meshes.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

namespace content {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Until the garage and the panels are built: a camera on a floor with one car-sized box, and a
// title with a note in the main panel.
void BuildPlaceholder(SceneObject* mainPanel) {
  auto* camera = SceneObject::Create("Main Camera");
  camera->transform().SetPosition({0, 2.2f, -6.5f});
  camera->transform().LookAt(Vector3{0, 0.6f, 0});
  camera->AddComponent<engine::Camera>();
  auto* sun = SceneObject::Create("Directional Light");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<engine::Light>();

  auto floorMaterial = engine::Material::Create(engine::Color::Rgb(70, 74, 82));
  auto* floor = SceneObject::Create("Floor");
  floor
      ->AddComponent<engine::MeshRenderer>(engine::Mesh::Create(engine::meshes::Plane(40, 40)), floorMaterial)
      ->isStatic = true;
  auto* box = SceneObject::Create("Placeholder Car");
  box->transform().SetPosition({0, 0.6f, 0});
  box->transform().SetEulerAngles({0, 30, 0});
  box->AddComponent<engine::MeshRenderer>(engine::Mesh::Create(engine::meshes::Box({1.8f, 1.2f, 4.2f})),
                                          engine::Material::Create(engine::Color::Rgb(220, 40, 40)));

  auto* holder = SceneObject::Create("Placeholder", mainPanel);
  holder->AddComponent<engine::ui::UiRect>()->Stretch();
  auto* title = SceneObject::Create("TextTitle", holder);
  title->AddComponent<engine::ui::UiRect>()->Place({0.5f, 1}, {0, -90}, {1000, 110});
  title->AddComponent<engine::ui::Text>("NITRO CIRCUIT", 84.f)->bold = true;
  auto* note = SceneObject::Create("TextNote", holder);
  note->AddComponent<engine::ui::UiRect>()->Place({0.5f, 1}, {0, -170}, {1000, 50});
  note->AddComponent<engine::ui::Text>("Menu coming soon", 36.f, engine::Color(1, 1, 1, 0.85f));
}

}  // namespace

void BuildMenuScene() {
  CreateSurvivors();
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  SceneObject* mainPanel = nullptr;
  for (const char* panel : {"PANEL_MAIN", "PANEL_CARSELECTION", "PANEL_LEVELSELECTION",
                            "PANEL_AVATARSELECTION", "PANEL_TOP", "PANEL_BOTTOM"}) {
    SceneObject* p = SceneObject::Create(panel, canvas);
    p->AddComponent<engine::ui::UiRect>()->Stretch();
    if (!mainPanel) mainPanel = p;
  }
  BuildPlaceholder(mainPanel);
}

}  // namespace content
