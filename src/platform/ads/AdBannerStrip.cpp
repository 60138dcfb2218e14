/*
 * Draws a banner as a strip on a screen layer of its own. The widgets are built at the first Show
 * and kept; Hide only switches the root off, and each Show sets the place, size and tap handler
 * again.
 */
#include "platform/ads/AdBannerStrip.h"

#include "platform/ads/AdWidgets.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

namespace ads {

using engine::Color;
using engine::SceneObject;

namespace {
// A phone banner is 50 of the screen's 360 density-independent pixels of height: in canvas units
// of a 720-high layout that is 100.
constexpr float kStripHeight = 100.f;
// Scaled by 2 like the height, where 50 becomes 100.
constexpr float kFixedWidth = 640.f;  // a 320-wide banner
}  // namespace

void AdBannerStrip::Build() {
  SceneObject* root = widgets::Screen("AdBanner", kSortOrder);
  root_ = root;
  SceneObject* strip = widgets::Box("Strip", root, Color::Rgb(250, 250, 250));
  // Reads onTap_ at the time of the tap, so this one listener serves whichever handler the latest
  // Show stored.
  strip->AddComponent<engine::ui::Button>()->AddListener([this] {
    if (onTap_) onTap_();
  });
  strip_ = strip;
  label_ = widgets::Label("Text", strip, "", 34.f, Color::Rgb(30, 34, 48));
  widgets::RectOf(&label_->sceneObject()).Stretch();
}

void AdBannerStrip::Show(const AdSlot& slot, std::function<void()> onTap) {
  if (!root_) Build();
  onTap_ = std::move(onTap);
  // Serves as anchor and as factor: top gives offsets -100 to 0, bottom 0 to 100, so the strip
  // lies inside the screen either way.
  float edge = slot.position == AdPosition::Top ? 1.f : 0.f;
  auto& rect = widgets::RectOf(strip_.get());
  if (slot.size.fullWidth)
    rect.Stretch({0, edge}, {1, edge}, {0, -kStripHeight * edge}, {0, kStripHeight * (1 - edge)});
  else
    rect.Place({0.5f, edge}, {0, 0}, {kFixedWidth, kStripHeight}, {0.5f, edge});
  label_->text = "Ad \u00b7 Turbo Tyres: grip for every corner";
  root_->SetActive(true);
}

void AdBannerStrip::Hide() {
  if (root_) root_->SetActive(false);
}

bool AdBannerStrip::isShown() const {
  return root_ && root_->activeSelf();
}

}  // namespace ads
