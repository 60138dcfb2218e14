#include "platform/engine/ui/Canvas.h"

#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/UiRegistry.h"

namespace engine::ui {

Canvas::Canvas(const Canvas& o)
    : Component(o),
      referenceResolution(o.referenceResolution),
      matchWidthOrHeight(o.matchWidthOrHeight),
      sortOrder(o.sortOrder) {}

Canvas::~Canvas() {
  UiRegistry::Remove(this);
}
void Canvas::OnEnabled() {
  UiRegistry::Add(this);
}
void Canvas::OnDisabled() {
  UiRegistry::Remove(this);
}

float Canvas::scaleFactor() const {
  const Engine& e = Engine::Current();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
  // Blend in log space, so a screen twice as wide and half as high keeps a scale of 1 at 0.5.
  float logW = std::log2(e.screenWidth() / referenceResolution.x);
  float logH = std::log2(e.screenHeight() / referenceResolution.y);
  return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

Rect Canvas::pixelRect() const {
  const Engine& e = Engine::Current();
  return {0, 0, static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())};
}

}  // namespace engine::ui
