#pragma once
// The game's links to the platform's social service: the leaderboard screen, which lists the
// player's own best times (the game never signs in and never reports a score), and sharing, which
// puts a line about the last result on the clipboard. One instance lives for the whole run; a
// copy brought by a later load of its scene destroys itself when created.

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/social/Social.h"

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

  // Shows the leaderboard screen with a line per level raced, in catalog order.
  void ShowLeaderboard();
  // Copies `line` to the clipboard and says so on screen (or that it could not).
  void ShareLink(const std::string& line);
  // Opens the store page, saying so on screen: "Opening the store page…", or "Could not open a
  // browser" when no opener could start.
  static void OpenStorePage(const std::string& url);

  // The leaderboard's lines from the stored best times: every level with a best race or lap.
  static std::vector<social::LeaderboardRow> BestTimeRows();
  // "I won LEVEL 5 in 01:22 in Nitro Circuit".
  static std::string WinLine(const std::string& levelTitle, int milliseconds);

 protected:
  void OnCreated() override;
};

}  // namespace game
