// The race display as a thumb meets it: every button a large target on screen, none of them in
// the bottom third where a finger rests on the gas or the brake, on phone-shaped screens; every
// label readable; the HUD kept to the edges, and clear of the steering buttons.

#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "data/PlayerSettings.h"
#include "platform/engine/input/VirtualPhone.h"
#include "platform/engine/ui/Canvas.h"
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

// How tall a label's capitals stand, as a share of its font size (the UI font's cap height).
constexpr float kCapHeight = 0.729f;

struct Screen {
  int w, h;
};
const Screen kScreens[] = {{1280, 720}, {800, 480}, {1920, 1080}, {2400, 1080}, {1024, 768}};

// The least a touch target measures across: 48 density-independent pixels on a 5.5-inch 16:9
// phone, which is 80 px of a 720 px high screen, in proportion to the height on other screens.
float LeastTarget(int h) {
  return 80.f * static_cast<float>(h) / 720.f;
}

// A label's drawn height in pixels: its font size in canvas units times the canvas's scale.
float LabelPixels(const ui::Text& t) {
  return t.fontSize * t.sceneObject().GetComponent<ui::UiRect>()->canvas()->scaleFactor();
}

// The share of the screen that the HUD's shown plates, pictures and words cover outside the two
// pedal regions, counted on a 2-pixel grid.
float HudCoverage(RaceTestWorld& r, int w, int h) {
  const engine::Rect gas = game::RaceTouchLayout().gas;
  const float pedalTop = (gas.y + gas.height) * static_cast<float>(h);
  std::vector<engine::Rect> rects;
  engine::SceneObject* hud = r.At("HUD");
  for (ui::Image* image : hud->GetComponentsInChildren<ui::Image>(false))
    if (image->sceneObject().activeInHierarchy() && image->color.a > 0.02f)
      rects.push_back(image->sceneObject().GetComponent<ui::UiRect>()->ScreenRect());
  for (ui::Text* text : hud->GetComponentsInChildren<ui::Text>(false))
    if (text->sceneObject().activeInHierarchy() && !text->text.empty())
      rects.push_back(text->sceneObject().GetComponent<ui::UiRect>()->ScreenRect());
  long covered = 0;
  const int step = 2;
  for (int y = 0; y < h; y += step)
    for (int x = 0; x < w; x += step) {
      float px = x + 0.5f * step, py = y + 0.5f * step;
      if (py < pedalTop) continue;
      for (const engine::Rect& rc : rects)
        if (px >= rc.x && px < rc.x + rc.width && py >= rc.y && py < rc.y + rc.height) {
          ++covered;
          break;
        }
    }
  return static_cast<float>(covered) * step * step / (static_cast<float>(w) * static_cast<float>(h));
}

// Racing, after the release: the lap times shown, the start lights and "GO!" gone. At most a
// fifth of the screen is covered outside the pedal regions.
TEST(RaceLayout, TheHudCoversAtMostAFifthOfTheScreenOutsideThePedals) {
  RaceTestWorld r;
  r.w.RunFor(6.f);
  ASSERT_TRUE(r.At("HUD/LapTimes")->activeSelf());
  for (Screen s : {Screen{1280, 720}, Screen{800, 480}}) {
    r.w.engine.SetScreenSize(s.w, s.h);
    float share = HudCoverage(r, s.w, s.h);
    std::printf("HUD coverage outside the pedals at %dx%d: %.1f%%\n", s.w, s.h, 100.f * share);
    EXPECT_LE(share, 0.2f) << s.w << "x" << s.h;
  }
}

// Every label of the race display, the panels' included, at least 12 px high at 800x480.
TEST(RaceLayout, EveryLabelIsAtLeastTwelvePixelsHighAt800x480) {
  RaceTestWorld r;
  r.w.engine.SetScreenSize(800, 480);
  for (ui::Text* t : engine::SceneObject::Find("RaceUI")->GetComponentsInChildren<ui::Text>(true))
    EXPECT_GE(LabelPixels(*t) * kCapHeight, 12.f) << t->sceneObject().name() << " \"" << t->text << "\"";
}

