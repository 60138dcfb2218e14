// Script commands that play the game: taps, presses, keys, tilt, and checks of what is shown.

#include <gtest/gtest.h>

#include "app/PlayerCommands.h"
#include "app/ScriptRunner.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "support/ScriptFixture.h"

using engine::SceneObject;
namespace ui = engine::ui;

namespace {

// Shows a panel when the N key is released, as a game's key handler would.
class KeyWatcher : public engine::Component {
 public:
  // Must be set before N is released, as OnFrame uses it without a check; the fixture does so
  // right after adding the component.
  SceneObject* panel = nullptr;
  float tilt = 0;

 protected:
  // The tilt is copied every frame through the same call a game component would use, so the test
  // sees what reached the game and not just what the script wrote.
  void OnFrame() override {
    if (engine::Input::GetKeyUp("N")) panel->SetActive(true);
    tilt = engine::Input::acceleration().x;
  }
};

class PlayerCommandsTest : public testing_support::ScriptFixture {
 protected:
  PlayerCommandsTest() {
    w.engine.AddSystem(std::make_unique<ui::UiSystem>());
    app::AddPlayerCommands(runner, w.engine);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    SceneObject* bar = SceneObject::Create("PANEL_BOTTOM", canvas);
    // The bar fills the canvas, so the button's anchor below is measured against the whole screen.
    bar->AddComponent<ui::UiRect>()->Stretch();
    SceneObject* race = SceneObject::Create("ButtonRace", bar);
    // The anchor lies on the right edge of a screen 1280 wide, and 1280 - 100 = 1180. At 200 by
    // 100 the button covers x from 1080 to 1280 and y from 0 to 100, so a touch at (100, 600)
    // misses it.
    race->AddComponent<ui::UiRect>()->Place({1, 0}, {-100, 50}, {200, 100});  // centred on (1180, 50)
    race->AddComponent<ui::Image>();
    race->AddComponent<ui::Button>()->AddListener([this] { ++clicks; });
    SceneObject* label = SceneObject::Create("TextCoins", bar);
    label->AddComponent<ui::Text>("2,500");
    won = SceneObject::Create("WonPanel", canvas);
    won->SetActive(false);
    watcher = SceneObject::Create("Watcher")->AddComponent<KeyWatcher>();
    watcher->panel = won;
  }
  int clicks = 0;
  // The scene owns both objects; the constructor sets these pointers, and they are valid only
  // while the scene keeps the objects.
  SceneObject* won;
  KeyWatcher* watcher;
};

// The count carries over between runs. The touch with its release gives one click and the press
// the second; the later touch beside the button must leave it at 2.
TEST_F(PlayerCommandsTest, TapsAndPressesClickButtons) {
  EXPECT_EQ(Run("frames 1\ntouch 1180 50\nrelease\npress Canvas/PANEL_BOTTOM/ButtonRace\n"), 0) << err;
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Run("touch 100 600\nrelease\n"), 0) << err;
  EXPECT_EQ(clicks, 2);
}

TEST_F(PlayerCommandsTest, PressFailsOnWhatIsNotAnActiveButton) {
  struct Case {
    const char* line;
    const char* error;
  };
  // WonPanel is both hidden and not a button, and the message says inactive: that is checked
  // before the kind of object. These scripts also have no line end, so a last line without one
  // still runs.
  for (const Case& c : {Case{"press Canvas/Nothing", "script:1: no object at Canvas/Nothing\n"},
                        Case{"press Canvas/PANEL_BOTTOM/TextCoins",
                             "script:1: Canvas/PANEL_BOTTOM/TextCoins is not a button\n"},
                        Case{"press Canvas/WonPanel", "script:1: Canvas/WonPanel is inactive\n"}}) {
    EXPECT_EQ(Run(c.line), 1) << c.line;
    EXPECT_EQ(err, c.error);
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(PlayerCommandsTest, ExpectationsReadWhatTheScreenShows) {
  EXPECT_EQ(Run("frames 1\nexpect-active Canvas/PANEL_BOTTOM\nexpect-inactive Canvas/WonPanel\n"
                "expect-text Canvas/PANEL_BOTTOM/TextCoins 2,500\n"),
            0)
      << err;
  EXPECT_EQ(Run("expect-active Canvas/WonPanel\n"), 1);
  EXPECT_EQ(err, "script:1: expected Canvas/WonPanel to be active, but it is inactive\n");
  EXPECT_EQ(Run("expect-text Canvas/PANEL_BOTTOM/TextCoins 3,000\n"), 1);
  EXPECT_EQ(err,
            "script:1: expected Canvas/PANEL_BOTTOM/TextCoins to read \"3,000\", but it reads \"2,500\"\n");
  // A missing object is an error even for expect-inactive, so a misspelt path cannot pass as a
  // hidden panel.
  EXPECT_EQ(Run("expect-inactive Canvas/Missing\n"), 1);
  EXPECT_EQ(err, "script:1: no object at Canvas/Missing\n");
}

TEST_F(PlayerCommandsTest, KeysAndTiltReachTheGame) {
  // The bare name finds nothing while the panel is hidden. The wait must treat that as "not yet"
  // and keep trying until its time is up, unlike press, which fails at once on a missing object.
  EXPECT_EQ(Run("wait-active WonPanel 0.2\n"), 1);
  EXPECT_EQ(err, "script:1: WonPanel did not become active within 0.2 seconds\n");
  EXPECT_EQ(Run("tilt -0.5\nkey N\nwait-active WonPanel 1\n"), 0) << err;
  EXPECT_FLOAT_EQ(watcher->tilt, -0.5f);
  // Either alternative will do, whichever of them exists but stays hidden.
  won->SetActive(false);
  // The new panel is active from the start, while the hidden WonPanel comes first in the path. A
  // wait that settled on the first object it found would time out here.
  SceneObject::Create("LostPanel", SceneObject::Find("Canvas"));
  EXPECT_EQ(Run("wait-active \"Canvas/WonPanel|Canvas/LostPanel\" 0.1\n"), 0) << err;
  EXPECT_EQ(Run("screenshot shot.png\n"), 1);
  EXPECT_EQ(err, "script:1: screenshot needs the window (run without --headless)\n");
}

}  // namespace
