// Sliders: a press anywhere on one drags its value along with the pointer; the range, whole
// numbers and what covers it.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "support/HeadlessWorld.h"

using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

class SliderTest : public ::testing::Test {
 protected:
  SliderTest() {
    world.engine.AddSystem(std::make_unique<ui::UiSystem>());
    canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    // 400 pixels wide from x 100 to 500, y 300 to 340, for 15..60 degrees.
    SceneObject* o = SceneObject::Create("Slider", canvas);
    o->AddComponent<ui::UiRect>()->Place({0, 0}, {100, 300}, {400, 40}, {0, 0});
    o->AddComponent<ui::Image>(engine::Color::Rgb(30, 30, 30));
    SceneObject* fill = SceneObject::Create("Fill", o);
    fill->AddComponent<ui::UiRect>()->Stretch();
    auto* image = fill->AddComponent<ui::Image>(engine::Color::White());
    image->type = ui::ImageType::Filled;
    SceneObject::Create("Handle", o)->AddComponent<ui::UiRect>()->Place({0, 0.5f}, {0, 0}, {40, 40});
    slider = o->AddComponent<ui::Slider>();
    slider->minValue = 15;
    slider->maxValue = 60;
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(35);
    slider->AddListener([this](float v) { seen.push_back(v); });
  }

  void Pointer(bool down, Vector2 at) {
    auto& in = world.engine.input();
    in.pointerDown = down;
    in.pointerPosition = at;
    world.Frames(1);
  }

  testing_support::HeadlessWorld world;
  SceneObject* canvas;
  ui::Slider* slider;
  std::vector<float> seen;
};

TEST_F(SliderTest, APressSetsTheValueAndADragMovesItUntilRelease) {
  Pointer(true, {300, 320});             // the middle of the range
  EXPECT_FLOAT_EQ(slider->value(), 38);  // 37.5 rounded
  EXPECT_TRUE(slider->isDragged());
  Pointer(true, {900, 600});  // dragged off the slider: held at the end of the range
  EXPECT_FLOAT_EQ(slider->value(), 60);
  Pointer(true, {100, 600});
  EXPECT_FLOAT_EQ(slider->value(), 15);
  Pointer(false, {200, 600});  // the release's x still counts
  EXPECT_FLOAT_EQ(slider->value(), 26);
  EXPECT_FALSE(slider->isDragged());
  Pointer(true, {450, 100});  // a press elsewhere does not grab it
  EXPECT_FLOAT_EQ(slider->value(), 26);
  EXPECT_EQ(seen, (std::vector<float>{38, 60, 15, 26}));
  // The look follows: the fill's share and the handle's anchor.
  auto* fill = slider->transform().Find("Fill")->sceneObject().GetComponent<ui::Image>();
  EXPECT_NEAR(fill->fillAmount, 11.f / 45.f, 1e-5f);
  EXPECT_NEAR(slider->transform().Find("Handle")->sceneObject().GetComponent<ui::UiRect>()->anchorMin.x,
              11.f / 45.f, 1e-5f);
}

TEST_F(SliderTest, OutOfRangeAndBrokenValuesAreClampedQuietly) {
  slider->SetValue(1000);
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider->value(), 15);
  slider->SetValueWithoutNotify(40.4f);
  EXPECT_FLOAT_EQ(slider->value(), 40);
  slider->SetValue(40.2f);  // the same whole number: no change to report
  EXPECT_EQ(seen, (std::vector<float>{60, 15}));
}

TEST_F(SliderTest, ACoveringButtonOrALockedSliderTakesNoDrag) {
  SceneObject* cover = SceneObject::Create("Cover", canvas);
  cover->AddComponent<ui::UiRect>()->Place({0, 0}, {400, 300}, {100, 40}, {0, 0});
  cover->AddComponent<ui::Button>();
  Pointer(true, {450, 320});
  Pointer(false, {450, 320});
  slider->interactable = false;
  Pointer(true, {150, 320});
  Pointer(false, {150, 320});
  EXPECT_FLOAT_EQ(slider->value(), 35);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