// Steering by buttons: the two steering regions cover none of the HUD's buttons, on every screen
// shape (their arrows' contrast is checked with the pedal marks').
TEST(RaceLayout, TheSteeringButtonsCoverNoOtherButtonAndTheirArrowsRead) {
  RaceTestWorld r;
  game::PlayerSettings::current()->steeringButtons = true;
  ASSERT_EQ(content::StartQuickRace(0), "");
  r.w.Frames(2);
  ASSERT_NE(r.At("HUD/SteerLeft"), nullptr);
  const game::TouchLayout layout = game::RaceTouchLayout();
  for (Screen s : kScreens) {
    r.w.engine.SetScreenSize(s.w, s.h);
    for (ui::Button* b : r.At("HUD")->GetComponentsInChildren<ui::Button>(true)) {
      engine::Rect rc = b->sceneObject().GetComponent<ui::UiRect>()->ScreenRect();
      for (const engine::Rect& share : {layout.steerLeft, layout.steerRight}) {
        engine::Rect region{share.x * s.w, share.y * s.h, share.width * s.w, share.height * s.h};
        bool overlaps = rc.x < region.x + region.width && region.x < rc.x + rc.width &&
                        rc.y < region.y + region.height && region.y < rc.y + rc.height;
        EXPECT_FALSE(overlaps) << b->sceneObject().name() << " at " << s.w << "x" << s.h;
      }
    }
  }
  game::PlayerSettings::current()->steeringButtons = false;
}

TEST(RaceLayout, ButtonsAreLargeOnScreenAndClearOfThePedalRegions) {
  RaceTestWorld r;
  engine::SceneObject* root = engine::SceneObject::Find("RaceUI");
  std::vector<ui::Button*> buttons, replay;
  for (ui::Button* b : root->GetComponentsInChildren<ui::Button>(true))
    (b->sceneObject().transform().parent()->sceneObject().name() == "ReplayPanel" ? replay : buttons)
        .push_back(b);
  ASSERT_EQ(buttons.size(), 16u) << "4 on the HUD, 3 on pause, 5 on a win, 4 on a loss";
  ASSERT_EQ(replay.size(), 16u) << "5 controls and 11 car names";
  for (Screen s : kScreens) {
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
      EXPECT_GE(std::min(rect.width, rect.height), LeastTarget(s.h)) << "under 48 dp on a phone";
    }
    // The replay is opened by a tap, not while driving: its controls may sit at the bottom edge.
    for (ui::Button* b : replay) {
      SCOPED_TRACE(b->sceneObject().name() + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
      engine::Rect rect = b->sceneObject().GetComponent<ui::UiRect>()->ScreenRect();
      EXPECT_GE(rect.y, 0.f);
      EXPECT_LE(rect.y + rect.height, static_cast<float>(s.h));
      EXPECT_GE(std::min(rect.width, rect.height), s.h * 0.13f) << "smaller than a fingertip";
      EXPECT_GE(std::min(rect.width, rect.height), LeastTarget(s.h)) << "under 48 dp on a phone";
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

// The steering arrows read as plainly as the pedal marks: white on a dark disc, at least 3:1 over
// sky, grass, road and kerb alike.
TEST(RaceLayout, SteeringArrowsReadOverAnyGround) {
  RaceTestWorld r;
  game::PlayerSettings::current()->steeringButtons = true;
  ASSERT_EQ(content::StartQuickRace(0), "");
  r.w.Frames(2);
  for (const char* side : {"SteerLeft", "SteerRight"}) {
    auto* plate = r.At<ui::Image>(std::string("HUD/") + side + "/ArrowPlate");
    auto* arrow = r.At<ui::Image>(std::string("HUD/") + side + "/Arrow");
    ASSERT_TRUE(plate && arrow) << side;
    for (float grey : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
      engine::Color under = Over(plate->color, engine::Color(grey, grey, grey, 1.f));
      float a = Luminance(Over(arrow->color, under)), b = Luminance(under);
      EXPECT_GE((std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f), 3.f) << side << " over " << grey;
    }
  }
  game::PlayerSettings::current()->steeringButtons = false;
}

}  // namespace
