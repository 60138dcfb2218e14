/*
 * Lays out the UI top-down and turns pointer presses into button clicks and slider drags. Walk
 * visits the sorted outer canvases and their active descendants with pixel rectangles, and Raycast
 * and PixelRectOf are built on it, each running a fresh walk. ButtonAt and SliderAt climb from the
 * raycast hit to the control that owns it. PollInput compares this frame's pointer with wasDown_
 * to find presses and releases.
 */
#include "platform/engine/ui/UiSystem.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GridLayout.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiRegistry.h"

namespace engine::ui {

namespace {

struct Canvases {
  std::vector<Canvas*> list;
};

std::vector<Canvas*>& CanvasList() {
  return Engine::Current().RunState<Canvases>().list;
}

// Each child is visited before its own children, so what is visited later is drawn on top. An
// inactive child is skipped with its whole subtree and uses up no grid cell, which keeps the
// numbering in step with GridIndex in UiRect.cpp.
void WalkChildren(SceneObject& object, const Rect& rect, float scale, const UiSystem::Visitor& visit) {
  GridLayout* grid = object.GetComponent<GridLayout>();
  int cell = 0;
  for (Transform* t : object.transform().children()) {
    SceneObject& child = t->sceneObject();
    if (!child.activeSelf()) continue;
    Rect r = rect;
    if (grid) {
      r = grid->CellRect(cell++, rect, scale);
    } else if (auto* ui = child.GetComponent<UiRect>()) {
      r = ui->RectIn(rect, scale);
    }
    visit(child, r, scale);
    WalkChildren(child, r, scale, visit);
  }
}

bool IsTarget(const SceneObject& o) {
  if (auto* img = o.GetComponent<Image>(); img && img->raycastTarget) return true;
  if (auto* txt = o.GetComponent<Text>(); txt && txt->raycastTarget) return true;
  // A Button or Slider is a target even when its image has raycastTarget off.
  return o.GetComponent<Button>() != nullptr || o.GetComponent<Slider>() != nullptr;
}

}  // namespace

const std::vector<Canvas*>& UiRegistry::canvases() {
  return CanvasList();
}
void UiRegistry::Add(Canvas* c) {
  auto& l = CanvasList();
  // Adding twice keeps one entry; a duplicate would be walked and visited twice.
  if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
}
void UiRegistry::Remove(Canvas* c) {
  if (!Engine::TryCurrent()) return;  // a canvas that outlives its engine was never drawn by it
  auto& l = CanvasList();
  l.erase(std::remove(l.begin(), l.end(), c), l.end());
}

std::vector<Canvas*> UiSystem::SortedCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : CanvasList()) {
    // A canvas inside another is laid out as part of its outer one.
    Transform* p = c->transform().parent();
    bool nested = false;
    for (; p && !nested; p = p->parent()) nested = p->sceneObject().GetComponent<Canvas>() != nullptr;
    if (!nested) out.push_back(c);
  }
  // Stable, so canvases with equal sortOrder keep the order in which they were added.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void UiSystem::Walk(const Visitor& visit) {
  for (Canvas* c : SortedCanvases()) {
    SceneObject& root = c->sceneObject();
    Rect r = c->pixelRect();
    float scale = c->scaleFactor();
    visit(root, r, scale);
    WalkChildren(root, r, scale, visit);
  }
}

// Each later hit overwrites the earlier one, so the last in drawing order, the topmost, remains.
SceneObject* UiSystem::Raycast(Vector2 pixel) {
  SceneObject* hit = nullptr;
  Walk([&](SceneObject& o, const Rect& r, float) {
    if (r.Contains(pixel) && IsTarget(o)) hit = &o;
  });
  return hit;
}

// Only the topmost target's ancestors are searched, so an image in front blocks a button behind
// it. The first button met decides: if it is disabled the result is null, even when an outer
// button is usable.
Button* UiSystem::ButtonAt(Vector2 pixel) {
  SceneObject* target = Raycast(pixel);
  for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) {
    if (auto* b = t->sceneObject().GetComponent<Button>())
      return b->interactable && b->isEnabled() ? b : nullptr;
    // Checked after the button, so a button on the canvas object itself still counts.
    if (t->sceneObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

Slider* UiSystem::SliderAt(Vector2 pixel) {
  if (ButtonAt(pixel)) return nullptr;
  SceneObject* target = Raycast(pixel);
  for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) {
    if (auto* s = t->sceneObject().GetComponent<Slider>())
      return s->interactable && s->isEnabled() ? s : nullptr;
    if (t->sceneObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

std::optional<Rect> UiSystem::PixelRectOf(const SceneObject& object) {
  std::optional<Rect> found;
  Walk([&](SceneObject& o, const Rect& r, float) {
    if (&o == &object) found = r;
  });
  return found;
}

// A press on a slider drags it until the pointer comes up; the value follows the pointer's x.
void UiSystem::Drag(const InputState& in, bool down) {
  if (down && !wasDown_) {
    dragged_ = SliderAt(in.pointerPosition);
    if (dragged_) dragged_->dragged_ = true;
  }
  Slider* s = dragged_.get();
  if (!s) return;
  // Also runs on the frame of the release, so the slider takes the final pointer position. A
  // slider that is not shown has no rectangle and keeps its value.
  if (auto rect = PixelRectOf(s->sceneObject()); rect && s->interactable)
    s->SetValueFromPixel(in.pointerPosition.x, *rect);
  if (!down) {
    s->dragged_ = false;
    dragged_ = nullptr;
  }
}

void UiSystem::PollInput() {
  const InputState& in = Engine::Current().input();
  // A virtual pointer counts as up, so turning virtual during a press ends it like a release.
  bool down = in.pointerDown && !in.pointerVirtual;
  // Must come before wasDown_ is updated below, because Drag detects a new press from it too.
  Drag(in, down);
  if (down && !wasDown_) {
    pressed_ = ButtonAt(in.pointerPosition);
    if (pressed_) pressed_->held_ = true;
  } else if (!down && wasDown_) {
    Button* b = pressed_.get();
    pressed_ = nullptr;
    if (b) {
      b->held_ = false;
      // The click needs the release to find the same button again; sliding off it, or the button
      // becoming covered or not interactable meanwhile, cancels the click.
      if (ButtonAt(in.pointerPosition) == b) b->Press();
    }
  }
  wasDown_ = down;
}

}  // namespace engine::ui
