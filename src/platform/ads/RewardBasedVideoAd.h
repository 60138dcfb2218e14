#pragma once
// The SDK's one rewarded-video object: loaded again after every show, it plays a video that
// earns a reward when watched to its end.

#include "platform/ads/Ad.h"

namespace ads {

class RewardBasedVideoAd : public Ad {
 public:
  // The shared object of the installed network.
  static RewardBasedVideoAd& Instance();

  RewardBasedVideoAd() : Ad(AdFormat::RewardedVideo, {}) {}

  // Loads a video of that ad unit; the object takes the unit id of its latest load.
  void LoadAd(const AdRequest& request, const std::string& unitId);
  void Show() { ShowLoaded(); }

  AdEvent<>& OnAdStarted = slot().OnAdStarted;
  AdEvent<const Reward&>& OnAdRewarded = slot().OnAdRewarded;
};

}  // namespace ads
