#pragma once
// A loaded banner as the window shows it: a strip across the top or bottom edge, over the game's
// UI but under a full-screen ad. Tapping it counts as a tap on the ad.

#include <functional>

#include "platform/ads/AdSlot.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace ads {

class AdBannerStrip {
 public:
  static constexpr int kSortOrder = 900;

  void Show(const AdSlot& slot, std::function<void()> onTap);
  void Hide();
  bool isShown() const;

 private:
  void Build();

  engine::Ref<engine::SceneObject> root_, strip_;
  engine::Ref<engine::ui::Text> label_;
  std::function<void()> onTap_;
};

}  // namespace ads
