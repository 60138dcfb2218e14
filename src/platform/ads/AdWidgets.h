#pragma once
// Small builders for the ad network's screens, made of the engine's UI widgets.

#include <string>

#include "platform/engine/core/Math.h"
#include "platform/engine/ui/Text.h"

namespace engine {
class SceneObject;
namespace ui {
class UiRect;
}
}  // namespace engine

namespace ads::widgets {

// A canvas on its own object kept across scene loads, drawn above the game's canvases.
engine::SceneObject* Screen(const std::string& name, int sortOrder);
// A plain coloured rectangle (it takes the pointer, so it covers what is under it).
engine::SceneObject* Box(const std::string& name, engine::SceneObject* parent, engine::Color color);
// A box with rounded corners of `radius` canvas units, drawn for `size` (the rectangle's size in
// canvas units), top to bottom from white to `shade` of white, tinted by `color`.
engine::SceneObject* RoundedBox(const std::string& name, engine::SceneObject* parent, engine::Color color,
                                engine::Vector2 size, float radius, float shade = 1.f);
// A label that lets the pointer through.
engine::ui::Text* Label(const std::string& name, engine::SceneObject* parent, const std::string& text,
                        float size, engine::Color color = engine::Color::White(),
                        engine::ui::TextAlign align = engine::ui::TextAlign::MiddleCenter);
engine::ui::UiRect& RectOf(engine::SceneObject* object);

}  // namespace ads::widgets
