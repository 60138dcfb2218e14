#pragma once
// The arguments the ad events carry.

#include <string>

namespace ads {

// Why a load failed, in the network's words.
struct AdFailedToLoadEventArgs {
  std::string Message;
};

// What a watched rewarded video earned, as the ad unit is set up on the network.
struct Reward {
  std::string Type;
  double Amount = 0;
};

}  // namespace ads
