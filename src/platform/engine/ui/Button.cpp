#include "platform/engine/ui/Button.h"

#include <exception>
#include <string>

#include "platform/engine/core/CallGuard.h"
#include "platform/engine/core/Log.h"

namespace engine::ui {

void Button::Press() {
  // A handler may change the listeners (or destroy this button's object at the frame's end).
  std::vector<Handler> handlers = handlers_;
  GameCodeScope scope;
  for (auto& h : handlers) {
    try {
      if (h) h();
    } catch (const std::exception& e) {
      Log::Error(std::string("Button click handler failed: ") + e.what());
    }
  }
}

Color Button::currentTint() const {
  if (!interactable) return disabledColor;
  return held_ ? pressedColor : normalColor;
}

}  // namespace engine::ui
