#include "platform/social/Social.h"

#include "platform/engine/core/Log.h"

namespace social {

namespace {
SocialBackend& backend() {
  static SocialBackend b;
  return b;
}
int shownCount = 0;
}  // namespace

void InstallSocialBackend(SocialBackend b) {
  backend() = std::move(b);
}

void ShowLeaderboard() {
  ++shownCount;
  engine::Log::Info("Leaderboard screen shown");
  if (backend().showLeaderboard) backend().showLeaderboard();
}

int LeaderboardShownCount() {
  return shownCount;
}

void OpenUrl(const std::string& url) {
  if (backend().openUrl) return backend().openUrl(url);
  engine::Log::Info("Opening " + url);
}

}  // namespace social
