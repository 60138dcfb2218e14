#pragma once
// The state that one ad object (a banner, an interstitial, the rewarded video) shares with the
// network serving it: its format and unit id, its events, and whether an ad is loaded. The ad
// objects own it; the network keeps it alive while it still owes the ad an event, so an
// interstitial destroyed while it is on screen still reports that it closed.

#include <cstdint>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdEventArgs.h"

namespace ads {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom };

// A banner's size in density-independent pixels; the smart banner takes the full screen width.
struct AdSize {
  int width = 320, height = 50;
  bool fullWidth = false;
  static AdSize Banner() { return {320, 50, false}; }
  static AdSize SmartBanner() { return {0, 50, true}; }
};

struct AdSlot {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Bottom;

  bool loaded = false;           // an ad is loaded and not yet shown
  bool destroyed = false;        // Destroy was called: no more loads and no more load events
  std::uint64_t loadTicket = 0;  // the network's number for the latest load

  AdEvent<> OnAdLoaded;
  AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdStarted;                // rewarded videos only
  AdEvent<const Reward&> OnAdRewarded;  // rewarded videos only
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;
};

}  // namespace ads
