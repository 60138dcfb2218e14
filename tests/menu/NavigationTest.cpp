// The menu's panel stack: what start-up shows, opening and closing panels, lookups by exact
// name, and a fresh navigator on every load of the menu scene.

#include <stdexcept>

#include "menu/MenuWorld.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/ui/Canvas.h"

namespace {

using engine::SceneObject;
using game::UIManager;
using Panel = UIManager::PANELNAME;
using menu_testing::MenuWorld;
using Stack = std::vector<std::string>;

// Counts how often its panel is shown.
class EnableProbe : public engine::Component {
 public:
  // Includes the call made when the probe is added to a panel that is already active, so a count
  // of 1 is the starting point, not a reopening.
  int enabled = 0;

 protected:
  void OnEnabled() override { ++enabled; }
};

TEST(Navigation, StartsWithTheMainPanelAloneOnTheStackAndTheBarsShown) {
  MenuWorld m;
  EXPECT_EQ(m.ui().GetCurrentPanel(), Panel::PANEL_MAIN);
  // The top and bottom bars are shown without being on the stack, so going back never has to step
  // over them.
  EXPECT_EQ(m.Stack(), Stack{"PANEL_MAIN"});
  EXPECT_EQ(m.ui().panels.size(), 8u);
  for (const char* shown : {"PANEL_MAIN", "PANEL_TOP", "PANEL_BOTTOM"}) EXPECT_TRUE(m.Active(shown)) << shown;
  for (const char* hidden :
       {"PANEL_CARSELECTION", "PANEL_LEVELSELECTION", "PANEL_AVATARSELECTION", "PANEL_SETTINGS"})
    EXPECT_FALSE(m.Active(hidden)) << hidden;
}

TEST(Navigation, AFullOpenAndBackRestoreTheStackAndShowTheLowerPanelAgain) {
  MenuWorld m;
  auto* probe = m.At("PANEL_MAIN")->AddComponent<EnableProbe>();
  ASSERT_EQ(probe->enabled, 1);
  // The second argument tells a popup from a full open. With false the panel below is hidden while
  // the new one is on top; with true it stays shown.
  m.ui().OpenPanel(Panel::PANEL_CARSELECTION, false);
  EXPECT_FALSE(m.Active("PANEL_MAIN"));
  EXPECT_TRUE(m.Active("PANEL_CARSELECTION"));
  EXPECT_EQ(m.Stack(), (Stack{"PANEL_MAIN", "PANEL_CARSELECTION"}));
  m.ui().BackButtonClicked();
  EXPECT_EQ(m.Stack(), Stack{"PANEL_MAIN"});
  EXPECT_TRUE(m.Active("PANEL_MAIN"));
  EXPECT_FALSE(m.Active("PANEL_CARSELECTION"));
  // One call from adding the probe and one from going back: the main panel was really switched off
  // and on again, so whatever it does on being shown runs again.
  EXPECT_EQ(probe->enabled, 2);
}

TEST(Navigation, APopupAndBackHideOnlyThePopup) {
  MenuWorld m;
  auto* probe = m.At("PANEL_MAIN")->AddComponent<EnableProbe>();
  m.ui().OpenPanel(Panel::PANEL_AVATARSELECTION, true);
  EXPECT_TRUE(m.Active("PANEL_MAIN"));
  EXPECT_EQ(m.ui().GetCurrentPanel(), Panel::PANEL_AVATARSELECTION);
  m.ui().BackButtonClicked();
  EXPECT_FALSE(m.Active("PANEL_AVATARSELECTION"));
  EXPECT_TRUE(m.Active("PANEL_MAIN"));
  // Still 1, because the main panel stayed active beneath the popup. Code that refreshes a panel
  // when it is enabled does not run after a popup closes.
  EXPECT_EQ(probe->enabled, 1);
}

TEST(Navigation, NothingLeavesTheMainPanel) {
  MenuWorld m;
  m.ui().OpenPanel(Panel::PANEL_LEVELSELECTION, false);
  m.ui().BackButtonClicked();
  EXPECT_EQ(m.Stack(), Stack{"PANEL_MAIN"});
  // With only the main panel open, neither back nor Escape does anything.
  m.ui().BackButtonClicked();
  // Only queues the release; the navigator sees it in the frame that follows.
  m.w.engine.input().QueueKeyRelease("Escape");
  m.w.Frames(1);
  EXPECT_EQ(m.Stack(), Stack{"PANEL_MAIN"});
  EXPECT_TRUE(m.Active("PANEL_MAIN"));
}

TEST(Navigation, ACurrentPanelNotNamedAfterAnEnumeratorIsAnArgumentError) {
  MenuWorld m;
  // This overload takes any object, panel or not, and puts it on the stack. GetCurrentPanel then
  // has to turn the name "ImageAvatar" into an enumerator and throws.
  m.ui().OpenPanel(m.At("PANEL_TOP/ImageAvatar"));
  EXPECT_THROW(m.ui().GetCurrentPanel(), std::invalid_argument);
}

TEST(Navigation, EscapeDoesWhatTheBackButtonDoes) {
  MenuWorld m;
  m.Press("PANEL_BOTTOM/ButtonRace");
  ASSERT_EQ(m.ui().GetCurrentPanel(), Panel::PANEL_CARSELECTION);
  m.w.engine.input().QueueKeyRelease("Escape");
  m.w.Frames(1);
  EXPECT_EQ(m.Stack(), Stack{"PANEL_MAIN"});
  // The bar must follow the key as it follows the back button: the main-panel buttons return and
  // the back button goes, not just the stack entry.
  EXPECT_TRUE(m.Active("PANEL_BOTTOM/ButtonSound"));
  EXPECT_FALSE(m.Active("PANEL_BOTTOM/ButtonBack"));
  // Over a popup it closes the popup; on the main panel alone it does nothing.
  m.Press("PANEL_TOP/ImageAvatar");
  EXPECT_TRUE(m.Active("PANEL_AVATARSELECTION"));
  m.w.engine.input().QueueKeyRelease("Escape");
  m.w.Frames(1);
  EXPECT_FALSE(m.Active("PANEL_AVATARSELECTION"));
  m.w.engine.input().QueueKeyRelease("Escape");
  m.w.Frames(1);
  EXPECT_EQ(m.Stack(), Stack{"PANEL_MAIN"});
}

TEST(Navigation, ASecondNavigatorGoesAwayAndAReloadBringsAFreshOne) {
  MenuWorld m;
  UIManager* first = game::UIManager::instance.get();
  SceneObject* extra = SceneObject::Create("Extra UIManager");
  extra->AddComponent<UIManager>();
  // The extra navigator is gone only after this frame; the first one must keep the instance
  // pointer throughout.
  m.w.Frames(1);
  EXPECT_EQ(game::UIManager::instance.get(), first);
  EXPECT_EQ(SceneObject::FindAll<UIManager>().size(), 1u);

  // Leaves car selection open before the reload, so that a stack carried over from the old scene
  // would show up in the checks below.
  m.ui().OpenPanel(Panel::PANEL_CARSELECTION, false);
  m.w.engine.LoadScene(content::kMenuScene);
  // The same two frames as at start-up: one for the load, one for the first runs. The helpers of
  // MenuWorld read the instance on each call, so they work on the new navigator.
  m.w.Frames(2);
  ASSERT_TRUE(game::UIManager::instance);
  EXPECT_EQ(m.Stack(), Stack{"PANEL_MAIN"});
  EXPECT_TRUE(m.Active("PANEL_MAIN"));
  EXPECT_FALSE(m.Active("PANEL_CARSELECTION"));
}

// A canvas of its own: a lower-case look-alike, two panels of one name, no car selection.
class OddCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene is built by this function when it loads, under the number 0 that LoadScene is
    // given below. The look-alike comes before the real names, so a lookup that ignored case would
    // pick it first.
    w.engine.scenes().Register(0, "Odd", [] {
      SceneObject* canvas = SceneObject::Create("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      SceneObject::Create("panel_main", canvas);
      // The two panels share a name, so the tag is what tells them apart in the test.
      SceneObject::Create("PANEL_MAIN", canvas)->SetTag("first");
      SceneObject::Create("PANEL_MAIN", canvas)->SetTag("second");
      SceneObject::Create("UIManager")->AddComponent<UIManager>();
    });
    w.engine.LoadScene(0);
    w.Frames(1);
  }
  testing_support::HeadlessWorld w;
};

