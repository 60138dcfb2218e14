/*
 * Clones the shared race set-up into a new scene and switches it on; a failed load adds nothing.
 */
#include "race/RaceLoader.h"

#include "data/ResourceNames.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneObject.h"

namespace game {

void RaceLoader::OnCreated() {
  const engine::Prefab* setup = engine::Resources::Load(kRaceSetupName);
  if (!setup) return;
  engine::SceneObject::Clone(*setup)->SetActive(true);
}

}  // namespace game
