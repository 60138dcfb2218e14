#pragma once
// A clickable UI element. A press starts when the pointer goes down on the button and it is the
// topmost pointer target there; the click handlers run when the pointer comes up over the same
// button. An inactive, non-interactable or covered button gets nothing. While held, an Image on
// the same object is tinted with `pressedColor`.

#include <functional>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine::ui {

class Button : public Component {
 public:
  using Handler = std::function<void()>;

  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor = Color(0.78f, 0.78f, 0.78f);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

  void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
  void RemoveAllListeners() { handlers_.clear(); }
  int listenerCount() const { return static_cast<int>(handlers_.size()); }
  // Runs every click handler in the order they were added (a tap, or a script's `press`).
  void Press();
  // Held down by the pointer now.
  bool isPressed() const { return held_; }
  // The tint for an Image on this object.
  Color currentTint() const;

 private:
  friend class UiSystem;
  std::vector<Handler> handlers_;
  bool held_ = false;
};

}  // namespace engine::ui
