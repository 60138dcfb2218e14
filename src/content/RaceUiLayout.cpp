#include "content/RaceUiLayout.h"

#include <string>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::ui::UiRect;

SceneObject* Element(const char* name, SceneObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->AddComponent<UiRect>()->Place(anchor, position, size);
  return o;
}

SceneObject* Label(const char* name, SceneObject* parent, Vector2 anchor, Vector2 position, const char* text,
                   float fontSize = 40.f) {
  SceneObject* o = Element(name, parent, anchor, position, {420, fontSize + 16});
  o->AddComponent<engine::ui::Text>(text, fontSize)->bold = true;
  return o;
}

SceneObject* ButtonAt(const char* name, SceneObject* parent, Vector2 anchor, Vector2 position,
                      const char* caption, Vector2 size = {180, 80}) {
  SceneObject* o = Element(name, parent, anchor, position, size);
  o->AddComponent<engine::ui::Image>(Color(0.1f, 0.12f, 0.16f, 0.75f));
  o->AddComponent<engine::ui::Button>();
  SceneObject* text = SceneObject::Create("Text", o);
  text->AddComponent<UiRect>()->Stretch();
  text->AddComponent<engine::ui::Text>(caption, 30.f);
  return o;
}

SceneObject* Panel(const char* name, SceneObject* parent) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->AddComponent<UiRect>()->Stretch();
  o->AddComponent<engine::ui::Image>(Color(0, 0, 0, 0.55f));
  o->SetActive(false);
  return o;
}

// The buttons stay out of the bottom third of the screen: that is where a finger held for gas or
// brake rests.
void BuildHud(SceneObject* raceUi) {
  SceneObject* hud = SceneObject::Create("HUD", raceUi);
  hud->AddComponent<UiRect>()->Stretch();
  ButtonAt("ButtonPause", hud, {1, 1}, {-110, -60}, "II", {100, 80});
  ButtonAt("ButtonCamera", hud, {1, 1}, {-110, -160}, "CAM", {100, 80});
  ButtonAt("ButtonReset", hud, {1, 1}, {-110, -260}, "RESET", {100, 80});
  ButtonAt("ButtonNOS", hud, {1, 0.5f}, {-110, -40}, "NOS", {140, 100});
  Label("TextPosition", hud, {0, 1}, {230, -50}, "1/1", 48.f);
  Label("TextCurrentLap", hud, {0, 1}, {230, -110}, "1/1");
  Label("TextTimer", hud, {0.5f, 1}, {0, -50}, "00:00", 48.f);
  SceneObject* gauge = Element("ImageNOS", hud, {1, 0.5f}, {-110, -105}, {140, 16});
  auto* fill = gauge->AddComponent<engine::ui::Image>(Color(1.f, 0.55f, 0.1f));
  fill->type = engine::ui::ImageType::Filled;
  fill->fillAmount = 0.f;
  SceneObject* lights = Element("StartLights", hud, {0.5f, 0.5f}, {0, 150}, {330, 110});
  lights->AddComponent<engine::ui::Image>(Color(0.05f, 0.05f, 0.05f, 0.8f));
  for (int k = 0; k < 3; ++k) {
    std::string lamp = "Light" + std::to_string(k + 1);
    SceneObject* l = Element(lamp.c_str(), lights, {0.5f, 0.5f}, {-105.f + 105.f * k, 0}, {80, 80});
    l->AddComponent<engine::ui::Image>(Color(0.9f, 0.1f, 0.1f));
    l->SetActive(false);
  }
}

void BuildResultTexts(SceneObject* panel, const char* title) {
  Label("TextLevelTitle", panel, {0.5f, 0.5f}, {0, 220}, title, 56.f);
  Label("TextReward", panel, {0.5f, 0.5f}, {0, 130}, "0");
  Label("TextPosition", panel, {0.5f, 0.5f}, {0, 70}, "1");
  Label("TextTime", panel, {0.5f, 0.5f}, {0, 10}, "00:00");
}

}  // namespace

void BuildRaceUi(SceneObject& raceUi) {
  raceUi.AddComponent<engine::ui::Canvas>()->sortOrder = 1;
  raceUi.AddComponent<UiRect>()->Stretch();
  BuildHud(&raceUi);

  SceneObject* pause = Panel("PausePanel", &raceUi);
  Label("TextPaused", pause, {0.5f, 0.5f}, {0, 200}, "PAUSED", 56.f);
  ButtonAt("ButtonResume", pause, {0.5f, 0.5f}, {0, 60}, "RESUME", {300, 90});
  ButtonAt("ButtonRestart", pause, {0.5f, 0.5f}, {0, -50}, "RESTART", {300, 90});
  ButtonAt("ButtonHome", pause, {0.5f, 0.5f}, {0, -160}, "HOME", {300, 90});

  SceneObject* won = Panel("WonPanel", &raceUi);
  BuildResultTexts(won, "YOU WON");
  ButtonAt("ButtonNextLevel", won, {0.5f, 0.5f}, {0, -100}, "NEXT LEVEL", {300, 90});
  ButtonAt("ButtonHome", won, {0.5f, 0.5f}, {-320, -100}, "HOME", {200, 90});
  ButtonAt("ButtonLeaderboard", won, {0.5f, 0.5f}, {320, -100}, "SCORES", {200, 90});
  ButtonAt("ButtonShare", won, {0.5f, 0.5f}, {0, -210}, "SHARE", {200, 90});

  SceneObject* lost = Panel("LostPanel", &raceUi);
  BuildResultTexts(lost, "RACE OVER");
  ButtonAt("ButtonRestart", lost, {0.5f, 0.5f}, {0, -100}, "RESTART", {300, 90});
  ButtonAt("ButtonHome", lost, {0.5f, 0.5f}, {-320, -100}, "HOME", {200, 90});
  ButtonAt("ButtonLeaderboard", lost, {0.5f, 0.5f}, {320, -100}, "SCORES", {200, 90});
}

}  // namespace content
