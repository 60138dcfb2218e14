#pragma once
// The bottom bar of the menus: sound switch, rate, leaderboard, more games, buy car, back and
// race. Its race button leads from the main panel through car selection and level selection
// into the race; the other panels show and hide its buttons as they need them.

#include <cstdint>
#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Texture.h"

namespace engine {
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UI_BottomBar : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> spriteSoundOn;
  std::shared_ptr<engine::Sprite> spriteSoundOff;
  engine::Ref<engine::ui::Button> buttonSound;
  engine::Ref<engine::ui::Button> buttonRate;
  engine::Ref<engine::ui::Button> buttonLeaderboard;
  engine::Ref<engine::ui::Button> buttonMoreGames;
  engine::Ref<engine::ui::Button> buttonSettings;
  engine::Ref<engine::ui::Button> buttonBuyCar;
  engine::Ref<engine::ui::Button> buttonBack;
  engine::Ref<engine::ui::Button> buttonRace;
  engine::Ref<engine::ui::Text> textCarPrice;

  // Main panel: car selection; car selection: level selection; level selection: the race scene
  // of the track number stored under "QP_TrackNumber".
  void Button_Race_Clicked();
  // Closes the current panel; back on the main panel the bar shows its main-panel buttons.
  void Button_Back_Clicked();
  void Button_Sound_Clicked();
  void Button_Rate_Clicked();
  void Button_MoreGames_Clicked();
  void Button_Leaderboard_Clicked();

  // The sound button's picture follows the profile's sound switch.
  void UpdateButtons();
  // Shows more games, leaderboard, rate, sound and settings, and hides back; HideButtons the
  // reverse.
  void ShowButtons();
  void HideButtons();
  void ShowRaceButton();
  void HideRaceButton();
  // Shows the buy button with the price written "N0".
  void ShowBuyButton(std::int32_t price);
  void HideBuyButton();

 protected:
  // The leaderboard button starts hidden; it comes back with the main-panel buttons after a back.
  void OnFirstRun() override;
};

}  // namespace game
