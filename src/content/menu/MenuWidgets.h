#pragma once
// Small builders for the menu's widgets: every one is a scene object with a UiRect, placed from
// an anchor of its parent in canvas units (1280 x 720 reference, scaled with the screen height).

#include <functional>
#include <string>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace content::menu {

// The menu's colours.
namespace palette {
inline constexpr engine::Color kBar = engine::Color(0.05f, 0.06f, 0.09f, 0.82f);
inline constexpr engine::Color kCard = engine::Color(0.07f, 0.08f, 0.12f, 0.98f);
inline constexpr engine::Color kRound = engine::Color(0.16f, 0.19f, 0.27f, 1.f);
inline constexpr engine::Color kAccent = engine::Color(1.f, 0.62f, 0.05f, 1.f);
inline constexpr engine::Color kGo = engine::Color(0.18f, 0.75f, 0.32f, 1.f);
inline constexpr engine::Color kBuy = engine::Color(0.96f, 0.72f, 0.10f, 1.f);
inline constexpr engine::Color kCyan = engine::Color(0.25f, 0.85f, 1.f, 1.f);
inline constexpr engine::Color kDim = engine::Color(1.f, 1.f, 1.f, 0.7f);
}  // namespace palette

struct Placement {
  engine::Vector2 anchor{0.5f, 0.5f};
  engine::Vector2 position;
  engine::Vector2 size{100, 100};
  engine::Vector2 pivot{0.5f, 0.5f};
};

// An empty element: a holder or a panel.
engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent, const Placement& at);
// An element filling its parent, inset by `inset` on every side.
engine::SceneObject* Filling(const std::string& name, engine::SceneObject* parent, float inset = 0.f);
// A picture: a sprite at a resource path ("" for a plain rectangle of `color`).
engine::ui::Image* Picture(const std::string& name, engine::SceneObject* parent, const Placement& at,
                           const std::string& sprite, engine::Color color = engine::Color::White());
engine::ui::Text* Label(const std::string& name, engine::SceneObject* parent, const Placement& at,
                        const std::string& text, float fontSize, engine::Color color = engine::Color::White(),
                        engine::ui::TextAlign align = engine::ui::TextAlign::MiddleCenter, bool bold = false);
// A round button with a white icon in it.
engine::ui::Button* RoundButton(const std::string& name, engine::SceneObject* parent, const Placement& at,
                                const std::string& icon, engine::Color color = palette::kRound);
// A wide button with a caption (and an icon at its left when given).
engine::ui::Button* WideButton(const std::string& name, engine::SceneObject* parent, const Placement& at,
                               const std::string& caption, engine::Color color, const std::string& icon = "");
// A rating or difficulty bar: a dark track with a filled bar inside; returns the fill.
engine::ui::Image* Bar(const std::string& name, engine::SceneObject* parent, const Placement& at,
                       engine::Color color);
// A slider from `min` to `max` in whole steps: a dark track, an accent fill and a round handle.
engine::ui::Slider* SliderBar(const std::string& name, engine::SceneObject* parent, const Placement& at,
                              float min, float max);
// Every press plays the menu's click first, then runs `handler`.
void Bind(engine::ui::Button* button, std::function<void()> handler);

}  // namespace content::menu
