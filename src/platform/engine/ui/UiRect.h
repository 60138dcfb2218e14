#pragma once
// The rectangle of a UI element, relative to its parent's (or to the screen for the object
// carrying the Canvas). Anchors are fractions of the parent rectangle (0,0 bottom-left, 1,1
// top-right); when both anchors are equal the element keeps its size (`sizeDelta`) and sits
// `anchoredPosition` from the anchor point; when they differ it stretches with the parent and
// `sizeDelta` is added to the stretched size. The pivot is the point of the element that sits
// on the anchored position. Positions and sizes are in canvas units.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine::ui {

class Canvas;

class UiRect : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // Fixed-size element at `position` from one anchor point.
  void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot_ = {0.5f, 0.5f});
  // Stretches between the anchors with the given insets from the anchored edges:
  // `offsetMin` is the bottom-left corner's, `offsetMax` the top-right's (Unity style).
  void Stretch(Vector2 anchorMin_ = {0, 0}, Vector2 anchorMax_ = {1, 1}, Vector2 offsetMin = {},
               Vector2 offsetMax = {});

  // The rectangle on screen in pixels, origin bottom-left. An element under no Canvas uses the
  // whole screen as its parent and a scale of 1.
  Rect ScreenRect() const;
  // The rectangle inside a parent rectangle at `scale` pixels per canvas unit.
  Rect RectIn(const Rect& parent, float scale) const;
  // The Canvas this element belongs to (its own object's or the nearest ancestor's), or none.
  Canvas* canvas() const;
};

}  // namespace engine::ui
