/*
 * Works an already built widget tree through child paths and the race manager through its object
 * name, looking each up when it is needed and passing over what is absent. The first run schedules
 * the release and wires two buttons.
 */
#include "content/RaceUiStandIn.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "race/RaceManager.h"

namespace content {

using engine::SceneObject;

namespace {

game::RaceManager* Manager() {
  SceneObject* o = SceneObject::Find("RaceManager");
  return o ? o->GetComponent<game::RaceManager>() : nullptr;
}

void Bind(SceneObject& raceUi, const char* path, void (game::RaceManager::*action)()) {
  engine::Transform* t = raceUi.transform().Find(path);
  auto* button = t ? t->sceneObject().GetComponent<engine::ui::Button>() : nullptr;
  if (button)
    button->AddListener([action] {
      // Looked up at each press rather than captured, so a press while no manager exists does
      // nothing.
      if (game::RaceManager* m = Manager()) (m->*action)();
    });
}

}  // namespace

void RaceUiStandIn::OnFirstRun() {
  CallAfter("ReleaseCars", 4.f, &RaceUiStandIn::ReleaseCars);
  Bind(sceneObject(), "HUD/ButtonCamera", &game::RaceManager::ChangeCamera);
  Bind(sceneObject(), "HUD/ButtonReset", &game::RaceManager::ResetCar);
}

void RaceUiStandIn::ReleaseCars() {
  if (engine::Transform* lights = transform().Find("HUD/StartLights")) lights->sceneObject().SetActive(false);
  if (game::RaceManager* m = Manager()) m->EnableAllCars();
}

void RaceUiStandIn::ShowOnly(const char* panel) {
  for (const char* name : {"WonPanel", "LostPanel"})
    if (engine::Transform* t = transform().Find(name))
      t->sceneObject().SetActive(std::string_view(name) == panel);
}

void RaceUiStandIn::ShowWonPanel() {
  ShowOnly("WonPanel");
}

void RaceUiStandIn::ShowLostPanel() {
  ShowOnly("LostPanel");
}

}  // namespace content
