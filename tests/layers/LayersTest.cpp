// The layers of the source tree hold: no third-party header outside the back ends and the
// composition root, and no layer includes one above it.

#include <gtest/gtest.h>

#include <fstream>

#include "layers/IncludeRules.h"

namespace {

// Checks the include rules on the real source tree, on tables of made-up pairs and on a small
// scratch tree. The tables call BrokenRule directly, so their paths are only text and need not
// exist, while ScanTree feeds it the lines that Includes finds in files on disk. This test joins
// all violations into one report, so one failure lists them together. A root without a src folder
// makes the directory iterator throw, so a wrong path cannot pass as a tree without violations.
TEST(Layers, NoFileInTheTreeBreaksARule) {
  std::vector<layers::Violation> found = layers::ScanTree(NC_SOURCE_DIR);
  std::string report;
  for (auto& v : found) report += v.Describe() + "\n";
  EXPECT_TRUE(found.empty()) << report;
}

struct IncludeCase {
  const char* file;
  const char* header;
  bool allowed;
};

TEST(Layers, ThirdPartyHeadersAreCaughtUnderEverySpelling) {
  // Headers are matched by lower-cased base name or top folder, so SDL.h, SDL2/SDL.h and
  // SDL_mixer.h all count as SDL. Bullet's bt prefix also needs a capital after it, as in
  // btBulletDynamicsCommon.h. The emscripten rule is tested before the general one, so
  // src/app/Backends.cpp is refused although src/app may include other libraries.
  const IncludeCase cases[] = {
      {"src/data/GAME.cpp", "sqlite3.h", false},
      {"src/data/GAME.cpp", "SDL2/SDL.h", false},
      {"src/race/RaceManager.cpp", "SDL.h", false},
      {"src/race/RaceManager.cpp", "SDL_mixer.h", false},
      {"src/menu/UIManager.cpp", "btBulletDynamicsCommon.h", false},
      {"src/menu/UIManager.cpp", "BulletCollision/CollisionDispatch/btGhostObject.h", false},
      {"src/menu/UIManager.cpp", "bullet/btBulletCollisionCommon.h", false},
      {"src/menu/UIManager.cpp", "LinearMath/btVector3.h", false},
      {"src/services/AdManager.cpp", "epoxy/gl.h", false},
      {"src/services/AdManager.cpp", "GL/gl.h", false},
      {"src/services/AdManager.cpp", "GLES3/gl3.h", false},
      {"src/race_ui/RaceUI.cpp", "stb_image_write.h", false},
      {"src/race_ui/RaceUI.cpp", "stb/stb_truetype.h", false},
      {"src/content/MenuScene.cpp", "toml++/toml.h", false},
      {"src/platform/engine/core/World.cpp", "sqlite3.h", false},
      {"src/platform/vehicle/AIDriver.cpp", "btBulletDynamicsCommon.h", false},
      {"src/platform/backends/sqlite/SqliteStore.cpp", "sqlite3.h", true},
      {"src/platform/backends/sdl/SdlWindow.cpp", "SDL.h", true},
      {"src/app/Settings.cpp", "toml++/toml.h", true},
      {"src/race/RaceManager.cpp", "emscripten.h", false},
      {"src/platform/engine/input/VirtualPhone.cpp", "emscripten/html5.h", false},
      {"src/platform/backends/web/WebMotion.cpp", "emscripten/html5.h", true},
      // The browser's headers: only its back ends and the entry point.
      {"src/app/main.cpp", "emscripten.h", true},
      {"src/app/Backends.cpp", "emscripten.h", false},
      {"src/platform/backends/sdl/SdlWindow.cpp", "emscripten/html5.h", false},
      {"src/platform/backends/gl/GlRenderer.cpp", "webgl/webgl2.h", false},
      {"src/platform/backends/web/WebPage.cpp", "EMSCRIPTEN/emscripten.h", true},
      // Our own and the standard library's headers, whatever they look like.
      {"src/data/GAME.cpp", "string", true},
      {"src/data/GAME.cpp", "platform/engine/store/Prefs.h", true},
      {"src/race/RaceManager.cpp", "platform/engine/physics/RigidBody.h", true},
      {"src/menu/UIManager.cpp", "platform/engine/ui/Button.h", true},
  };
  // Only whether the answer is empty is compared, so a refused pair passes whichever rule refused
  // it.
  for (const IncludeCase& c : cases)
    EXPECT_EQ(layers::BrokenRule(c.file, c.header).empty(), c.allowed) << c.file << " including " << c.header;
}

TEST(Layers, NoLayerIncludesOneAboveIt) {
  // Content may include the game but not app, and app has nothing above it. A platform header
  // starts with no game folder, so BrokenGameLayer lets the race include CarController.h.
  const IncludeCase cases[] = {
      {"src/race/RaceLoader.cpp", "content/Content.h", false},
      {"src/data/GameData.cpp", "app/Settings.h", false},
      {"src/platform/engine/core/Engine.cpp", "data/GAME.h", false},
      {"src/platform/vehicle/AIDriver.cpp", "race/RaceManager.h", false},
      {"src/platform/backends/gl/GlRenderer.cpp", "content/Assets.h", false},
      {"src/content/Content.cpp", "app/Options.h", false},
      {"src/content/Content.cpp", "data/GAME.h", true},
      {"src/app/main.cpp", "content/Content.h", true},
      {"src/race/RaceManager.cpp", "data/GAME.h", true},
      {"src/race/RaceManager.cpp", "platform/vehicle/CarController.h", true},
  };
  for (const IncludeCase& c : cases)
    EXPECT_EQ(layers::BrokenRule(c.file, c.header).empty(), c.allowed) << c.file << " including " << c.header;
}

// Inside the game: data at the bottom, the race and the services on it, the race display over
// the race, the menus over the services.
TEST(Layers, TheGameFoldersIncludeOnlyTheOnesBelowThem) {
  // BrokenGameLayer looks up both folders by name and slash, so race_ui/ is not taken for race.
  // The same folder passes; another must stand in the including folder's own list, which is not
  // followed further. RaceSounds.cpp has only data in its list, so SFXManager.h gives "race
  // includes no services header".
  const IncludeCase cases[] = {
      {"src/data/GAME.cpp", "data/GameData.h", true},
      {"src/data/GAME.cpp", "services/Toast.h", false},
      {"src/data/Car.h", "race/RaceManager.h", false},
      {"src/race/RaceManager.cpp", "data/Car.h", true},
      {"src/race/RaceManager.cpp", "race_ui/RaceUI.h", false},
      {"src/race/RaceManager.cpp", "menu/UIManager.h", false},
      {"src/race/RaceSounds.cpp", "services/SFXManager.h", false},
      {"src/race_ui/RaceUI.cpp", "race/RaceManager.h", true},
      {"src/race_ui/UI_WinPanel.cpp", "services/SocialManager.h", true},
      {"src/race_ui/RaceUI.cpp", "menu/UIManager.h", false},
      {"src/services/AdManager.cpp", "data/GAME.h", true},
      {"src/services/AdManager.cpp", "menu/UI_TopBar.h", false},
      {"src/services/AdManager.cpp", "race/RaceManager.h", false},
      {"src/menu/UI_TopBar.cpp", "services/AdManager.h", true},
      {"src/menu/UIManager.cpp", "race_ui/RaceUI.h", false},
      {"src/menu/UIManager.cpp", "race/RaceManager.h", false},
  };
  for (const IncludeCase& c : cases)
    EXPECT_EQ(layers::BrokenRule(c.file, c.header).empty(), c.allowed) << c.file << " including " << c.header;
}

// The player's controls are the race's: the engine's input reports the devices and knows no
// pedal or steering button; the race reads it, and the virtual player and the
// race's display find the layout there.
TEST(Layers, ThePlayersControlsLiveInTheRace) {
  // The refusals come from two rules: race_ui is not in the race's list, while the engine files
  // are stopped earlier for including a game header at all.
  const IncludeCase cases[] = {
      {"src/race/PlayerControls.cpp", "platform/engine/input/Input.h", true},
      {"src/race/PlayerControls.cpp", "platform/vehicle/TiltSteering.h", true},
      {"src/race/PlayerControls.cpp", "race_ui/RaceUI.h", false},
      {"src/platform/engine/input/VirtualPhone.cpp", "race/PlayerControls.h", false},
      {"src/platform/engine/input/Input.h", "race/TouchControls.h", false},
      {"src/app/Autopilot.cpp", "race/PlayerControls.h", true},
      {"src/content/RaceUiLayout.cpp", "race/TouchControls.h", true},
      {"src/race_ui/RaceUI.cpp", "race/PlayerControls.h", true},
  };
  for (const IncludeCase& c : cases)
    EXPECT_EQ(layers::BrokenRule(c.file, c.header).empty(), c.allowed) << c.file << " including " << c.header;
}

TEST(Layers, TheTreeScanReadsEveryIncludeLine) {
  const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "layers_tree";
  // A failed ASSERT_EQ returns before the clean-up at the end, and a leftover file would be
  // scanned too, so an earlier run's tree goes first.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "src/data");
  std::ofstream(root / "src/data/Bad.cpp") << "// a profile saved straight to disk\n"
                                              "#include <string>\n"
                                              "  #  include <sqlite3.h>\n"
                                              "#include \"SDL2/SDL.h\"\n";
  std::vector<layers::Violation> found = layers::ScanTree(root);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].Describe(),
            "src/data/Bad.cpp:3: sqlite3.h: only src/platform/backends and src/app may include SQLite");
  EXPECT_EQ(found[1].line, 4);
  std::filesystem::remove_all(root);
}

}  // namespace
