#include "services/SocialManager.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/SurvivorSingleton.h"
#include "platform/social/Social.h"

namespace game {

void SocialManager::OnCreated() {
  engine::ClaimSurvivor(*this, instance);
}

void SocialManager::ShowLeaderboard() {
  social::ShowLeaderboard();
}

void SocialManager::ShareLink() {}

}  // namespace game
