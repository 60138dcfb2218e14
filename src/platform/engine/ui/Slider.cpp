/*
 * Holds one cleaned value and mirrors it into the child objects. A pixel becomes a share of the
 * range, then a value that is clamped and shown before any handler hears of it, so handlers see
 * the slider already up to date.
 */
#include "platform/engine/ui/Slider.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/core/CallGuard.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRect.h"

namespace engine::ui {

float Slider::Clean(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // Clamping would let NaN through; infinities of either sign also become the lower bound.
  if (!std::isfinite(v)) v = lo;
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  // Also works for a reversed range: from 10 to 0, value 4 gives -6 / -10 = 0.6.
  return span == 0.f ? 0.f : Clamp01((value_ - minValue) / span);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clean(v);
  Show();
}

void Slider::SetValue(float v) {
  float before = value_;
  SetValueWithoutNotify(v);
  // Compares cleaned values, so a drag within one whole number calls nobody.
  if (value_ == before) return;
  // A copy, so a handler that adds listeners does not disturb this loop.
  std::vector<Handler> handlers = handlers_;
  GameCodeScope scope;
  for (auto& h : handlers) {
    try {
      if (h) h(value_);
    } catch (const std::exception& e) {
      Log::Error(std::string("Slider handler failed: ") + e.what());
    }
  }
}

void Slider::SetValueFromPixel(float x, const Rect& rect) {
  float share = rect.width > 0.f ? Clamp01((x - rect.x) / rect.width) : 0.f;
  SetValue(minValue + share * (maxValue - minValue));
}

void Slider::Show() {
  float share = normalizedValue();
  if (Transform* fill = transform().Find("Fill"))
    if (auto* image = fill->sceneObject().GetComponent<Image>()) image->fillAmount = share;
  if (Transform* handle = transform().Find("Handle"))
    if (auto* rect = handle->sceneObject().GetComponent<UiRect>()) {
      rect->anchorMin.x = share;
      rect->anchorMax.x = share;
    }
}

}  // namespace engine::ui
