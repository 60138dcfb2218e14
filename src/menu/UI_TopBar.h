#pragma once
// The top bar of the menus: the player's avatar (a button that opens avatar selection), the coin
// count and the rewarded-video button.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class UI_TopBar : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imageAvatar;
  engine::Ref<engine::ui::Text> textCoins;
  engine::Ref<engine::SceneObject> buttonVideo;

  // Writes the coins ("N0") and the current avatar's picture from the profile.
  void UpdateUserDetails();
  // The video button's press: asks for a rewarded video; hides the button when none is ready.
  void ButtonVideo();

 protected:
  // Listens for a watched video's coins, which may come while the bar is hidden.
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstRun() override;
  // The video button is shown exactly while a video is ready: it comes the frame the first
  // video has loaded, and goes while the next one loads.
  void OnFrame() override;

 private:
  void ShowVideoButton();
};

}  // namespace game
