#include "content/RaceUiLayout.h"

#include <string>

#include "content/RaceMinimap.h"
#include "content/RaceUiInfo.h"
#include "content/RaceUiWidgets.h"
#include "data/PlayerSettings.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "race/TouchControls.h"
#include "race_ui/RaceUI.h"
#include "race_ui/UI_IngamePanel.h"
#include "race_ui/UI_LosePanel.h"
#include "race_ui/UI_PausePanel.h"
#include "race_ui/UI_WinPanel.h"

namespace content {

namespace {

using namespace raceui;
namespace ui = engine::ui;

// A button press calls `method` on `target` while the target lives.
template <class C>
void Bind(ui::Button* button, C* target, void (C::*method)()) {
  button->AddListener([ref = engine::Ref<C>(target), method] {
    if (C* c = ref.get()) (c->*method)();
  });
}

// The standings card at the top right: place, lap. The labels are the HUD's own children, so
// scripts reach them as "RaceUI/HUD/TextPosition".
void BuildStandings(SceneObject* hud, game::RaceUI& race) {
  Sprite("StandingsCard", hud, {1, 1}, {-180, -100}, {320, 160}, "UI/Panel", kInk);
  Label("CaptionPosition", hud, {1, 1}, {-265, -46}, {150, 30}, "POSITION", 24.f, kCaption);
  race.textPosition = Label("TextPosition", hud, {1, 1}, {-265, -112}, {160, 84}, "-/-", 70.f);
  Label("CaptionLap", hud, {1, 1}, {-98, -46}, {140, 30}, "LAP", 24.f, kCaption);
  race.textCurrentLap = Label("TextCurrentLap", hud, {1, 1}, {-98, -108}, {150, 64}, "-/-", 48.f);
  Sprite("TimerPlate", hud, {0.5f, 1}, {0, -56}, {250, 76}, "UI/Bar", kInk);
  race.textTimer = Label("TextTimer", hud, {0.5f, 1}, {0, -56}, {250, 76}, "00:00", 50.f);
}

// Three lamps over the track, lit one a second; the whole group goes when the cars are released.
void BuildStartLights(SceneObject* hud, game::RaceUI& race) {
  SceneObject* group = &Sprite("StartLights", hud, {0.5f, 0.5f}, {0, 192}, {364, 124}, "UI/Panel",
                               Color(0.04f, 0.04f, 0.06f, 0.9f))
                            ->sceneObject();
  const float lampSize = 98, spacing = 114;
  for (int k = 0; k < 3; ++k)
    Sprite("Socket" + std::to_string(k + 1), group, {0.5f, 0.5f}, {spacing * (k - 1), 0},
           {lampSize, lampSize}, "UI/Lamp", Color::Rgb(60, 20, 20));
  for (int k = 0; k < 3; ++k) {
    ui::Image* lamp = Sprite("Light" + std::to_string(k + 1), group, {0.5f, 0.5f}, {spacing * (k - 1), 0},
                             {lampSize, lampSize}, "UI/Lamp", Color::Rgb(255, 40, 30));
    lamp->sceneObject().SetActive(false);
    race.lights.emplace_back(&lamp->sceneObject());
  }
  race.startLights = group;
}

// The nitro button just above the gas region, where the right thumb rests: a ring gauge round
// it shows the reserve; while a boost runs the button is gone and the ring drains.
void BuildNitro(SceneObject* hud, game::RaceUI& race) {
  const Vector2 at{-150, 362};
  Sprite("NOSTrack", hud, {1, 0}, at, {224, 224}, "UI/ButtonRound", kInk);
  ui::Image* gauge =
      Sprite("ImageNOS", hud, {1, 0}, at, {224, 224}, "UI/ButtonRound", Color::Rgb(70, 210, 255));
  gauge->type = ui::ImageType::Filled;
  gauge->fillMethod = ui::FillMethod::Radial360;
  gauge->fillOrigin = ui::FillOrigin::Bottom;
  gauge->fillAmount = 0.f;
  race.imageNOS = gauge;
  ui::Image* hole = Sprite("NOSHole", hud, {1, 0}, at, {186, 186}, "UI/ButtonRound", Color::Rgb(20, 26, 38));
  // Under the button, so it shows only while a boost runs and the button is gone.
  Sprite("Icon", &hole->sceneObject(), {0.5f, 0.5f}, {0, 22}, {76, 76}, "UI/Nitro", Color(1, 1, 1, 0.9f));
  Label("TextBoost", &hole->sceneObject(), {0.5f, 0.5f}, {0, -42}, {170, 44}, "BOOST", 38.f, kNitro);
  race.buttonNOS = RoundButton("ButtonNOS", hud, {1, 0}, at, 176, "UI/Nitro", kNitro);
  // A car with no push from its nitro shows the button greyed out.
  race.buttonNOS->disabledColor = Color(0.32f, 0.33f, 0.36f, 1.f);
  Bind(race.buttonNOS.get(), &race, &game::RaceUI::NOSOn);
}

// Where a held finger brakes and accelerates: marks in the pedals' outer bottom corners, light
// words on dark see-through plates, so they read over the dark road and over white kerbs and
// lines alike.
void BuildPedalHints(SceneObject* hud) {
  const game::TouchLayout pedals = game::RaceTouchLayout();
  const Vector2 brakeCorner{pedals.brake.x, pedals.brake.y};
  const Vector2 gasCorner{pedals.gas.x + pedals.gas.width, pedals.gas.y};
  const Color plate(0.04f, 0.05f, 0.08f, 0.55f), words(1, 1, 1, 0.9f);
  Sprite("BrakeHint", hud, brakeCorner, {140, 70}, {220, 84}, "UI/Button", plate);
  Label("TextBrakeHint", hud, brakeCorner, {140, 72}, {220, 84}, "BRAKE", 34.f, words);
  Sprite("GasHint", hud, gasCorner, {-140, 70}, {220, 84}, "UI/Button", plate);
  Label("TextGasHint", hud, gasCorner, {-140, 72}, {220, 84}, "GAS", 34.f, words);
}

// With steering by buttons: the two steering regions the input reads (the left and right thirds
// of the screen's middle band, just above the pedals), marked faintly with an arrow each. They
// take no taps themselves; a finger on one also leaves the nitro and reset buttons working.
void BuildSteeringHints(SceneObject* hud) {
  if (!game::PlayerSettings::current()->steeringButtons) return;
  const game::TouchLayout layout = game::RaceTouchLayout();
  struct Side {
    const char* name;
    engine::Rect region;
    const char* arrow;
    float arrowAt;  // across the region, clear of the reset and nitro buttons at the edges
  } sides[] = {{"SteerLeft", layout.steerLeft, "UI/ArrowLeft", 0.8f},
               {"SteerRight", layout.steerRight, "UI/ArrowRight", 0.2f}};
  for (const Side& s : sides) {
    const engine::Rect& r = s.region;
    SceneObject* region = SceneObject::Create(s.name, hud);
    region->AddComponent<ui::UiRect>()->Stretch({r.x, r.y}, {r.x + r.width, r.y + r.height}, {12, 8},
                                                {-12, -8});
    region->AddComponent<ui::Image>(engine::Sprite::Load("UI/Button"), Color(1, 1, 1, 0.12f))->raycastTarget =
        false;
    Sprite("Arrow", region, {s.arrowAt, 0.5f}, {0, 0}, {110, 110}, s.arrow, Color(1, 1, 1, 0.55f))
        ->raycastTarget = false;
  }
}

// Pause, camera and reset down the left edge, all above the bottom third where the brake finger
// rests.
SceneObject* BuildHud(SceneObject& raceUi, game::RaceUI& race) {
  SceneObject* hud = SceneObject::Create("HUD", &raceUi);
  hud->AddComponent<ui::UiRect>()->Stretch();
  BuildPedalHints(hud);
  BuildSteeringHints(hud);
  Bind(RoundButton("ButtonPause", hud, {0, 1}, {86, -86}, 124, "UI/Pause", kInk), &race,
       &game::RaceUI::ShowPausePanel);
  Bind(RoundButton("ButtonCamera", hud, {0, 1}, {86, -232}, 112, "UI/Camera", kInk), &race,
       &game::RaceUI::ChangeCamera);
  Bind(RoundButton("ButtonReset", hud, {0, 1}, {86, -364}, 112, "UI/Reset", kInk), &race,
       &game::RaceUI::ResetCar);
  BuildStandings(hud, race);
  BuildMinimap(hud);
  BuildStartLights(hud, race);
  BuildNitro(hud, race);
  BuildRaceInfo(hud, race);
  auto* panel = hud->AddComponent<game::UI_IngamePanel>();
  panel->imageNOS = race.imageNOS;
  race.ingamePanel = hud;
  return hud;
}

// The cards sit in the upper part of the screen and keep their buttons out of the bottom third:
// a panel opens while a finger may still be tapping the gas or the brake there, and such a tap
// must land on the shade, not on "HOME" or "NEXT LEVEL".
constexpr float kCardRise = 100;
Vector2 OnCard(float x, float y) {
  return {x, y + kCardRise};
}

// A dimmed screen with a card on it; hidden until the race shows it.
SceneObject* Overlay(const char* name, SceneObject& raceUi, Vector2 cardSize) {
  SceneObject* panel = Shade(name, &raceUi, 0.55f);
  Sprite("Card", panel, {0.5f, 0.5f}, OnCard(0, 0), cardSize, "UI/Panel", kCard);
  panel->SetActive(false);
  return panel;
}

SceneObject* BuildPausePanel(SceneObject& raceUi) {
  SceneObject* panel = Overlay("PausePanel", raceUi, {540, 480});
  auto* pause = panel->AddComponent<game::UI_PausePanel>();
  const Vector2 c{0.5f, 0.5f};
  Label("TextPaused", panel, c, OnCard(0, 180), {480, 90}, "PAUSED", 68.f);
  Bind(WideButton("ButtonResume", panel, c, OnCard(0, 65), {430, 110}, "RESUME", kGo, "UI/ArrowRight"), pause,
       &game::UI_PausePanel::ButtonResume);
  Bind(WideButton("ButtonRestart", panel, c, OnCard(0, -55), {430, 96}, "RESTART", kBlue, "UI/Reset"), pause,
       &game::UI_PausePanel::ButtonRestart);
  Bind(WideButton("ButtonHome", panel, c, OnCard(0, -165), {430, 96}, "HOME", kGrey, "UI/Home"), pause,
       &game::UI_PausePanel::ButtonHome);
  return panel;
}

// The result card's middle: the track on the left, place, time and coins on the right.
void BuildResultDetails(SceneObject* panel, game::UI_ResultPanel& result, const char* heading,
                        Color headingColor) {
  const Vector2 c{0.5f, 0.5f};
  Label("TextHeading", panel, c, OnCard(0, 200), {800, 80}, heading, 64.f, headingColor);
  result.textLevelTitle = Label("TextLevelTitle", panel, c, OnCard(0, 142), {600, 44}, "", 34.f, kCaption);
  Sprite("TrackFrame", panel, c, OnCard(-230, 0), {344, 224}, "UI/Panel", Color::Rgb(12, 16, 24));
  result.imageTrack = Sprite("ImageTrack", panel, c, OnCard(-230, 0), {330, 210}, nullptr, Color::White());
  result.imageTrack->preserveAspect = true;
  const float x = 235;
  Label("CaptionPosition", panel, c, OnCard(x, 118), {320, 30}, "POSITION", 22.f, kCaption);
  result.textPosition = Label("TextPosition", panel, c, OnCard(x, 82), {320, 56}, "", 50.f);
  Label("CaptionTime", panel, c, OnCard(x, 40), {320, 30}, "TIME", 22.f, kCaption);
  result.textTime = Label("TextTime", panel, c, OnCard(x, 4), {320, 56}, "", 50.f);
  Label("CaptionReward", panel, c, OnCard(x, -38), {320, 30}, "REWARD", 22.f, kCaption);
  Sprite("Coin", panel, c, OnCard(x - 84, -74), {52, 52}, "UI/Coin", Color::White());
  result.textReward = Label("TextReward", panel, c, OnCard(x + 80, -74), {240, 56}, "", 50.f, kGold);
  result.textReward->alignment = ui::TextAlign::MiddleLeft;
}

const Vector2 kResultCard{980, 500};
const float kButtonRow = -165;  // the row's middle, 295 units above the screen's bottom edge

// Home and the leaderboard on the left of the row, the way on at its right.
void BuildResultButtons(SceneObject* panel, game::UI_ResultPanel& result, engine::Ref<SceneObject>& board) {
  const Vector2 c{0.5f, 0.5f};
  Bind(WideButton("ButtonHome", panel, c, OnCard(-330, kButtonRow), {260, 100}, "HOME", kGrey, "UI/Home"),
       &result, &game::UI_ResultPanel::Home);
  ui::Button* b =
      RoundButton("ButtonLeaderboard", panel, c, OnCard(-130, kButtonRow), 100, "UI/Leaderboard", kBlue);
  Bind(b, &result, &game::UI_ResultPanel::ShowLeaderboard);
  board = &b->sceneObject();
}

SceneObject* BuildWonPanel(SceneObject& raceUi) {
  SceneObject* panel = Overlay("WonPanel", raceUi, kResultCard);
  auto* won = panel->AddComponent<game::UI_WinPanel>();
  BuildResultDetails(panel, *won, "YOU WIN!", kGold);
  BuildResultButtons(panel, *won, won->buttonLeaderboard);
  const Vector2 c{0.5f, 0.5f};
  Bind(RoundButton("ButtonShare", panel, c, OnCard(-10, kButtonRow), 100, "UI/Share", kBlue), won,
       &game::UI_WinPanel::FacebookShare);
  ui::Button* next = WideButton("ButtonNextLevel", panel, c, OnCard(262, kButtonRow), {410, 108},
                                "NEXT LEVEL", kGo, "UI/ArrowRight");
  Bind(next, won, &game::UI_WinPanel::NextLevel);
  won->buttonNextLevel = &next->sceneObject();
  return panel;
}

SceneObject* BuildLostPanel(SceneObject& raceUi) {
  SceneObject* panel = Overlay("LostPanel", raceUi, kResultCard);
  auto* lost = panel->AddComponent<game::UI_LosePanel>();
  BuildResultDetails(panel, *lost, "RACE OVER", Color::Rgb(255, 120, 90));
  BuildResultButtons(panel, *lost, lost->buttonLeaderboard);
  Bind(WideButton("ButtonRestart", panel, {0.5f, 0.5f}, OnCard(262, kButtonRow), {410, 108}, "RETRY", kGo,
                  "UI/Reset"),
       lost, &game::UI_LosePanel::RestartLevel);
  return panel;
}

}  // namespace

void BuildRaceUi(SceneObject& raceUi) {
  raceUi.AddComponent<ui::Canvas>()->sortOrder = 1;
  raceUi.AddComponent<ui::UiRect>()->Stretch();
  auto* race = raceUi.AddComponent<game::RaceUI>();
  SceneObject* hud = BuildHud(raceUi, *race);
  race->pausePanel = BuildPausePanel(raceUi);
  race->wonPanel = BuildWonPanel(raceUi);
  race->lostPanel = BuildLostPanel(raceUi);
  hud->GetComponent<game::UI_IngamePanel>()->pausePanel = race->pausePanel;
}

}  // namespace content
