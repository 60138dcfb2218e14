#pragma once
// A full-screen ad shown between screens of the game. Each object serves one ad: after it has
// been shown, a new one is made and loaded for the next.

#include "platform/ads/Ad.h"

namespace ads {

class InterstitialAd : public Ad {
 public:
  explicit InterstitialAd(std::string unitId) : Ad(AdFormat::Interstitial, std::move(unitId)) {}

  void LoadAd(const AdRequest& request) { LoadWith(request); }
  void Show() { ShowLoaded(); }
};

}  // namespace ads
