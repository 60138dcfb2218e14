#pragma once
// A short notice over whatever the screen shows (the menu, a race, a result panel): one line of
// text in a red band near the top, on its own canvas above every other one, gone after a few
// seconds of real time (a paused game does not hold it). It lets the pointer through to what is
// under it. A new notice replaces the one showing.
//
//   game::Toast::Show("Could not save — your coins and cars are unchanged", 3.f);

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class Toast : public engine::Component {
 public:
  static constexpr int kSortOrder = 1000;  // above the menu's and the race's canvases

  static inline engine::Ref<Toast> instance;

  // Shows `text` for `seconds`; makes the notice's survivor object the first time.
  static void Show(const std::string& text, float seconds);
  // The text showing now, or empty.
  static std::string Showing();

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  void Build();

  engine::SceneObject* band_ = nullptr;
  engine::ui::Text* label_ = nullptr;
  float secondsLeft_ = 0.f;
};

}  // namespace game
