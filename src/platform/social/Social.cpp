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

void ShowLeaderboard(const std::vector<LeaderboardRow>& rows) {
  ++shownCount;
  engine::Log::Info("Leaderboard screen shown");
  if (backend().showLeaderboard) backend().showLeaderboard(rows);
}

int LeaderboardShownCount() {
  return shownCount;
}

bool OpenUrl(const std::string& url) {
  if (backend().openUrl) return backend().openUrl(url);
  engine::Log::Info("Opening " + url);
  return true;
}

bool CopyToClipboard(const std::string& text) {
  if (backend().copyText) return backend().copyText(text);
  engine::Log::Info("Clipboard: " + text);
  return true;
}

}  // namespace social
