// The settings panel: a window over the dimmed menu with a row per setting (its name, a slider
// and the value), the two steering choices, Calibrate and the back button.

#include "content/menu/MenuLayout.h"
#include "content/menu/MenuWidgets.h"
#include "menu/UI_Settings.h"
#include "platform/engine/ui/UiRect.h"

namespace content::menu {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

namespace {

const engine::Vector2 kMid{0.5f, 0.5f};

// One slider row at height `y`: the name at the left, the slider, the value at the right.
ui::Slider* SliderRow(SceneObject* panel, const char* name, const char* caption, float y, float min,
                      float max, ui::Text*& value) {
  Label(std::string(name) + "Label", panel, {kMid, {-400, y}, {330, 40}, {0, 0.5f}}, caption, 26.f,
        Color::White(), ui::TextAlign::MiddleLeft, true);
  ui::Slider* slider = SliderBar(name, panel, {kMid, {-50, y}, {330, 16}, {0, 0.5f}}, min, max);
  value = Label(std::string(name) + "Value", panel, {kMid, {410, y}, {110, 40}, {1, 0.5f}}, "", 28.f,
                palette::kAccent, ui::TextAlign::MiddleRight, true);
  return slider;
}

void SteeringRow(SceneObject* panel, game::UI_Settings* settings, MenuLayout& layout, float y) {
  Label("SteeringLabel", panel, {kMid, {-400, y}, {330, 40}, {0, 0.5f}}, "STEERING", 26.f, Color::White(),
        ui::TextAlign::MiddleLeft, true);
  layout.steerByTilt =
      WideButton("ButtonSteerTilt", panel, {kMid, {50, y}, {180, 64}}, "TILT", palette::kRound);
  layout.steerByButtons =
      WideButton("ButtonSteerButtons", panel, {kMid, {250, y}, {180, 64}}, "BUTTONS", palette::kRound);
  settings->imageTilt = layout.steerByTilt->sceneObject().GetComponent<ui::Image>();
  settings->imageButtons = layout.steerByButtons->sceneObject().GetComponent<ui::Image>();
}

}  // namespace

void BuildSettings(SceneObject* canvas, MenuLayout& layout) {
  SceneObject* panel = SceneObject::Create("PANEL_SETTINGS", canvas);
  panel->AddComponent<ui::UiRect>()->Stretch();
  panel->SetActive(false);
  layout.settingsPanel = panel;
  auto* settings = panel->AddComponent<game::UI_Settings>();
  layout.settings = settings;

  // The dimmed menu below the top bar takes every tap, so only the window and the bar answer.
  SceneObject* backdrop = SceneObject::Create("Backdrop", panel);
  backdrop->AddComponent<ui::UiRect>()->Stretch({0, 0}, {1, 1}, {0, 0}, {0, -kTopBarHeight});
  backdrop->AddComponent<ui::Image>(Color(0, 0, 0, 0.7f));
  Picture("Window", panel, {kMid, {0, -48}, {920, 580}}, "UI/Panel", palette::kCard)->raycastTarget = true;
  Label("TextTitle", panel, {kMid, {0, 196}, {700, 56}}, "SETTINGS", 40.f, Color::White(),
        ui::TextAlign::MiddleCenter, true);

  ui::Text* value = nullptr;
  settings->sliderEffects = SliderRow(panel, "SliderEffects", "EFFECTS VOLUME", 130, 0, 100, value);
  settings->textEffects = value;
  settings->sliderMusic = SliderRow(panel, "SliderMusic", "MUSIC VOLUME", 72, 0, 100, value);
  settings->textMusic = value;
  settings->sliderFullLock = SliderRow(panel, "SliderTiltFullLock", "TILT FOR FULL LOCK", 14, 15, 60, value);
  settings->textFullLock = value;
  settings->sliderDeadZone = SliderRow(panel, "SliderTiltDeadZone", "TILT DEAD ZONE", -44, 0, 10, value);
  settings->textDeadZone = value;
  SteeringRow(panel, settings, layout, -110);
  Label("GraphicsLabel", panel, {kMid, {-400, -184}, {330, 40}, {0, 0.5f}}, "GRAPHICS", 26.f, Color::White(),
        ui::TextAlign::MiddleLeft, true);
  layout.graphics = WideButton("ButtonGraphics", panel, {kMid, {-60, -184}, {200, 60}}, "", palette::kRound);
  if (engine::Transform* caption = layout.graphics->sceneObject().transform().Find("Caption"))
    settings->textGraphics = caption->sceneObject().GetComponent<ui::Text>();
  // The opponents' difficulty shares the graphics row: a tap takes the next of easy, normal, hard.
  Label("DifficultyLabel", panel, {kMid, {66, -184}, {170, 40}, {0, 0.5f}}, "DIFFICULTY", 26.f,
        Color::White(), ui::TextAlign::MiddleLeft, true);
  layout.difficulty =
      WideButton("ButtonDifficulty", panel, {kMid, {330, -184}, {160, 60}}, "", palette::kRound);
  if (engine::Transform* caption = layout.difficulty->sceneObject().transform().Find("Caption"))
    settings->textDifficulty = caption->sceneObject().GetComponent<ui::Text>();
  layout.calibrate =
      WideButton("ButtonCalibrate", panel, {kMid, {-230, -262}, {300, 70}}, "CALIBRATE", palette::kCyan);
  Label("TextCalibrateHint", panel, {kMid, {-60, -262}, {470, 60}, {0, 0.5f}},
        "Hold the phone as you drive, then tap: that pose steers straight.", 21.f, palette::kDim,
        ui::TextAlign::MiddleLeft)
      ->wrap = true;
  layout.settingsClose = RoundButton("ButtonClose", panel, {kMid, {420, 210}, {84, 84}}, "UI/ArrowLeft",
                                     Color(0.85f, 0.25f, 0.22f, 1.f));
  settings->BindSliders();
}

}  // namespace content::menu
