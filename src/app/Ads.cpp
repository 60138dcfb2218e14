#include "app/Ads.h"

#include <algorithm>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/UiSystem.h"
#include "services/AdManager.h"

namespace app {

void InstallAdNetwork(engine::Engine& engine, const Settings& settings, bool window, std::uint64_t seed) {
  ads::LocalAdNetwork::Options o;
  o.overlay = window;
  o.loadSeconds = settings.adLoadSeconds;
  o.failureShare = settings.adFailureShare;
  o.seed = seed;
  engine.AddSystem(std::make_unique<ads::LocalAdNetwork>(o));
  game::AdManager::defaults = settings.ads;
}

bool RunHeldFrame(engine::Engine& engine, float unscaledSeconds) {
  auto* network = engine.GetSystem<ads::LocalAdNetwork>();
  if (!network || !network->holdsGame()) return false;
  // The devices are still read, so the window answers and the pointer can reach the ad; the ad
  // covers the whole screen, so no game button can be pressed.
  engine.input().BeginFrame();
  if (auto* window = engine.GetSystem<engine::sdl::SdlWindow>()) window->PollInput();
  if (auto* ui = engine.GetSystem<engine::ui::UiSystem>()) ui->PollInput();
  network->RunHeldFrame(std::min(unscaledSeconds, engine::Clock::kMaxFrameSeconds));
  if (auto* renderer = engine.GetSystem<engine::gl::GlRenderer>()) renderer->Draw();
  return true;
}

bool CoveredByAd(engine::Engine& engine, const engine::SceneObject& object) {
  auto* network = engine.GetSystem<ads::LocalAdNetwork>();
  return network && network->Covers(object);
}

}  // namespace app
