/*
 * Turns taps on the bar into panel changes, the load of the race scene, the sound switch and the
 * store and leaderboard pages. Where race and back lead depends on the navigator's current panel,
 * so the bar keeps no record of its own. The show and hide methods only switch buttons on and off.
 */
#include "menu/UI_BottomBar.h"

#include <string>

#include "data/GAME.h"
#include "data/GameData.h"
#include "data/ProfileKeys.h"
#include "data/ResourceNames.h"
#include "menu/MenuFormat.h"
#include "menu/UIManager.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Scenes.h"
#include "platform/engine/store/Prefs.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/social/Social.h"
#include "services/SocialManager.h"

namespace game {

using Panel = UIManager::PANELNAME;

namespace {

// A button that is not set is skipped, so a bar may lack some of them.
void Show(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (button) button->sceneObject().SetActive(shown);
}

}  // namespace

// The leaderboard button is shown with the main panel's other buttons from the first menu on.
void UI_BottomBar::OnFirstRun() {
  UpdateButtons();
}

void UI_BottomBar::Button_Race_Clicked() {
  UIManager& ui = *UIManager::instance;
  // GetCurrentPanel throws when the top of the stack names no panel, so a tap needs a navigator
  // with a known panel open.
  Panel current = ui.GetCurrentPanel();
  if (current == Panel::PANEL_LEVELSELECTION) {
    // The track number is read at the tap, with 0 as the default when none is stored.
    engine::Scenes::Load(TrackSceneName(engine::Prefs::GetInt(kTrackNumberKey, 0)));
  } else if (current == Panel::PANEL_CARSELECTION) {
    ui.OpenPanel(Panel::PANEL_LEVELSELECTION, false);
  } else {
    ui.OpenPanel(Panel::PANEL_CARSELECTION, false);
  }
}

void UI_BottomBar::Button_Back_Clicked() {
  UIManager& ui = *UIManager::instance;
  // Pops first, so both tests below look at the panel that came back. From {main, cars, levels}
  // one tap leaves cars current and shows the race button; the next leaves main, which restores
  // its buttons and hides the buy button.
  ui.BackButtonClicked();
  if (ui.GetCurrentPanel() == Panel::PANEL_MAIN) {
    ShowButtons();
    HideBuyButton();
  }
  if (ui.GetCurrentPanel() == Panel::PANEL_CARSELECTION) ShowRaceButton();
}

void UI_BottomBar::Button_Sound_Clicked() {
  GAME::instance->UpdateSound(!GAME::instance->user.isSoundEnabled);
  // Comes after the switch because the picture is chosen from the profile's value.
  UpdateButtons();
}

// Both store links open the game's own page in the store.
void UI_BottomBar::Button_Rate_Clicked() {
  SocialManager::OpenStorePage(GameData::instance->rateLink);
}

void UI_BottomBar::Button_MoreGames_Clicked() {
  SocialManager::OpenStorePage(GameData::instance->moreGamesLink);
}

void UI_BottomBar::Button_Leaderboard_Clicked() {
  SocialManager::instance->ShowLeaderboard();
}

void UI_BottomBar::UpdateButtons() {
  if (!buttonSound) return;
  // The sound button's picture is its icon: the child "Icon", or the button's own image.
  engine::SceneObject& button = buttonSound->sceneObject();
  engine::Transform* icon = button.transform().Find("Icon");
  auto* image = (icon ? icon->sceneObject() : button).GetComponent<engine::ui::Image>();
  if (image) image->sprite = GAME::instance->user.isSoundEnabled ? spriteSoundOn : spriteSoundOff;
}

// ShowButtons and HideButtons must stay exact opposites, so a button added to one belongs in the
// other; the race and buy buttons have their own pairs.
void UI_BottomBar::ShowButtons() {
  Show(buttonMoreGames, true);
  Show(buttonLeaderboard, true);
  Show(buttonRate, true);
  Show(buttonSound, true);
  Show(buttonSettings, true);
  Show(buttonBack, false);
}

void UI_BottomBar::HideButtons() {
  Show(buttonMoreGames, false);
  Show(buttonLeaderboard, false);
  Show(buttonRate, false);
  Show(buttonSound, false);
  Show(buttonSettings, false);
  Show(buttonBack, true);
}

void UI_BottomBar::ShowRaceButton() {
  Show(buttonRace, true);
}

void UI_BottomBar::HideRaceButton() {
  Show(buttonRace, false);
}

void UI_BottomBar::ShowBuyButton(std::int32_t price) {
  Show(buttonBuyCar, true);
  // The price is grouped by commas, so 12500 reads "12,500"; without a label the button is still
  // shown.
  if (textCarPrice) textCarPrice->text = FormatN0(price);
}

void UI_BottomBar::HideBuyButton() {
  Show(buttonBuyCar, false);
}

}  // namespace game
