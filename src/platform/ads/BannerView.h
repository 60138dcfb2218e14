#pragma once
// A strip ad at the top or bottom edge of the screen. It shows itself once loaded and stays over
// the game, through scene loads, until it is hidden or destroyed.

#include "platform/ads/Ad.h"

namespace ads {

class BannerView : public Ad {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);

  void LoadAd(const AdRequest& request) { LoadWith(request); }
  void Show();
  void Hide();
};

}  // namespace ads
