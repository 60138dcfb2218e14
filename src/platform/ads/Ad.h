#pragma once
// What every ad object of the SDK shares: an ad unit id, load with a request, is-loaded, show,
// destroy, and the events. Banner, interstitial and rewarded video add their own construction.

#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSlot.h"

namespace ads {

class Ad {
  // First, so that the event references below can be bound to it.
  std::shared_ptr<AdSlot> slot_;

 public:
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;
  // Forgets the ad without reaching the network: a banner it still shows goes with the next frame.
  virtual ~Ad();

  const std::string& unitId() const { return slot_->unitId; }
  bool IsLoaded() const { return slot_->loaded && !slot_->destroyed; }
  void Destroy();

  AdEvent<>& OnAdLoaded;
  AdEvent<const AdFailedToLoadEventArgs&>& OnAdFailedToLoad;
  AdEvent<>& OnAdOpening;
  AdEvent<>& OnAdClosed;
  AdEvent<>& OnAdLeavingApplication;

 protected:
  Ad(AdFormat format, std::string unitId);
  void LoadWith(const AdRequest& request);
  void ShowLoaded();
  AdSlot& slot() { return *slot_; }
  const std::shared_ptr<AdSlot>& sharedSlot() const { return slot_; }
};

}  // namespace ads
