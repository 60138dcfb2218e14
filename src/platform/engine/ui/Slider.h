#pragma once
// A horizontal slider: a value between `minValue` and `maxValue` that the pointer sets by going
// down anywhere on the slider and dragging along it. Its look is its children: "Fill", a Filled
// horizontal Image showing the share of the range below the value, and "Handle", whose anchor
// follows the value from the left edge (0) to the right edge (1). A slider covered by another
// pointer target, inactive or not interactable gets no drag.

#include <functional>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine::ui {

class Slider : public Component {
 public:
  using Handler = std::function<void(float)>;

  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool interactable = true;

  float value() const { return value_; }
  // Clamps (and rounds, for whole numbers) `v`, shows it, and calls the handlers when it changed.
  void SetValue(float v);
  // Sets the value without calling the handlers (when the game loads a stored setting).
  void SetValueWithoutNotify(float v);
  // The value under a pixel's x on the slider's rectangle in pixels.
  void SetValueFromPixel(float x, const Rect& rect);
  // The share of the range below the value, 0..1.
  float normalizedValue() const;
  void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
  // Held by the pointer now.
  bool isDragged() const { return dragged_; }

 protected:
  void OnEnabled() override { Show(); }

 private:
  friend class UiSystem;
  float Clean(float v) const;
  void Show();
  float value_ = 0.f;
  bool dragged_ = false;
  std::vector<Handler> handlers_;
};

}  // namespace engine::ui
