/*
 * Wraps an AdSlot that is shared with the ad network: requests go out through
 * AdNetwork::Current(), while the state and events live in the slot. Once the slot is marked
 * destroyed, loading and showing do nothing.
 */
#include "platform/ads/Ad.h"

#include "platform/ads/AdNetwork.h"

namespace ads {

namespace {
std::shared_ptr<AdSlot> MakeSlot(AdFormat format, std::string unitId) {
  auto slot = std::make_shared<AdSlot>();
  slot->format = format;
  slot->unitId = std::move(unitId);
  return slot;
}
}  // namespace

Ad::Ad(AdFormat format, std::string unitId)
    : slot_(MakeSlot(format, std::move(unitId))),
      OnAdLoaded(slot_->OnAdLoaded),
      OnAdFailedToLoad(slot_->OnAdFailedToLoad),
      OnAdOpening(slot_->OnAdOpening),
      OnAdClosed(slot_->OnAdClosed),
      OnAdLeavingApplication(slot_->OnAdLeavingApplication) {}

Ad::~Ad() {
  // Others may hold the slot longer than this object lives; the flags tell them the ad is gone.
  slot_->destroyed = true;
  slot_->loaded = false;
}

void Ad::Destroy() {
  if (slot_->destroyed) return;
  AdNetwork::Current().Destroy(slot_);
  slot_->destroyed = true;
  slot_->loaded = false;
}

void Ad::LoadWith(const AdRequest& request) {
  if (slot_->destroyed) return;
  AdNetwork::Current().Load(slot_, request);
}

void Ad::ShowLoaded() {
  if (!IsLoaded()) return;
  AdNetwork::Current().Show(slot_);
}

}  // namespace ads
