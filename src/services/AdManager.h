#pragma once
// The game's single point of contact with the advertising SDK. The race HUD, the pause panel and
// car selection never call it: they raise the request flags below, and the manager acts on each
// raised flag in its next frame and clears it.

#include "platform/engine/core/Component.h"

namespace game {

class AdManager : public engine::Component {
 public:
  // Request flags, false at start, reachable from everywhere.
  static inline bool showInter = false;      // show an interstitial
  static inline bool showReward = false;     // show a rewarded video
  static inline bool showBanner = false;     // request a banner
  static inline bool destroyBanner = false;  // remove the banner
  // True while a rewarded video is loaded; refreshed every frame by the manager.
  static inline bool RewardAd = false;
};

}  // namespace game
