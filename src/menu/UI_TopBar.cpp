/*
 * Shows the profile's coins and avatar, rewritten when the bar appears, on first run and when a
 * reward is paid. The video button is instead checked against the ad state each frame.
 */
#include "menu/UI_TopBar.h"

#include <string>

#include "data/GAME.h"
#include "data/ResourceNames.h"
#include "menu/MenuFormat.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "services/AdManager.h"

namespace game {

void UI_TopBar::OnCreated() {
  AdManager::rewardPaid.Listen(*this, [this] { UpdateUserDetails(); });
}

void UI_TopBar::OnEnabled() {
  // The bar may be enabled before the profile exists; OnFirstRun then fills it in.
  if (GAME::instance) UpdateUserDetails();
}

void UI_TopBar::OnFirstRun() {
  UpdateUserDetails();
  ShowVideoButton();
}

void UI_TopBar::OnFrame() {
  ShowVideoButton();
}

void UI_TopBar::ShowVideoButton() {
  // Comparing first avoids switching the object every frame.
  if (buttonVideo && buttonVideo->activeSelf() != AdManager::RewardAd)
    buttonVideo->SetActive(AdManager::RewardAd);
}

void UI_TopBar::UpdateUserDetails() {
  const GAME::UserGameData& user = GAME::instance->user;
  if (textCoins) textCoins->text = FormatN0(user.coins);
  if (imageAvatar) imageAvatar->sprite = engine::Sprite::Load(AvatarPictureName(user.currentAvatarId));
}

void UI_TopBar::ButtonVideo() {
  if (!AdManager::RewardAd && buttonVideo) buttonVideo->SetActive(false);
  // Requested even when no video is ready.
  AdManager::Request(AdManager::Ask::RewardedVideo);
}

}  // namespace game
