/*
 * Plays a clip from listOfSounds by name through a SoundSource on the manager's own object.
 */
#include "services/SFXManager.h"

#include "platform/engine/audio/SoundSource.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/SurvivorSingleton.h"

namespace game {

void SFXManager::OnCreated() {
  engine::ClaimSurvivor(*this, instance);
}

engine::SoundSource& SFXManager::source() {
  // Looked up on each call and added when missing, so the scene need not provide one.
  if (auto* s = sceneObject().GetComponent<engine::SoundSource>()) return *s;
  return *sceneObject().AddComponent<engine::SoundSource>();
}

void SFXManager::PlaySound(const std::string& name) {
  for (const auto& clip : listOfSounds) {
    // Empty entries are skipped; among duplicate names the first wins.
    if (clip && clip->name == name) {
      source().PlayOneShot(clip);
      return;
    }
  }
  engine::Log::Error("Sound clip by the name " + name + " not found in the list");
}

}  // namespace game
