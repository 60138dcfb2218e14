#pragma once
// Small builders for the race display's widgets: placed rectangles, tinted sprites, labels and
// the two kinds of button (round with an icon, wide with a caption). Positions and sizes are in
// canvas units of the 1280x720 reference screen.

#include <string>

#include "platform/engine/core/Math.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace content::raceui {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// The display's colours.
inline const Color kInk = Color(0.07f, 0.09f, 0.14f, 0.78f);  // HUD plates
inline const Color kCard = Color::Rgb(24, 30, 44);            // panel cards
inline const Color kGold = Color::Rgb(255, 200, 60);
inline const Color kCaption = Color(1, 1, 1, 0.62f);
inline const Color kGo = Color::Rgb(46, 184, 92);
inline const Color kBlue = Color::Rgb(40, 120, 230);
inline const Color kGrey = Color::Rgb(84, 94, 116);
inline const Color kNitro = Color::Rgb(255, 128, 24);

// A rectangle of `size` whose centre sits `position` from `anchor` of its parent.
SceneObject* Element(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position,
                     Vector2 size);
// The same with a sprite ("UI/Panel") tinted `color`; no sprite path gives a plain rectangle.
engine::ui::Image* Sprite(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position,
                          Vector2 size, const char* sprite, Color color);
// A bold label; it lets taps through.
engine::ui::Text* Label(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position,
                        Vector2 size, const std::string& text, float fontSize, Color color = Color::White());
// A round button tinted `color` with a white icon on it.
engine::ui::Button* RoundButton(const std::string& name, SceneObject* parent, Vector2 anchor,
                                Vector2 position, float diameter, const char* icon, Color color);
// A wide button with a caption, and an icon before it when one is given.
engine::ui::Button* WideButton(const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position,
                               Vector2 size, const std::string& caption, Color color,
                               const char* icon = nullptr);
// A full-screen shade that takes every tap that misses what lies on it.
SceneObject* Shade(const std::string& name, SceneObject* parent, float opacity);

}  // namespace content::raceui
