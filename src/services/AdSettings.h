#pragma once
// The advertising ids and the targeting keyword the game sends with every ad request. These
// defaults name the ad units of the local ad network; settings.toml may name others.

#include <string>

namespace game {

struct AdSettings {
  std::string appIdAndroid = "localads/app/nitro-circuit-android";
  std::string appIdIOS = "localads/app/nitro-circuit-ios";
  std::string bannerAndroid = "localads/banner/nitro-circuit-android";
  std::string bannerIOS = "localads/banner/nitro-circuit-ios";
  std::string interstitialAndroid = "localads/interstitial/nitro-circuit-android";
  std::string interstitialIOS = "localads/interstitial/nitro-circuit-ios";
  std::string rewardAndroid = "localads/rewarded/nitro-circuit-android";
  std::string rewardIOS = "localads/rewarded/nitro-circuit-ios";
  std::string keyword = "car racing game";
};

}  // namespace game
