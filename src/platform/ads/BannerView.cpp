/*
 * Puts the banner's size and position into the shared slot at construction, then passes Show and
 * Hide to the current network through that slot.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdNetwork.h"

namespace ads {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : Ad(AdFormat::Banner, std::move(unitId)) {
  slot().size = size;
  slot().position = position;
}

void BannerView::Show() {
  if (IsLoaded()) AdNetwork::Current().Show(sharedSlot());
}

void BannerView::Hide() {
  AdNetwork::Current().Hide(sharedSlot());
}

}  // namespace ads
