/*
 * Builds the ad network from the settings and gives it to the engine, where the tap check looks it
 * up again on each call.
 */
#include "app/Ads.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/core/Engine.h"
#include "services/AdManager.h"

namespace app {

void InstallAdNetwork(engine::Engine& engine, const Settings& settings, bool window, std::uint64_t seed) {
  ads::LocalAdNetwork::Options o;
  o.overlay = window;
  o.loadSeconds = settings.adLoadSeconds;
  o.failureShare = settings.adFailureShare;
  o.interstitialInterval = settings.adMinIntervalSeconds;
  o.interstitialFirstAfter = settings.adFirstAfterSeconds;
  o.seed = seed;
  engine.AddSystem(std::make_unique<ads::LocalAdNetwork>(o));
  // Static state, not tied to this engine: a second install replaces it.
  game::AdManager::defaults() = settings.ads;
}

bool CoveredByAd(engine::Engine& engine, const engine::SceneObject& object) {
  auto* network = engine.GetSystem<ads::LocalAdNetwork>();
  // With no network installed the answer is false, so taps go through.
  return network && network->Covers(object);
}

}  // namespace app
