#pragma once
// The root of a screen-space UI. Layouts are made in canvas units for `referenceResolution`
// and scaled to the screen: with `matchWidthOrHeight` 1 the scale follows the screen height (a
// 16:9 layout keeps its sizes on a 4:3 or 21:9 screen and anchors move its parts to the edges),
// with 0 it follows the width, in between it blends the two.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  Canvas() = default;
  Canvas(const Canvas& o);
  ~Canvas() override;

  Vector2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 1.f;
  int sortOrder = 0;  // higher canvases draw on top and take the pointer first

  // Screen pixels per canvas unit on the current screen.
  float scaleFactor() const;
  // The whole screen in pixels.
  Rect pixelRect() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine::ui
