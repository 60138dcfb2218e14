#pragma once
// The one question a purchase asks ("Buy ONYX for 5,000?"), with Buy and Cancel, over the whole
// menu: the child "Dialog" of the canvas child "PANEL_CONFIRM", which carries this component and
// stays active. Escape cancels it. It is not a panel of the stack: it
// answers and goes, and the panel under it stays as it was.

#include <functional>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Text.h"

namespace game {

class UI_ConfirmDialog : public engine::Component {
 public:
  static inline engine::Ref<UI_ConfirmDialog> instance;

  engine::Ref<engine::SceneObject> dialog;
  engine::Ref<engine::ui::Text> textQuestion;

  // Shows `question`; `onConfirm` runs if the player taps Buy. A question asked while another
  // is open replaces it.
  void Ask(const std::string& question, std::function<void()> onConfirm);
  void Confirm();
  void Cancel();
  bool isOpen() const;
  // Whether the menu's dialog is up now.
  static bool IsOpen() { return instance && instance->isOpen(); }

 protected:
  void OnCreated() override;
  // Escape cancels, taking the key from the navigator, which also leaves it alone while the
  // dialog is open.
  void OnFrame() override;

 private:
  std::function<void()> onConfirm_;
};

}  // namespace game
