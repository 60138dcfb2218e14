// The top bar on phone-shaped screens: the title's letters, measured with the game's own font,
// never run under the avatar, the coins or the video button, and every caption fits its place.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menu/MenuWorld.h"
#include "platform/backends/gl/FontAtlas.h"
#include "platform/backends/gl/TextLayout.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiRect.h"

namespace {

namespace ui = engine::ui;
using menu_testing::MenuWorld;

struct Span {
  float from, to;
};

// Where a label's letters lie across the screen, in pixels: its one line measured at the size it
// is drawn, placed in its rectangle as its alignment places it.
Span Letters(engine::gl::FontAtlas& font, const ui::Text& text) {
  engine::Rect r = text.sceneObject().GetComponent<ui::UiRect>()->ScreenRect();
  float scale = text.sceneObject().GetComponent<ui::UiRect>()->canvas()->scaleFactor();
  int px = static_cast<int>(std::lround(text.fontSize * scale));
  float w = engine::gl::MeasureLine(font, engine::gl::DecodeUtf8(text.text), px, text.bold);
  switch (text.alignment) {
    case ui::TextAlign::UpperLeft:
    case ui::TextAlign::MiddleLeft:
    case ui::TextAlign::LowerLeft:
      return {r.x, r.x + w};
    case ui::TextAlign::UpperRight:
    case ui::TextAlign::MiddleRight:
    case ui::TextAlign::LowerRight:
      return {r.x + r.width - w, r.x + r.width};
    default:
      return {r.x + (r.width - w) / 2, r.x + (r.width + w) / 2};
  }
}

TEST(TopBarLayout, TheTitleKeepsClearOfTheButtonsOnEveryScreenShape) {
  engine::gl::FontAtlas font;
  std::string error;
  ASSERT_TRUE(font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", error))
      << error;
  MenuWorld m;
  m.At("PANEL_TOP/ButtonVideo")->SetActive(true);  // a video ready: the fullest bar
  struct Screen {
    int w, h;
  } screens[] = {{1280, 720}, {800, 480}, {1920, 1080}, {2400, 1080}, {1024, 768}};
  for (Screen s : screens) {
    m.w.engine.SetScreenSize(s.w, s.h);
    m.w.Frames(1);
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    auto* title = m.Component<ui::Text>("PANEL_TOP/TextGameTitle");
    Span letters = Letters(font, *title);
    engine::Rect box = title->sceneObject().GetComponent<ui::UiRect>()->ScreenRect();
    EXPECT_GE(letters.from, box.x - 1) << "the title is wider than its place";
    EXPECT_LE(letters.to, box.x + box.width + 1);
    EXPECT_GE(title->fontSize, 32.f) << "too small to read";
    for (ui::Button* b : m.At("PANEL_TOP")->GetComponentsInChildren<ui::Button>(true)) {
      engine::Rect r = b->sceneObject().GetComponent<ui::UiRect>()->ScreenRect();
      EXPECT_TRUE(r.x + r.width <= letters.from || r.x >= letters.to)
          << b->sceneObject().name() << " covers the title: " << r.x << ".." << r.x + r.width << " against "
          << letters.from << ".." << letters.to;
    }
    for (const char* name : {"TextPlayer", "TextHint", "TextCoins"}) {
      auto* label = m.Component<ui::Text>(std::string("PANEL_TOP/") + name);
      if (!label->sceneObject().activeSelf()) continue;
      Span words = Letters(font, *label);
      engine::Rect r = label->sceneObject().GetComponent<ui::UiRect>()->ScreenRect();
      EXPECT_LE(words.to - words.from, r.width + 1) << name << " is wider than its place";
      EXPECT_TRUE(words.to <= letters.from || words.from >= letters.to) << name << " runs into the title";
    }
  }
}

}  // namespace
