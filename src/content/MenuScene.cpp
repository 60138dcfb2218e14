#include "content/MenuScene.h"

#include "content/Content.h"
#include "content/menu/GarageShowroom.h"
#include "content/menu/MenuLayout.h"
#include "content/menu/MenuWidgets.h"
#include "menu/UIManager.h"
#include "menu/UI_AvatarSelection.h"
#include "menu/UI_BottomBar.h"
#include "menu/UI_CarSelection.h"
#include "menu/UI_ConfirmDialog.h"
#include "menu/UI_LevelSelection.h"
#include "menu/UI_Settings.h"
#include "menu/UI_TopBar.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Canvas.h"

namespace content {

using engine::Ref;
using engine::SceneObject;
using game::UIManager;
using menu::Bind;
using menu::MenuLayout;

namespace {

// Every button's press, as the scene wires it. Handlers reach the components through handles,
// so a press arriving as the scene unloads does nothing.
void BindBars(const MenuLayout& m) {
  Ref<game::UI_BottomBar> bottom(m.bottomBar);
  Bind(bottom->buttonSound.get(), [bottom] { bottom->Button_Sound_Clicked(); });
  Bind(bottom->buttonRate.get(), [bottom] { bottom->Button_Rate_Clicked(); });
  Bind(bottom->buttonMoreGames.get(), [bottom] { bottom->Button_MoreGames_Clicked(); });
  Bind(bottom->buttonLeaderboard.get(), [bottom] { bottom->Button_Leaderboard_Clicked(); });
  Bind(bottom->buttonBack.get(), [bottom] { bottom->Button_Back_Clicked(); });
  Bind(bottom->buttonRace.get(), [bottom] { bottom->Button_Race_Clicked(); });
  Ref<game::UI_CarSelection> cars(m.carSelection);
  Bind(bottom->buttonBuyCar.get(), [cars] { cars->Button_Buy_Clicked(); });

  Ref<game::UI_TopBar> top(m.topBar);
  Bind(m.videoButton, [top] { top->ButtonVideo(); });
  // The avatar opens avatar selection over whatever panel is shown (once: not over itself).
  Ref<SceneObject> avatarPanel(m.avatarPanel);
  Bind(m.avatarButton, [avatarPanel] {
    UIManager& ui = *UIManager::instance;
    if (avatarPanel && !avatarPanel->activeSelf()) ui.OpenPanel(avatarPanel.get());
  });
}

void BindPanels(const MenuLayout& m) {
  Ref<game::UI_CarSelection> cars(m.carSelection);
  Bind(m.carNext, [cars] { cars->NextCar(); });
  Bind(m.carPrevious, [cars] { cars->PreviousCar(); });
  Ref<game::UI_LevelSelection> levels(m.levelSelection);
  Bind(m.levelNext, [levels] { levels->NextLevel(); });
  Bind(m.levelPrevious, [levels] { levels->PreviousLevel(); });
  Bind(m.levelTimeTrial, [levels] { levels->StartTimeTrial(); });
  Bind(m.avatarClose, [] { UIManager::instance->BackButtonClicked(); });
  // The gear opens the settings over the main panel; its back button and Escape close them.
  Ref<SceneObject> settingsPanel(m.settingsPanel);
  Bind(m.settingsButton, [settingsPanel] {
    if (settingsPanel && !settingsPanel->activeSelf()) UIManager::instance->OpenPanel(settingsPanel.get());
  });
  Bind(m.settingsClose, [] { UIManager::instance->BackButtonClicked(); });
  Ref<game::UI_Settings> settings(m.settings);
  Bind(m.steerByTilt, [settings] { settings->ChooseSteering(false); });
  Bind(m.steerByButtons, [settings] { settings->ChooseSteering(true); });
  Bind(m.calibrate, [settings] { settings->Calibrate(); });
  Bind(m.graphics, [settings] { settings->NextGraphics(); });
  Bind(m.difficulty, [settings] { settings->NextDifficulty(); });
  Ref<game::UI_ConfirmDialog> confirm(m.confirm);
  Bind(m.confirmBuy, [confirm] { confirm->Confirm(); });
  Bind(m.confirmCancel, [confirm] { confirm->Cancel(); });
}

}  // namespace

void BuildMenuScene() {
  // The catalog, the profile and the services first: the menu's components read them.
  CreateSurvivors();
  game::GI_Garage* garage = menu::BuildGarage();

  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  // Hierarchy order is drawing order: the bars over the panels, avatar selection over both.
  MenuLayout layout;
  menu::BuildMainPanel(canvas, garage, layout);
  menu::BuildCarSelection(canvas, garage, layout);
  menu::BuildLevelSelection(canvas, layout);
  menu::BuildTopBar(canvas, layout);
  menu::BuildBottomBar(canvas, layout);
  menu::BuildAvatarSelection(canvas, layout);
  menu::BuildSettings(canvas, layout);
  menu::BuildConfirmDialog(canvas, layout);
  BindBars(layout);
  BindPanels(layout);

  // Made after the canvas, so its panels exist when it gathers them and shows the main panel.
  SceneObject::Create("UIManager")->AddComponent<UIManager>();
}

}  // namespace content
