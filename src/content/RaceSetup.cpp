#include "content/RaceSetup.h"

#include "content/RaceUiLayout.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"
#include "race/RaceManager.h"
#include "race/RaceMarshal.h"

namespace content {

using engine::SceneObject;

void RegisterRaceSetup(engine::ResourceRegistry& registry) {
  registry.RegisterPrefab("Misc/Race", [](SceneObject& root) {
    SceneObject* race = SceneObject::Create("RaceManager", &root);
    race->AddComponent<game::RaceManager>();
    race->AddComponent<game::RaceMarshal>();
    SceneObject* ui = SceneObject::Create("RaceUI", &root);
    BuildRaceUi(*ui);
  });
}

}  // namespace content
