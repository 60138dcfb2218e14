/*
 * Forwards both start-up calls to whichever network AdNetwork::Current() returns at that moment,
 * keeping nothing itself.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/AdNetwork.h"

namespace ads {

void MobileAds::Initialize(const std::string& appId) {
  AdNetwork::Current().Initialize(appId);
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
  AdNetwork::Current().SetiOSAppPauseOnBackground(pause);
}

}  // namespace ads
