#pragma once
// The phone's social screens and its URL opener, as the game sees them. A back end is installed
// by the composition root; until one is, both only log what they would do.

#include <functional>
#include <string>

namespace social {

// Shows the platform's leaderboard screen. Every call is logged ("Leaderboard screen shown") and
// counted, whichever back end draws it.
void ShowLeaderboard();
// How many times the leaderboard screen was asked for in this run.
int LeaderboardShownCount();
// Opens an address in the platform's browser or store app.
void OpenUrl(const std::string& url);

// What the composition root plugs in (the window's overlay, xdg-open); empty restores logging.
struct SocialBackend {
  std::function<void()> showLeaderboard;
  std::function<void(const std::string&)> openUrl;
};
void InstallSocialBackend(SocialBackend backend);

}  // namespace social
