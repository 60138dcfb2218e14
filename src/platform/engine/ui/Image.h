#pragma once
// A picture in a UI rectangle: a sprite tinted by `color`, or a plain coloured rectangle when
// there is no sprite. A Filled image shows only `fillAmount` of itself: a horizontal or vertical
// bar growing from `fillOrigin`, or a radial wipe around the centre (gauges, timers).

#include <memory>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/render/Texture.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the edge
// the wipe starts from (Bottom, Right, Top, Left).
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Component {
 public:
  Image() = default;
  explicit Image(std::shared_ptr<Sprite> sprite_, Color color_ = Color::White())
      : sprite(std::move(sprite_)), color(color_) {}
  explicit Image(Color color_) : color(color_) {}

  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1.f;       // 0..1, Filled images only
  bool fillClockwise = true;    // radial fills
  bool preserveAspect = false;  // fit the sprite inside the rectangle without stretching
  bool raycastTarget = true;    // takes the pointer: covers buttons below it
};

}  // namespace engine::ui
