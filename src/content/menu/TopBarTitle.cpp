#include "content/menu/TopBarTitle.h"

#include <algorithm>

#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiRect.h"

namespace content::menu {

namespace {

namespace ui = engine::ui;

// The horizontal extent, in canvas units from the bar's left edge, of elements anchored to one
// end of a bar `barWidth` wide. Each element is a fixed-size rectangle anchored at x 0 or 1.
void Extent(const std::vector<engine::Ref<engine::SceneObject>>& objects, float barWidth, float& lo,
            float& hi) {
  for (const auto& ref : objects) {
    const engine::SceneObject* o = ref.get();
    const auto* rect = o ? o->GetComponent<ui::UiRect>() : nullptr;
    if (!rect) continue;
    float left = rect->anchorMin.x * barWidth + rect->anchoredPosition.x - rect->pivot.x * rect->sizeDelta.x;
    lo = std::min(lo, left);
    hi = std::max(hi, left + rect->sizeDelta.x);
  }
}

}  // namespace

void TopBarTitle::OnFirstRun() {
  lastWidth_ = -1.f;
}

void TopBarTitle::OnLateFrame() {
  const ui::UiRect* rect = sceneObject().GetComponent<ui::UiRect>();
  const ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
  float scale = canvas ? canvas->scaleFactor() : 1.f;
  float width = scale > 0.f ? engine::Screen::width() / scale : 0.f;
  if (width == lastWidth_) return;
  lastWidth_ = width;
  Fit(width);
}

void TopBarTitle::Fit(float barWidth) {
  ui::Text* text = title.get();
  if (!text) return;
  auto room = [&](bool withCaption, float& from, float& to) {
    float lo = barWidth, hi = 0.f, rightLo = barWidth, rightHi = 0.f;
    Extent(leftEnd, barWidth, lo, hi);
    if (withCaption) Extent(caption, barWidth, lo, hi);
    Extent(rightEnd, barWidth, rightLo, rightHi);
    from = hi + margin;
    to = rightLo - margin;
  };
  float from = 0.f, to = barWidth;
  room(true, from, to);
  bool withCaption = (to - from) >= minFontSize * widthPerFontSize;
  if (!withCaption) room(false, from, to);
  for (const auto& o : caption)
    if (o) o->SetActive(withCaption);
  float size = std::clamp((to - from) / widthPerFontSize, 1.f, fontSize);
  float textWidth = size * widthPerFontSize;
  // In the middle of the bar when that leaves both ends clear, else in the middle of the room.
  float centre = barWidth / 2.f;
  if (centre - textWidth / 2.f < from || centre + textWidth / 2.f > to) centre = (from + to) / 2.f;
  text->fontSize = size;
  if (auto* rect = text->sceneObject().GetComponent<ui::UiRect>())
    rect->Place({0.f, 0.5f}, {centre, rect->anchoredPosition.y}, {textWidth, rect->sizeDelta.y});
}

}  // namespace content::menu
