// The race display as a thumb meets it: every button a large target on screen, none of them in
// the bottom third where a finger rests on the gas or the brake, on phone-shaped screens.

#include <gtest/gtest.h>

#include "platform/engine/input/VirtualPhone.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "race_ui/RaceTestWorld.h"

using testing_support::RaceTestWorld;
namespace ui = engine::ui;

namespace {

TEST(RaceLayout, ButtonsAreLargeOnScreenAndClearOfThePedalRegions) {
  RaceTestWorld r;
  engine::SceneObject* root = engine::SceneObject::Find("RaceUI");
  std::vector<ui::Button*> buttons = root->GetComponentsInChildren<ui::Button>(true);
  ASSERT_EQ(buttons.size(), 14u) << "4 on the HUD, 3 on pause, 4 on a win, 3 on a loss";
  struct Screen {
    int w, h;
  } screens[] = {{1280, 720}, {800, 480}, {1920, 1080}, {2400, 1080}, {1024, 768}};
  for (Screen s : screens) {
    r.w.engine.SetScreenSize(s.w, s.h);
    for (ui::Button* b : buttons) {
      const std::string& name = b->sceneObject().name();
      SCOPED_TRACE(name + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
      engine::Rect rect = b->sceneObject().GetComponent<ui::UiRect>()->ScreenRect();
      EXPECT_GE(rect.y, s.h / 3.f) << "in the gas or brake region";
      EXPECT_LE(rect.y + rect.height, static_cast<float>(s.h));
      EXPECT_GE(rect.x, 0.f);
      EXPECT_LE(rect.x + rect.width, static_cast<float>(s.w));
      EXPECT_GE(std::min(rect.width, rect.height), s.h * 0.13f) << "smaller than a fingertip";
    }
  }
}

// A result panel opens while the finger is still on the gas: tapping there again must press
// nothing.
TEST(RaceLayout, ATapOnThePedalsPressesNothingOnAResultPanel) {
  for (bool won : {true, false}) {
    RaceTestWorld r;
    won ? r.ui().ShowWonPanel() : r.ui().ShowLostPanel();
    int w = r.w.engine.screenWidth(), h = r.w.engine.screenHeight();
    EXPECT_EQ(ui::UiSystem::ButtonAt(engine::VirtualPhone::GasPoint(w, h)), nullptr) << won;
    EXPECT_EQ(ui::UiSystem::ButtonAt(engine::VirtualPhone::BrakePoint(w, h)), nullptr) << won;
    EXPECT_EQ(ui::UiSystem::ButtonAt({w * 0.95f, h * 0.1f}), nullptr) << won;
  }
}

}  // namespace
