#include "services/SFXManager.h"

#include "platform/engine/audio/SoundSource.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"

namespace game {

using engine::SceneObject;

void SFXManager::OnCreated() {
  sceneObject().KeepAcrossLoads();
  // A copy brought by a reload of its scene goes away at once; the first one plays on.
  if (SceneObject::FindAll<SFXManager>().size() > 1) {
    SceneObject::Destroy(&sceneObject());
    return;
  }
  if (!instance) instance = this;
}

engine::SoundSource& SFXManager::source() {
  if (auto* s = sceneObject().GetComponent<engine::SoundSource>()) return *s;
  return *sceneObject().AddComponent<engine::SoundSource>();
}

void SFXManager::PlaySound(const std::string& name) {
  for (const auto& clip : listOfSounds) {
    if (clip && clip->name == name) {
      source().PlayOneShot(clip);
      return;
    }
  }
  engine::Log::Error("Sound clip by the name " + name + " not found in the list");
}

void SFXManager::StopSound() {
  source().Stop();
}

}  // namespace game
