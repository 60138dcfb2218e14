#pragma once
// The advertising SDK's start-up calls.

#include <string>

namespace ads {

class MobileAds {
 public:
  // Starts the SDK for the application with that id; loads made before fail.
  static void Initialize(const std::string& appId);
  // Asks for the game to be paused while a full-screen ad shows on iOS.
  static void SetiOSAppPauseOnBackground(bool pause);
};

}  // namespace ads
