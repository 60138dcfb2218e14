#pragma once
// The menu's canvas, built panel by panel: a landscape phone layout with the top bar along the
// top edge, the bottom bar along the bottom edge and the panels between them, over the garage.
// Each builder makes its panel under "Canvas" with the names the scripts and tests rely on, and
// fills in the components it carries; MenuScene binds the buttons once everything exists.

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"

namespace game {
class GI_Garage;
class UI_AvatarSelection;
class UI_BottomBar;
class UI_CarSelection;
class UI_LevelSelection;
class UI_MainPanel;
class UI_Settings;
class UI_ConfirmDialog;
class UI_TopBar;
}  // namespace game

namespace content::menu {

// Heights of the bars in canvas units; the panels keep clear of them.
inline constexpr float kTopBarHeight = 96.f;
inline constexpr float kBottomBarHeight = 120.f;
// The least a touch target measures across: 48 density-independent pixels on a 5.5-inch phone,
// 80 of the 720 canvas units; and the font size whose capitals stand 12 px tall at 800x480.
inline constexpr float kLeastTarget = 80.f;
inline constexpr float kLeastFont = 25.f;

struct MenuLayout {
  game::UI_TopBar* topBar = nullptr;
  game::UI_BottomBar* bottomBar = nullptr;
  game::UI_MainPanel* mainPanel = nullptr;
  game::UI_CarSelection* carSelection = nullptr;
  game::UI_LevelSelection* levelSelection = nullptr;
  game::UI_AvatarSelection* avatarSelection = nullptr;
  engine::SceneObject* avatarPanel = nullptr;
  engine::ui::Button* avatarButton = nullptr;  // the top bar's "ImageAvatar"
  engine::ui::Button* videoButton = nullptr;
  engine::ui::Button* carNext = nullptr;
  engine::ui::Button* carPrevious = nullptr;
  engine::ui::Button* levelNext = nullptr;
  engine::ui::Button* levelPrevious = nullptr;
  engine::ui::Button* levelTimeTrial = nullptr;
  engine::ui::Button* avatarClose = nullptr;
  game::UI_Settings* settings = nullptr;
  engine::SceneObject* settingsPanel = nullptr;
  engine::ui::Button* settingsButton = nullptr;  // the bottom bar's gear
  engine::ui::Button* settingsClose = nullptr;
  engine::ui::Button* steerByTilt = nullptr;
  engine::ui::Button* steerByButtons = nullptr;
  engine::ui::Button* calibrate = nullptr;
  engine::ui::Button* graphics = nullptr;
  engine::ui::Button* difficulty = nullptr;
  game::UI_ConfirmDialog* confirm = nullptr;
  engine::ui::Button* confirmBuy = nullptr;
  engine::ui::Button* confirmCancel = nullptr;
};

void BuildTopBar(engine::SceneObject* canvas, MenuLayout& layout);
void BuildBottomBar(engine::SceneObject* canvas, MenuLayout& layout);
void BuildMainPanel(engine::SceneObject* canvas, game::GI_Garage* garage, MenuLayout& layout);
void BuildCarSelection(engine::SceneObject* canvas, game::GI_Garage* garage, MenuLayout& layout);
void BuildLevelSelection(engine::SceneObject* canvas, MenuLayout& layout);
void BuildAvatarSelection(engine::SceneObject* canvas, MenuLayout& layout);
void BuildSettings(engine::SceneObject* canvas, MenuLayout& layout);
// Over everything: the purchase question.
void BuildConfirmDialog(engine::SceneObject* canvas, MenuLayout& layout);

}  // namespace content::menu
