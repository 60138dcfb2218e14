#pragma once
// The game's links to the platform's social service: the leaderboard screen, and a share action
// that does nothing. The game never signs in and never reports a score. One instance lives for
// the whole run; a copy brought by a later load of its scene destroys itself when created.

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace game {

class SocialManager : public engine::Component {
 public:
  static inline engine::Ref<SocialManager> instance;

  // Scene-set texts; no operation reads them.
  std::string leaderboardID;
  std::string gameTitle;
  std::string androidStoreLink;
  std::string iosStoreLink;
  std::string shareMessage;
  std::string sharePicture;

  // Shows the platform's leaderboard screen, with no leaderboard id.
  void ShowLeaderboard();
  // Sharing is not offered: the win panel's share button does nothing.
  void ShareLink();

 protected:
  void OnCreated() override;
};

}  // namespace game
