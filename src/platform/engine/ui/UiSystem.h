#pragma once
// Routes the primary pointer to buttons and walks the UI in drawing order. Added to the engine
// by the composition root in every mode (headless scripts tap buttons too), after the input back
// end so it sees this frame's pointer. Clicks run during the input phase.

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Button;
class Canvas;
class Slider;

class UiSystem : public EngineSystem {
 public:
  SystemOrder order() const override { return SystemOrder::Ui; }
  void PollInput() override;

  // Calls `visit(object, rect)` for every active UI object of every active canvas in drawing
  // order (canvases by sort order, then hierarchy order; later ones are on top). `rect` is the
  // object's rectangle in pixels; the scale of its canvas is passed too.
  using Visitor = std::function<void(SceneObject& object, const Rect& rect, float scale)>;
  static void Walk(const Visitor& visit);
  // The topmost pointer target (an Image or Text with raycastTarget, or a Button) at `pixel`.
  static SceneObject* Raycast(Vector2 pixel);
  // The button that takes a tap at `pixel`: the raycast target's own or nearest ancestor's
  // button, if active and interactable.
  static Button* ButtonAt(Vector2 pixel);
  // The slider that takes a press at `pixel` (when no button does), as ButtonAt finds buttons.
  static Slider* SliderAt(Vector2 pixel);
  // An object's rectangle in pixels as the last walk laid it out; none when it is not shown.
  static std::optional<Rect> PixelRectOf(const SceneObject& object);
  // Active canvases by sort order (lowest first).
  static std::vector<Canvas*> SortedCanvases();

 private:
  void Drag(const InputState& in, bool down);
  bool wasDown_ = false;
  Ref<Button> pressed_;
  Ref<Slider> dragged_;
};

}  // namespace engine::ui
