#pragma once
// What an ad network offers the SDK's ad objects. A network is an engine system, installed by
// the composition root; when none is, the first use installs a local one that completes every
// show at once (tests and headless tools).

#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSlot.h"
#include "platform/engine/core/Engine.h"

namespace ads {

class RewardBasedVideoAd;

class AdNetwork : public engine::EngineSystem {
 public:
  static AdNetwork& Current();

  virtual void Initialize(const std::string& appId) = 0;
  // On iOS the app is paused while a full-screen ad shows; other platforms ignore it.
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  // Starts loading an ad into the slot; its loaded or failed event follows.
  virtual void Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) = 0;
  // Shows the slot's loaded ad; a slot with nothing loaded shows nothing.
  virtual void Show(const std::shared_ptr<AdSlot>& slot) = 0;
  // Takes a shown banner off the screen until it is shown again.
  virtual void Hide(const std::shared_ptr<AdSlot>& slot) = 0;
  // Ends a pending load and takes a banner off the screen. A full-screen ad already on screen
  // plays to its end and still reports its events.
  virtual void Destroy(const std::shared_ptr<AdSlot>& slot) = 0;
  // The one rewarded-video object of the SDK.
  virtual RewardBasedVideoAd& rewardBasedVideo() = 0;
};

}  // namespace ads
