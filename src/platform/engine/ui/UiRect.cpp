/*
 * Computes where a UI element lands on screen from its anchors, offsets and pivot. RectIn does the
 * arithmetic for one level; Resolve recurses up to the nearest Canvas, or to the screen, and
 * applies it level by level on the way back down. Nothing is cached, so ScreenRect repeats the
 * climb on every call.
 */
#include "platform/engine/ui/UiRect.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GridLayout.h"

namespace engine::ui {

void UiRect::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot_) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  pivot = pivot_;
}

// Turns edge insets into the stored size and position using the current pivot, so a pivot changed
// afterwards moves the element. With x insets 36 and -120 and pivot 0.5, sizeDelta.x is -156 and
// anchoredPosition.x is 36 - 78 = -42; in a parent 900 wide that gives 36 to 780.
void UiRect::Stretch(Vector2 anchorMin_, Vector2 anchorMax_, Vector2 offsetMin, Vector2 offsetMax) {
  anchorMin = anchorMin_;
  anchorMax = anchorMax_;
  sizeDelta = offsetMax - offsetMin;
  anchoredPosition = {offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y};
}

Rect UiRect::RectIn(const Rect& p, float scale) const {
  float ax0 = p.x + p.width * anchorMin.x, ax1 = p.x + p.width * anchorMax.x;
  float ay0 = p.y + p.height * anchorMin.y, ay1 = p.y + p.height * anchorMax.y;
  float w = (ax1 - ax0) + sizeDelta.x * scale, h = (ay1 - ay0) + sizeDelta.y * scale;
  // The parent is already in pixels, so only the element's own offsets are multiplied by the
  // scale.
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * scale;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * scale;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

namespace {

// The index of `child` among the active children of its parent that a grid arranges.
int GridIndex(const SceneObject& child) {
  // An inactive child gets the index of the next active sibling, as it takes no cell itself.
  int index = 0;
  for (Transform* t : child.transform().parent()->children()) {
    if (&t->sceneObject() == &child) return index;
    if (t->sceneObject().activeSelf()) ++index;
  }
  return index;
}

// The rectangle and scale of `object` by walking up to its canvas (or the screen).
void Resolve(const SceneObject& object, Rect& rect, float& scale) {
  // Tested before the element's own UiRect, which is therefore ignored on an object carrying a
  // Canvas.
  if (auto* canvas = object.GetComponent<Canvas>()) {
    rect = canvas->pixelRect();
    scale = canvas->scaleFactor();
    return;
  }
  Transform* parent = object.transform().parent();
  if (!parent) {
    const Engine& e = Engine::Current();
    rect = {0, 0, static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())};
    scale = 1.f;
  } else {
    Resolve(parent->sceneObject(), rect, scale);
    if (auto* grid = parent->sceneObject().GetComponent<GridLayout>()) {
      rect = grid->CellRect(GridIndex(object), rect, scale);
      return;
    }
  }
  // An object without a UiRect passes its parent's rectangle on unchanged.
  if (auto* self = object.GetComponent<UiRect>()) rect = self->RectIn(rect, scale);
}

}  // namespace

Rect UiRect::ScreenRect() const {
  Rect r;
  float scale = 1.f;
  Resolve(sceneObject(), r, scale);
  return r;
}

Canvas* UiRect::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->sceneObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine::ui
