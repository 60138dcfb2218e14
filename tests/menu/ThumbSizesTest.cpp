// The menus as a thumb and an eye meet them: every label's capitals at least 12 px tall at 800x480, and
// every touch target (buttons, sliders) at least 48 density-independent pixels across on a
// 5.5-inch phone, which is 80 px of a 720 px high screen, in proportion to the height on the
// five screen shapes.

#include <gtest/gtest.h>

#include <string>

#include "menu/MenuWorld.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/social/LeaderboardScreen.h"

namespace {

namespace ui = engine::ui;
using menu_testing::MenuWorld;

// How tall a label's capitals stand, as a share of its font size (the UI font's cap height).
constexpr float kCapHeight = 0.729f;

struct Screen {
  int w, h;
};
const Screen kScreens[] = {{1280, 720}, {800, 480}, {1920, 1080}, {2400, 1080}, {1024, 768}};

// The menu's canvas and the leaderboard screen over it (with a row, so its table shows).
TEST(ThumbSizes, EveryMenuLabelIsAtLeastTwelvePixelsHighAt800x480) {
  MenuWorld m;
  m.w.engine.SetScreenSize(800, 480);
  social::LeaderboardScreen::Open({{"LEVEL 1", "Sunset Speedway", "01:17.94", "00:34.48"}});
  m.w.Frames(1);
  engine::SceneObject* board = engine::SceneObject::Find("LeaderboardScreen");
  ASSERT_NE(board, nullptr);
  for (engine::SceneObject* root : {m.At(""), board})
    for (ui::Text* t : root->GetComponentsInChildren<ui::Text>(true)) {
      float scale = t->sceneObject().GetComponent<ui::UiRect>()->canvas()->scaleFactor();
      EXPECT_GE(t->fontSize * scale * kCapHeight, 12.f)
          << t->sceneObject().name() << " \"" << t->text << "\"";
    }
  social::LeaderboardScreen::Close();
}

TEST(ThumbSizes, EveryMenuTouchTargetIsAtLeast48DpAcross) {
  MenuWorld m;
  for (Screen s : kScreens) {
    m.w.engine.SetScreenSize(s.w, s.h);
    m.w.Frames(1);
    const float least = 80.f * static_cast<float>(s.h) / 720.f;
    auto check = [&](engine::Component& target) {
      engine::Rect r = target.sceneObject().GetComponent<ui::UiRect>()->ScreenRect();
      EXPECT_GE(std::min(r.width, r.height), least - 0.5f)
          << target.sceneObject().name() << " at " << s.w << "x" << s.h << ": " << r.width << "x" << r.height;
    };
    for (ui::Button* b : m.At("")->GetComponentsInChildren<ui::Button>(true)) check(*b);
    for (ui::Slider* sl : m.At("")->GetComponentsInChildren<ui::Slider>(true)) check(*sl);
  }
}

}  // namespace
