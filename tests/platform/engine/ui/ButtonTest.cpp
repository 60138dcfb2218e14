// Taps on buttons: a click needs the press and the release over the same topmost, active,
// interactable button.

#include <gtest/gtest.h>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "support/HeadlessWorld.h"

using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

// Each test gets a fresh world with a UI system, one canvas and the Play button, which covers x
// 540 to 740 and y 310 to 410. Tests write the pointer into the engine's input state and run
// frames so that the UI system can react; the button's listener then raises `clicks`, which starts
// at 0 every time.
class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    world.engine.AddSystem(std::make_unique<ui::UiSystem>());
    canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    // The canvas has to exist by now, because MakeButton falls back on it when no parent is given.
    play = MakeButton("Play", {640, 360}, clicks);
  }

  // A 200x100 button centred on `at` (a 1280x720 screen, so canvas units are pixels).
  ui::Button* MakeButton(const char* name, Vector2 at, int& counter, SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::Create(name, parent ? parent : canvas);
    o->AddComponent<ui::UiRect>()->Place({0, 0}, at, {200, 100});
    o->AddComponent<ui::Image>(engine::Color::Rgb(40, 90, 200));
    auto* b = o->AddComponent<ui::Button>();
    // The listener holds a reference, so the counter must outlive every tap that can reach this
    // button.
    b->AddListener([&counter] { ++counter; });
    return b;
  }

  // Press, move and release each get a frame of their own, so the press is seen at `down` and the
  // pointer is already at `up` when it lifts.
  void Tap(Vector2 down, Vector2 up) {
    auto& in = world.engine.input();
    in.pointerDown = true;
    in.pointerPosition = down;
    world.Frames(1);
    in.pointerPosition = up;
    world.Frames(1);
    in.pointerDown = false;
    world.Frames(1);
  }

  testing_support::HeadlessWorld world;
  SceneObject* canvas;
  int clicks = 0;
  ui::Button* play;
};

TEST_F(ButtonTest, ATapOnTheButtonClicksOnRelease) {
  auto& in = world.engine.input();
  in.pointerDown = true;
  in.pointerPosition = {650, 370};
  // The second frame shows that holding the button down neither clicks nor ends the press.
  world.Frames(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(play->isPressed());
  EXPECT_EQ(play->currentTint(), play->pressedColor);
  in.pointerDown = false;
  world.Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(play->isPressed());
}

TEST_F(ButtonTest, TapsThatDoNotStartAndEndOnTheButtonDoNothing) {
  struct Case {
    const char* what;
    Vector2 down, up;
  };
  // `clicks` is not reset between cases, so a single wrong click also fails the cases after it and
  // the final count of 1.
  for (const Case& c : {Case{"released elsewhere", {640, 360}, {100, 100}},
                        Case{"pressed elsewhere, released on it", {100, 100}, {640, 360}},
                        Case{"just outside the right edge", {741, 360}, {741, 360}}}) {
    Tap(c.down, c.up);
    EXPECT_EQ(clicks, 0) << c.what;
  }
  Tap({739, 311}, {739, 311});
  EXPECT_EQ(clicks, 1) << "just inside the corner";
}

TEST_F(ButtonTest, InactiveDisabledOrCoveredButtonsGetNothing) {
  play->sceneObject().SetActive(false);
  Tap({640, 360}, {640, 360});
  EXPECT_EQ(clicks, 0) << "inactive";
  play->sceneObject().SetActive(true);

  play->interactable = false;
  Tap({640, 360}, {640, 360});
  EXPECT_EQ(clicks, 0) << "not interactable";
  play->interactable = true;

  // A panel drawn after the button covers it.
  SceneObject* cover = SceneObject::Create("Cover", canvas);
  cover->AddComponent<ui::UiRect>()->Stretch();
  // Half transparent still covers: what counts is raycastTarget, which is switched off further
  // down, not the alpha.
  auto* coverImage = cover->AddComponent<ui::Image>(engine::Color(0, 0, 0, 0.5f));
  world.Frames(1);
  Tap({640, 360}, {640, 360});
  EXPECT_EQ(clicks, 0) << "covered by an image";

  // A picture that lets the pointer through, and a label, do not cover.
  coverImage->raycastTarget = false;
  cover->AddComponent<ui::Text>("Title");
  Tap({640, 360}, {640, 360});
  EXPECT_EQ(clicks, 1) << "under a label";
}

TEST_F(ButtonTest, TheTopmostButtonWinsAndChildrenTapTheirButton) {
  int other = 0;
  // This one spans x 600 to 800, so the tap at 700 is over both buttons and the one at 560 is over
  // Play alone.
  MakeButton("Over", {700, 360}, other);  // drawn after Play, overlapping its right half
  Tap({700, 360}, {700, 360});
  EXPECT_EQ(other, 1);
  EXPECT_EQ(clicks, 0);
  Tap({560, 360}, {560, 360});
  EXPECT_EQ(clicks, 1);

  // An icon inside the button takes the tap for it.
  SceneObject* icon = SceneObject::Create("Icon", &play->sceneObject());
  // The anchor is the middle of Play, so the icon is centred at 640 - 60 = 580 and spans 560 to
  // 600. That keeps the tap clear of the other button.
  icon->AddComponent<ui::UiRect>()->Place({0.5f, 0.5f}, {-60, 0}, {40, 40});
  icon->AddComponent<ui::Image>();
  world.Frames(1);
  Tap({580, 360}, {580, 360});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AVirtualFingerPressesNoButton) {
  auto& in = world.engine.input();
  // Tap leaves this flag alone, so the same tap that clicks in other tests is now taken as the
  // virtual finger's.
  in.pointerVirtual = true;
  Tap({640, 360}, {640, 360});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  // The fixture's own listener counts too; left in place, it would make the total 2 and blur which
  // handler ran.
  play->RemoveAllListeners();
  play->AddListener([] { throw std::runtime_error("boom"); });
  play->AddListener([this] { ++clicks; });
  // Press runs the listeners without any pointer. The throwing one comes first, so the count rises
  // only if its exception is caught before the next listener's turn.
  play->Press();
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(world.log.errors.size(), 1u);
  EXPECT_NE(world.log.errors[0].find("boom"), std::string::npos);
}

}  // namespace
