#pragma once
// The local ad network in the game, installed with the settings' ids and timings. While one of
// its full-screen ads is on screen it holds the game: the engine then runs held frames (only the
// devices, the ad and the draw) until the ad closes.

#include <cstdint>

#include "app/Settings.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// In the window, full-screen ads cover the screen and hold the game until they close; headless,
// a show completes at once. Also hands the ids and keyword to the advertising manager.
void InstallAdNetwork(engine::Engine& engine, const Settings& settings, bool window, std::uint64_t seed);

// Whether a full-screen ad on screen covers the object, so that no tap can reach it.
bool CoveredByAd(engine::Engine& engine, const engine::SceneObject& object);

}  // namespace app
