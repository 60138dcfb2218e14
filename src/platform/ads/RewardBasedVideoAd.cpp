/*
 * Hands out the current network's rewarded video and stores the unit id before loading, since
 * LoadWith receives just the request.
 */
#include "platform/ads/RewardBasedVideoAd.h"

#include "platform/ads/AdNetwork.h"

namespace ads {

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
  return AdNetwork::Current().rewardBasedVideo();
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
  slot().unitId = unitId;
  LoadWith(request);
}

}  // namespace ads
