/*
 * Assembles scene objects from a rect plus an image or a text, and returns them for the caller to
 * place. RoundedBox is a Box whose image gets a sprite drawn pixel by pixel for the given size.
 * The sprite holds only greys and transparency, which leaves the colour to the image's tint.
 */
#include "platform/ads/AdWidgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRect.h"

namespace ads::widgets {

using engine::SceneObject;

engine::SceneObject* Screen(const std::string& name, int sortOrder) {
  SceneObject* root = SceneObject::Create(name);
  root->KeepAcrossLoads();
  root->AddComponent<engine::ui::Canvas>()->sortOrder = sortOrder;
  return root;
}

engine::ui::UiRect& RectOf(engine::SceneObject* object) {
  // Reuses a rect that is already there, so callers can lay out an object without knowing how it
  // was made.
  if (auto* r = object->GetComponent<engine::ui::UiRect>()) return *r;
  return *object->AddComponent<engine::ui::UiRect>();
}

engine::SceneObject* Box(const std::string& name, engine::SceneObject* parent, engine::Color color) {
  SceneObject* o = SceneObject::Create(name, parent);
  RectOf(o);
  o->AddComponent<engine::ui::Image>(color);
  return o;
}

namespace {

// A white rounded rectangle with a soft one-pixel edge, darkening towards the bottom.
std::shared_ptr<engine::Sprite> RoundedSprite(int w, int h, float r, float shade) {
  engine::Image img(w, h);
  for (int y = 0; y < h; ++y) {
    // A straight blend from 1 in the first row to shade in the last: with shade 0.8 and 101 rows,
    // row 50 gets 0.9. The max avoids dividing by zero when there is a single row.
    float grey = 1.f + (shade - 1.f) * (static_cast<float>(y) / std::max(1, h - 1));
    for (int x = 0; x < w; ++x) {
      // Distance outside the rectangle shrunk by r, then to the rounded edge.
      float dx = std::max(std::abs(x + 0.5f - w * 0.5f) - (w * 0.5f - r), 0.f);
      float dy = std::max(std::abs(y + 0.5f - h * 0.5f) - (h * 0.5f - r), 0.f);
      // Fades over one pixel across the corner's arc: with r = 36, a pixel centre 35.5 from the
      // arc's centre gets 1, one at 36 gets 0.5 and one at 36.5 gets 0.
      float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
      img.SetPixel(x, y, engine::Color(grey, grey, grey, coverage));
    }
  }
  return engine::Texture::Create(std::move(img));
}

}  // namespace

engine::SceneObject* RoundedBox(const std::string& name, engine::SceneObject* parent, engine::Color color,
                                engine::Vector2 size, float radius, float shade) {
  SceneObject* o = Box(name, parent, color);
  // One canvas unit becomes one pixel, and at least one pixel is drawn each way.
  int w = std::max(1, static_cast<int>(std::lround(size.x))),
      h = std::max(1, static_cast<int>(std::lround(size.y)));
  // The radius is capped at half the shorter side, so a 360 by 84 box asked for 60 gets 42 and its
  // corners do not overlap.
  o->GetComponent<engine::ui::Image>()->sprite =
      RoundedSprite(w, h, std::min(radius, std::min(w, h) * 0.5f), shade);
  return o;
}

engine::ui::Text* Label(const std::string& name, engine::SceneObject* parent, const std::string& text,
                        float size, engine::Color color, engine::ui::TextAlign align) {
  SceneObject* o = SceneObject::Create(name, parent);
  RectOf(o);
  return o->AddComponent<engine::ui::Text>(text, size, color, align);
}

}  // namespace ads::widgets
