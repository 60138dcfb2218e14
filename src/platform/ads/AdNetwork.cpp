/*
 * Looks the network up in the current engine on each call and keeps no pointer here, so the engine
 * owns the fallback.
 */
#include "platform/ads/AdNetwork.h"

#include "platform/ads/LocalAdNetwork.h"

namespace ads {

AdNetwork& AdNetwork::Current() {
  engine::Engine& engine = engine::Engine::Current();
  if (auto* network = engine.GetSystem<AdNetwork>()) return *network;
  return *engine.AddSystem(std::make_unique<LocalAdNetwork>(LocalAdNetwork::Options{}));
}

}  // namespace ads
