#include "content/MenuScene.h"

#include "content/Content.h"
#include "platform/engine/core/SceneObject.h"

namespace content {

using engine::SceneObject;

void BuildMenuScene() {
  CreateSurvivors();
  SceneObject* canvas = SceneObject::Create("Canvas");
  for (const char* panel : {"PANEL_MAIN", "PANEL_CARSELECTION", "PANEL_LEVELSELECTION",
                            "PANEL_AVATARSELECTION", "PANEL_TOP", "PANEL_BOTTOM"})
    SceneObject::Create(panel, canvas);
}

}  // namespace content
