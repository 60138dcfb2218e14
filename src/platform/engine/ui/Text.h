#pragma once
// A text label drawn inside its object's UiRect with DejaVu Sans. Changing `text` costs a new
// text mesh only when the string really changed; an unchanged label is drawn from its cache.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine::ui {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string text_, float fontSize_ = 32.f, Color color_ = Color::White(),
                TextAlign alignment_ = TextAlign::MiddleCenter)
      : text(std::move(text_)), fontSize(fontSize_), color(color_), alignment(alignment_) {}
  Text(const Text& o)
      : Component(o),
        text(o.text),
        fontSize(o.fontSize),
        color(o.color),
        alignment(o.alignment),
        wrap(o.wrap),
        bold(o.bold),
        raycastTarget(o.raycastTarget) {}

  std::string text;       // UTF-8; "\n" breaks lines
  float fontSize = 32.f;  // line height in canvas units
  Color color = Color::White();
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = false;           // break lines at the rectangle's width
  bool bold = false;           // DejaVu Sans Bold
  bool raycastTarget = false;  // labels let the pointer through to what is under them

  // The back end's cached text mesh; not part of the label's state.
  mutable std::shared_ptr<void> renderCache;
};

}  // namespace engine::ui
