// The race display as a thumb meets it: every button a large target on screen, none of them in
// the bottom third where a finger rests on the gas or the brake, on phone-shaped screens.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "race/PlayerControls.h"
#include "race/TouchControls.h"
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
      const engine::Rect gas = game::RaceTouchLayout().gas;
      EXPECT_GE(rect.y, (gas.y + gas.height) * s.h) << "in the gas or brake region";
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
    const game::TouchLayout pedals = game::RaceTouchLayout();
    EXPECT_EQ(ui::UiSystem::ButtonAt(game::PlayerControls::GasPoint(pedals, w, h)), nullptr) << won;
    EXPECT_EQ(ui::UiSystem::ButtonAt(game::PlayerControls::BrakePoint(pedals, w, h)), nullptr) << won;
    EXPECT_EQ(ui::UiSystem::ButtonAt({w * 0.95f, h * 0.1f}), nullptr) << won;
  }
}

// A colour drawn over a grey of display value `ground`, blended as the screen blends it.
engine::Color Over(engine::Color c, engine::Color ground) {
  auto mix = [&](float v, float g) { return v * c.a + g * (1 - c.a); };
  return engine::Color(mix(c.r, ground.r), mix(c.g, ground.g), mix(c.b, ground.b), 1.f);
}
float Luminance(engine::Color c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The pedal marks read over the black road and over a white kerb alike: the words against their
// plate keep at least the 3:1 contrast of large text, whatever lies under both.
TEST(RaceLayout, PedalHintsReadOverAnyGround) {
  RaceTestWorld r;
  for (const char* hint : {"Brake", "Gas"}) {
    auto* plate = r.At<ui::Image>(std::string("HUD/") + hint + "Hint");
    auto* words = r.At<ui::Text>(std::string("HUD/Text") + hint + "Hint");
    ASSERT_TRUE(plate && words) << hint;
    for (float grey : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
      engine::Color under = Over(plate->color, engine::Color(grey, grey, grey, 1.f));
      float a = Luminance(Over(words->color, under)), b = Luminance(under);
      float contrast = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
      EXPECT_GE(contrast, 3.f) << hint << " over a ground of " << grey;
    }
  }
}

}  // namespace
