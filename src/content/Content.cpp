#include "content/Content.h"

#include "content/MenuScene.h"
#include "data/GAME.h"
#include "data/GameData.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"

namespace content {

using engine::SceneObject;

void RegisterAll(engine::Engine& engine) {
  engine.scenes().Register(kMenuScene, "Menu", BuildMenuScene);
}

void CreateSurvivors() {
  // The catalog comes first: the profile looks its saved ids up in it when it is enabled.
  SceneObject::Create("GameData")->AddComponent<game::GameData>();
  SceneObject::Create("GAME")->AddComponent<game::GAME>();
}

}  // namespace content
