#pragma once
// The phone's social screens, its URL opener and its clipboard, as the game sees them. A back
// end is installed by the composition root; until one is, each only logs what it would do.

#include <functional>
#include <string>
#include <vector>

namespace social {

// One line of the leaderboard screen, as the game words it.
struct LeaderboardRow {
  std::string level;     // "LEVEL 5"
  std::string track;     // "Alpine Pass"
  std::string bestTime;  // "01:22.40"
  std::string bestLap;   // "00:39.12"
};

// Shows the platform's leaderboard screen with the player's own rows (none: "No races yet").
// Every call is logged ("Leaderboard screen shown") and counted, whichever back end draws it.
void ShowLeaderboard(const std::vector<LeaderboardRow>& rows);
// How many times the leaderboard screen was asked for in this run.
int LeaderboardShownCount();
// Opens an address in the platform's browser or store app; false when no opener could start.
bool OpenUrl(const std::string& url);
// Puts `text` on the platform's clipboard; false when it could not.
bool CopyToClipboard(const std::string& text);

// What the composition root plugs in (the window's overlay, xdg-open, the window's clipboard);
// an empty one only logs.
struct SocialBackend {
  std::function<void(const std::vector<LeaderboardRow>&)> showLeaderboard;
  std::function<bool(const std::string&)> openUrl;
  std::function<bool(const std::string&)> copyText;
};
void InstallSocialBackend(SocialBackend backend);

}  // namespace social
