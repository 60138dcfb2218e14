#include "platform/social/Social.h"

#include "platform/engine/core/Log.h"

namespace social {

namespace {
SocialBackend& backend() {
  static SocialBackend b;
  return b;
}
}  // namespace

void InstallSocialBackend(SocialBackend b) {
  backend() = std::move(b);
}

void ShowLeaderboard() {
  if (backend().showLeaderboard) return backend().showLeaderboard();
  engine::Log::Info("Leaderboard screen shown");
}

void OpenUrl(const std::string& url) {
  if (backend().openUrl) return backend().openUrl(url);
  engine::Log::Info("Opening " + url);
}

}  // namespace social