TEST_F(OddCanvas, NamesMatchExactlyAndTheFirstOfTwoIsThePanel) {
  UIManager& ui = *UIManager::instance;
  SceneObject* main = ui.GetPanel(Panel::PANEL_MAIN);
  ASSERT_TRUE(main);
  EXPECT_EQ(main->tag(), "first");
  // Start-up must pick the same panel as the lookup, or the stack would hold one PANEL_MAIN while
  // GetPanel hands out the other.
  EXPECT_EQ(ui.panelStack.back().get(), main);
  // A panel that the canvas lacks gives null, not an exception, so callers have to check.
  EXPECT_EQ(ui.GetPanel(Panel::PANEL_TOP), nullptr);
}

TEST_F(OddCanvas, OpeningAPanelThatIsMissingKeepsTheCurrentOneAndLogsItsName) {
  UIManager& ui = *UIManager::instance;
  ui.OpenPanel(Panel::PANEL_CARSELECTION, false);
  // The missing panel has to be noticed before the current one is hidden or the stack grows;
  // otherwise the player would be left with no panel on screen.
  EXPECT_TRUE(ui.GetPanel(Panel::PANEL_MAIN)->activeSelf());
  EXPECT_EQ(ui.panelStack.size(), 1u);
  EXPECT_TRUE(w.log.Has("No panel named PANEL_CARSELECTION under Canvas"));
}

}  // namespace
