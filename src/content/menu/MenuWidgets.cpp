/*
 * Builds the menu's widgets out of scene objects with a UiRect and image, text, button or slider
 * components, so the panel builders only give names, places and colours. Element and Filling make
 * the bare rectangles, Picture and Label put a component on an Element, and the buttons and bars
 * are put together from those. Decoration inside a widget has raycastTarget turned off where it is
 * an image, so presses reach the object that holds the Button or Slider. Bind is separate from
 * building and needs a button that already exists.
 */
#include "content/menu/MenuWidgets.h"

#include <algorithm>

#include "content/menu/MenuLayout.h"
#include "menu/UIManager.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/UiRect.h"

namespace content::menu {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

SceneObject* Element(const std::string& name, SceneObject* parent, const Placement& at) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->AddComponent<ui::UiRect>()->Place(at.anchor, at.position, at.size, at.pivot);
  return o;
}

SceneObject* Filling(const std::string& name, SceneObject* parent, float inset) {
  SceneObject* o = SceneObject::Create(name, parent);
  // The far corner's inset is negative because offsets count from the anchored corner: an inset of
  // 10 in a 200 x 100 parent gives 180 x 80.
  o->AddComponent<ui::UiRect>()->Stretch({0, 0}, {1, 1}, {inset, inset}, {-inset, -inset});
  return o;
}

ui::Image* Picture(const std::string& name, SceneObject* parent, const Placement& at,
                   const std::string& sprite, Color color) {
  SceneObject* o = Element(name, parent, at);
  auto* image = o->AddComponent<ui::Image>(color);
  if (!sprite.empty()) image->sprite = engine::Sprite::Load(sprite);
  return image;
}

ui::Text* Label(const std::string& name, SceneObject* parent, const Placement& at, const std::string& text,
                float fontSize, Color color, ui::TextAlign align, bool bold) {
  SceneObject* o = Element(name, parent, at);
  auto* label = o->AddComponent<ui::Text>(text, fontSize, color, align);
  label->bold = bold;
  return label;
}

ui::Button* RoundButton(const std::string& name, SceneObject* parent, const Placement& at,
                        const std::string& icon, Color color) {
  ui::Image* disc = Picture(name, parent, at, "UI/ButtonRound", color);
  // The icon is sized from the height alone, so the placement should be square; a disc of 92 gets
  // an icon of about 51.5.
  float side = at.size.y * 0.56f;
  Picture("Icon", &disc->sceneObject(), {{0.5f, 0.5f}, {0, 3}, {side, side}}, icon)->raycastTarget = false;
  return disc->sceneObject().AddComponent<ui::Button>();
}

ui::Slider* SliderBar(const std::string& name, SceneObject* parent, const Placement& at, float min,
                      float max) {
  // A thumb-high band takes the presses (at least kLeastTarget, however thin the bar); the track,
  // the fill and the handle show the value and let taps through.
  const float bar = at.size.y;
  // Only the copy grows: a bar 20 high gets a band of 80, while the track keeps its 20.
  Placement hit = at;
  hit.size.y = std::max(bar, kLeastTarget);
  // Fully transparent but still a raycast target, so it takes presses without being seen.
  ui::Image* band = Picture(name, parent, hit, "", Color(1, 1, 1, 0.f));
  SceneObject* o = &band->sceneObject();
  // Replaces the placement Picture gave with one that spans the band's width and stays bar units
  // high about its middle, -10 to 10 for a bar of 20.
  auto alongTheBar = [bar](ui::Image* image) {
    image->raycastTarget = false;
    image->sceneObject().GetComponent<ui::UiRect>()->Stretch({0, 0.5f}, {1, 0.5f}, {0, -bar / 2},
                                                             {0, bar / 2});
  };
  alongTheBar(Picture("Track", o, {{0.5f, 0.5f}, {0, 0}, at.size}, "UI/Bar", Color(1, 1, 1, 0.16f)));
  ui::Image* fill = Picture("Fill", o, {{0.5f, 0.5f}, {0, 0}, at.size}, "UI/Bar", palette::kAccent);
  alongTheBar(fill);
  fill->type = ui::ImageType::Filled;
  fill->raycastTarget = false;
  float knob = bar * 2.2f;
  Picture("Handle", o, {{0, 0.5f}, {0, 0}, {knob, knob}}, "UI/ButtonRound", Color::White())->raycastTarget =
      false;
  auto* slider = o->AddComponent<ui::Slider>();
  slider->minValue = min;
  slider->maxValue = max;
  // The value moves in whole steps, so a range of 0 to 1 would have just two stops; pass a range
  // with as many units as steps wanted.
  slider->wholeNumbers = true;
  return slider;
}

ui::Button* WideButton(const std::string& name, SceneObject* parent, const Placement& at,
                       const std::string& caption, Color color, const std::string& icon) {
  ui::Image* face = Picture(name, parent, at, "UI/Button", color);
  SceneObject* o = &face->sceneObject();
  float side = at.size.y * 0.5f;
  // Room for the icon comes off the caption's left. At 320 x 96 the icon is 48 and ends at 68,
  // textLeft is 62, and the caption's box runs from 70 to 312.
  float textLeft = icon.empty() ? 0.f : side + 14.f;
  if (!icon.empty()) {
    Picture("Icon", o, {{0, 0.5f}, {20 + side / 2, 4}, {side, side}}, icon)->raycastTarget = false;
  }
  auto* text = Label("Caption", o, {{0.5f, 0.5f}, {textLeft / 2, 4}, {at.size.x - textLeft - 16, at.size.y}},
                     caption, at.size.y * 0.42f, Color::White(), ui::TextAlign::MiddleCenter, true);
  (void)text;
  return o->AddComponent<ui::Button>();
}

ui::Image* Bar(const std::string& name, SceneObject* parent, const Placement& at, Color color) {
  ui::Image* track = Picture(name, parent, at, "UI/Bar", Color(1, 1, 1, 0.12f));
  track->raycastTarget = false;
  SceneObject* fillObject = Filling("Fill", &track->sceneObject());
  auto* fill = fillObject->AddComponent<ui::Image>(Color(color.r, color.g, color.b, color.a));
  fill->sprite = engine::Sprite::Load("UI/Bar");
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Horizontal;
  fill->fillOrigin = ui::FillOrigin::Left;
  fill->raycastTarget = false;
  // The fill is returned because its filled amount shows the value; the track is its parent.
  return fill;
}

void Bind(ui::Button* button, std::function<void()> handler) {
  // The manager is looked up at each press, not now, so binding may come before it exists, and
  // without one the handler still runs. Binding the same button twice adds a second sound and
  // handler.
  button->AddListener([] {
    if (game::UIManager::instance) game::UIManager::instance->PlayButtonClickSound();
  });
  button->AddListener(std::move(handler));
}

}  // namespace content::menu
