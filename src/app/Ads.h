#pragma once
// The local ad network in the game: installed with the settings' ids and timings, and the frame
// the loop runs instead of a game frame while a full-screen ad holds the game.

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

// While a full-screen ad is on screen, a phone holds the game as an app in the background: no
// component hook, timed task or physics step runs, the game's clocks stand still and its input
// reaches only the ad. This runs such a frame (devices read, the ad's buttons and countdown on
// real time, the held scene drawn under the ad) and returns true; with no ad on screen it does
// nothing and returns false, and the caller runs a game frame.
bool RunHeldFrame(engine::Engine& engine, float unscaledSeconds);

// Whether a full-screen ad on screen covers the object, so that no tap can reach it.
bool CoveredByAd(engine::Engine& engine, const engine::SceneObject& object);

}  // namespace app
