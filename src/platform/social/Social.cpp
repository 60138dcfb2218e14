#include "platform/social/Social.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace social {

namespace {
// Each run has its own: a back end installed by one engine (with its window) is not the next's.
struct SocialState {
  SocialBackend backend;
  int shownCount = 0;
};
SocialState& state() {
  return engine::Engine::Current().RunState<SocialState>();
}
SocialBackend& backend() {
  return state().backend;
}
}  // namespace

void InstallSocialBackend(SocialBackend b) {
  backend() = std::move(b);
}

void ShowLeaderboard(const std::vector<LeaderboardRow>& rows) {
  ++state().shownCount;
  engine::Log::Info("Leaderboard screen shown");
  if (backend().showLeaderboard) backend().showLeaderboard(rows);
}

int LeaderboardShownCount() {
  return state().shownCount;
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
