#include "services/SocialManager.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/social/Social.h"

namespace game {

using engine::SceneObject;

void SocialManager::OnCreated() {
  sceneObject().KeepAcrossLoads();
  if (SceneObject::FindAll<SocialManager>().size() > 1) {
    SceneObject::Destroy(&sceneObject());
    return;
  }
  if (!instance) instance = this;
}

void SocialManager::ShowLeaderboard() {
  social::ShowLeaderboard();
}

void SocialManager::ShareLink() {}

}  // namespace game
