/*
 * Builds the widgets in layers: Element places a bare rectangle, Sprite and Label put a picture or
 * text on one, and the two button builders combine these. Sprites let taps through by default, and
 * only a button's face is switched back on. Shade stands apart, stretching over its parent and
 * leaving its image's tap setting as it was created.
 */
#include "content/RaceUiWidgets.h"

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

namespace content::raceui {

namespace ui = engine::ui;

SceneObject* Element(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->AddComponent<ui::UiRect>()->Place(anchor, position, size);
  return o;
}

ui::Image* Sprite(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position,
                  Vector2 size, const char* sprite, Color color) {
  SceneObject* o = Element(name, parent, anchor, position, size);
  auto* image = o->AddComponent<ui::Image>(sprite ? engine::Texture::Load(sprite) : nullptr, color);
  image->raycastTarget = false;
  return image;
}

ui::Text* Label(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                const std::string& text, float fontSize, Color color) {
  SceneObject* o = Element(name, parent, anchor, position, size);
  auto* label = o->AddComponent<ui::Text>(text, fontSize, color);
  label->bold = true;
  return label;
}

ui::Button* RoundButton(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position,
                        float diameter, const char* icon, Color color) {
  ui::Image* face = Sprite(name, parent, anchor, position, {diameter, diameter}, "UI/ButtonRound", color);
  // Undoes the setting made in Sprite, since the face has to catch the press. The icon keeps it
  // off and so does not block the face beneath.
  face->raycastTarget = true;
  SceneObject* o = &face->sceneObject();
  float iconSize = diameter * 0.62f;
  Sprite("Icon", o, {0.5f, 0.5f}, {0, 0}, {iconSize, iconSize}, icon, Color::White())->preserveAspect = true;
  return o->AddComponent<ui::Button>();
}

ui::Button* WideButton(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position,
                       Vector2 size, const std::string& caption, Color color, const char* icon) {
  ui::Image* face = Sprite(name, parent, anchor, position, size, "UI/Button", color);
  face->raycastTarget = true;
  SceneObject* o = &face->sceneObject();
  float iconSize = size.y * 0.62f;
  float textShift = 0.f;
  if (icon) {
    Sprite("Icon", o, {0, 0.5f}, {size.y * 0.55f, 2}, {iconSize, iconSize}, icon, Color::White())
        ->preserveAspect = true;
    // Moves the caption clear of the icon. For a 430 by 96 button the icon is 59.52 wide, centred
    // 52.8 from the left edge; the shift is 28.8.
    textShift = size.y * 0.3f;
  }
  // Narrowing by twice the shift keeps the label's right end on the button's edge: in a 430 by 96
  // button with an icon it is 372.4 wide and runs from 57.6 to 430. Without an icon it fills the
  // whole width.
  Label("Text", o, {0.5f, 0.5f}, {textShift, 2}, {size.x - 2 * textShift, size.y}, caption, size.y * 0.38f);
  return o->AddComponent<ui::Button>();
}

SceneObject* Shade(const std::string& name, SceneObject* parent, float opacity) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->AddComponent<ui::UiRect>()->Stretch();
  o->AddComponent<ui::Image>(Color(0, 0, 0, opacity));
  return o;
}

}  // namespace content::raceui
