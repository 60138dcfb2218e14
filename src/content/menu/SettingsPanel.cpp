// The settings panel: a window over the dimmed menu with a row per setting (its name, a slider
// and the value), the two steering choices, Calibrate and the back button.

#include "content/menu/MenuLayout.h"
#include "content/menu/MenuWidgets.h"
#include "menu/UIManager.h"
#include "menu/UI_Settings.h"
#include "platform/engine/ui/UiRect.h"

namespace content::menu {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

namespace {

// Anchor shared by the window and its rows: their offsets all start from the panel's centre, so
// they keep together on any screen shape.
const engine::Vector2 kMid{0.5f, 0.5f};

// Rows a thumb apart: each row's controls are kLeastTarget high and the rows follow each other
// at that pitch, from the first row's middle down.
constexpr float kFirstRow = 126, kRowPitch = kLeastTarget;
float Row(int k) {
  return kFirstRow - kRowPitch * static_cast<float>(k);
}

// One slider row at height `y`: the name at the left, the slider, the value at the right.
ui::Slider* SliderRow(SceneObject* panel, const char* name, const char* caption, float y, float min,
                      float max, ui::Text*& value) {
  Label(std::string(name) + "Label", panel, {kMid, {-420, y}, {330, 40}, {0, 0.5f}}, caption, 26.f,
        Color::White(), ui::TextAlign::MiddleLeft, true);
  ui::Slider* slider = SliderBar(name, panel, {kMid, {-60, y}, {350, 16}, {0, 0.5f}}, min, max);
  value = Label(std::string(name) + "Value", panel, {kMid, {430, y}, {110, 40}, {1, 0.5f}}, "", 28.f,
                palette::kAccent, ui::TextAlign::MiddleRight, true);
  return slider;
}

// Steering (tilt or buttons) and graphics share a row.
void SteeringAndGraphicsRow(SceneObject* panel, game::UI_Settings* settings, MenuLayout& layout, float y) {
  Label("SteeringLabel", panel, {kMid, {-420, y}, {160, 40}, {0, 0.5f}}, "STEERING", 26.f, Color::White(),
        ui::TextAlign::MiddleLeft, true);
  layout.steerByTilt =
      WideButton("ButtonSteerTilt", panel, {kMid, {-208, y}, {112, kLeastTarget}}, "TILT", palette::kRound);
  layout.steerByButtons = WideButton("ButtonSteerButtons", panel, {kMid, {-60, y}, {176, kLeastTarget}},
                                     "BUTTONS", palette::kRound);
  settings->imageTilt = layout.steerByTilt->sceneObject().GetComponent<ui::Image>();
  settings->imageButtons = layout.steerByButtons->sceneObject().GetComponent<ui::Image>();
  Label("GraphicsLabel", panel, {kMid, {50, y}, {150, 40}, {0, 0.5f}}, "GRAPHICS", 26.f, Color::White(),
        ui::TextAlign::MiddleLeft, true);
  layout.graphics =
      WideButton("ButtonGraphics", panel, {kMid, {330, y}, {220, kLeastTarget}}, "", palette::kRound);
  if (engine::Transform* caption = layout.graphics->sceneObject().transform().Find("Caption"))
    settings->textGraphics = caption->sceneObject().GetComponent<ui::Text>();
}

}  // namespace

// The window fills the screen under the top bar (it is modal: the bottom bar waits under it).
void BuildSettings(SceneObject* canvas, MenuLayout& layout) {
  SceneObject* panel = SceneObject::Create(
      std::string(game::UIManager::NameOf(game::UIManager::PANELNAME::PANEL_SETTINGS)), canvas);
  panel->AddComponent<ui::UiRect>()->Stretch();
  panel->SetActive(false);
  layout.settingsPanel = panel;
  auto* settings = panel->AddComponent<game::UI_Settings>();
  layout.settings = settings;

  // The dimmed menu below the top bar takes every tap, so only the window and the bar answer.
  SceneObject* backdrop = SceneObject::Create("Backdrop", panel);
  backdrop->AddComponent<ui::UiRect>()->Stretch({0, 0}, {1, 1}, {0, 0}, {0, -kTopBarHeight});
  backdrop->AddComponent<ui::Image>(Color(0, 0, 0, 0.7f));
  Picture("Window", panel, {kMid, {0, -36}, {940, 600}}, "UI/Panel", palette::kCard)->raycastTarget = true;
  Label("TextTitle", panel, {kMid, {-420, 212}, {300, 56}, {0, 0.5f}}, "SETTINGS", 40.f, Color::White(),
        ui::TextAlign::MiddleLeft, true);
  // The opponents' difficulty, in the title row beside the way back: a tap takes the next of
  // easy, normal, hard.
  Label("DifficultyLabel", panel, {kMid, {-10, 212}, {180, 40}, {0, 0.5f}}, "DIFFICULTY", 26.f,
        Color::White(), ui::TextAlign::MiddleLeft, true);
  layout.difficulty =
      WideButton("ButtonDifficulty", panel, {kMid, {260, 212}, {170, kLeastTarget}}, "", palette::kRound);
  if (engine::Transform* caption = layout.difficulty->sceneObject().transform().Find("Caption"))
    settings->textDifficulty = caption->sceneObject().GetComponent<ui::Text>();

  ui::Text* value = nullptr;
  settings->sliderEffects = SliderRow(panel, "SliderEffects", "EFFECTS VOLUME", Row(0), 0, 100, value);
  settings->textEffects = value;
  settings->sliderMusic = SliderRow(panel, "SliderMusic", "MUSIC VOLUME", Row(1), 0, 100, value);
  settings->textMusic = value;
  settings->sliderFullLock =
      SliderRow(panel, "SliderTiltFullLock", "TILT FOR FULL LOCK", Row(2), 15, 60, value);
  settings->textFullLock = value;
  settings->sliderDeadZone = SliderRow(panel, "SliderTiltDeadZone", "TILT DEAD ZONE", Row(3), 0, 10, value);
  settings->textDeadZone = value;
  SteeringAndGraphicsRow(panel, settings, layout, Row(4));
  layout.calibrate = WideButton("ButtonCalibrate", panel, {kMid, {-270, Row(5)}, {300, kLeastTarget}},
                                "CALIBRATE", palette::kCyan);
  Label("TextCalibrateHint", panel, {kMid, {-100, Row(5)}, {540, 70}, {0, 0.5f}},
        "Hold the phone as you drive, then tap: that pose steers straight.", kLeastFont, palette::kDim,
        ui::TextAlign::MiddleLeft)
      ->wrap = true;
  layout.settingsClose = RoundButton("ButtonClose", panel, {kMid, {420, 212}, {84, 84}}, "UI/ArrowLeft",
                                     Color(0.85f, 0.25f, 0.22f, 1.f));
  settings->BindSliders();
}

}  // namespace content::menu
