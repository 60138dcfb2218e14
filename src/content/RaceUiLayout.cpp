#include "content/RaceUiLayout.h"

#include <string>

#include "content/RaceMinimap.h"
#include "content/RaceUiInfo.h"
#include "content/RaceUiWidgets.h"
#include "content/ReplayUi.h"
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
#include "race_ui/UI_LosePanel.h"
#include "race_ui/UI_PausePanel.h"
#include "race_ui/UI_WinPanel.h"

namespace content {

namespace {

using namespace raceui;
namespace ui = engine::ui;

// The HUD's sizes and places in canvas units (720 high): the corner buttons, the standings card
// (from the top right corner), the nitro ring's diameter and its two places (from the bottom right
// corner), and the steering arrows' colours.
constexpr float kCornerButton = 96;
const Vector2 kStandingsAt{-141, -62}, kStandingsSize{250, 92};
constexpr float kLeastFont = 25;  // its capitals stand 12 px tall at 800x480
constexpr float kNitroRing = 140;
const Vector2 kNitroAboveGas{-96, 330}, kNitroAboveSteering{-86, 546};
const Color kArrowPlate(0.04f, 0.05f, 0.08f, 0.6f), kArrowColour(1, 1, 1, 0.95f);

// A button press calls `method` on `target` while the target lives.
template <class C>
void Bind(ui::Button* button, C* target, void (C::*method)()) {
  button->AddListener([ref = engine::Ref<C>(target), method] {
    if (C* c = ref.get()) (c->*method)();
  });
}

// The standings card in the top right corner: place, lap. The labels are the HUD's own children,
// so scripts reach them as "RaceUI/HUD/TextPosition". The race time on a slim plate at the top
// edge's middle.
void BuildStandings(SceneObject* hud, game::RaceUI& race) {
  Sprite("StandingsCard", hud, {1, 1}, kStandingsAt, kStandingsSize, "UI/Panel", kInk);
  Label("CaptionPosition", hud, {1, 1}, {-196, -34}, {140, 30}, "POSITION", kLeastFont, kCaption);
  race.textPosition = Label("TextPosition", hud, {1, 1}, {-196, -74}, {130, 48}, "-/-", 42.f);
  Label("CaptionLap", hud, {1, 1}, {-70, -34}, {100, 30}, "LAP", kLeastFont, kCaption);
  race.textCurrentLap = Label("TextCurrentLap", hud, {1, 1}, {-70, -72}, {110, 44}, "-/-", 34.f);
  Sprite("TimerPlate", hud, {0.5f, 1}, {0, -40}, {190, 56}, "UI/Bar", kInk);
  race.textTimer = Label("TextTimer", hud, {0.5f, 1}, {0, -40}, {190, 56}, "00:00", 40.f);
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

// The nitro button at the right edge just above the gas region, where the right thumb rests; when
// the player steers by buttons, whose right one fills that band, it sits under the standings
// instead. A ring gauge round it shows the reserve; while a boost runs the button is gone and the
// ring drains.
void BuildNitro(SceneObject* hud, game::RaceUI& race) {
  const Vector2 at = game::PlayerSettings::current()->steeringButtons ? kNitroAboveSteering : kNitroAboveGas;
  Sprite("NOSTrack", hud, {1, 0}, at, {kNitroRing, kNitroRing}, "UI/ButtonRound", kInk);
  ui::Image* gauge = Sprite("ImageNOS", hud, {1, 0}, at, {kNitroRing, kNitroRing}, "UI/ButtonRound",
                            Color::Rgb(70, 210, 255));
  gauge->type = ui::ImageType::Filled;
  gauge->fillMethod = ui::FillMethod::Radial360;
  gauge->fillOrigin = ui::FillOrigin::Bottom;
  gauge->fillAmount = 0.f;
  race.imageNOS = gauge;
  const float hole = kNitroRing - 20, disc = kNitroRing - 30;
  ui::Image* ring =
      Sprite("NOSHole", hud, {1, 0}, at, {hole, hole}, "UI/ButtonRound", Color::Rgb(20, 26, 38));
  // Under the button, so it shows only while a boost runs and the button is gone.
  Sprite("Icon", &ring->sceneObject(), {0.5f, 0.5f}, {0, 14}, {50, 50}, "UI/Nitro", Color(1, 1, 1, 0.9f));
  Label("TextBoost", &ring->sceneObject(), {0.5f, 0.5f}, {0, -28}, {110, 30}, "BOOST", kLeastFont, kNitro);
  race.buttonNOS = RoundButton("ButtonNOS", hud, {1, 0}, at, disc, "UI/Nitro", kNitro);
  // A car with no push from its nitro shows the disc grey with this label; a tap says why.
  // Under the disc, on a plate of its own: the label is wider than the disc.
  Label("TextNoNitro", &race.buttonNOS->sceneObject(), {0.5f, 0.5f}, {0, -kNitroRing / 2 - 4}, {150, 30},
        "NO NITRO", kLeastFont)
      ->sceneObject()
      .SetActive(false);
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
  Sprite("BrakeHint", hud, brakeCorner, {106, 46}, {180, 60}, "UI/Button", plate);
  Label("TextBrakeHint", hud, brakeCorner, {106, 47}, {180, 60}, "BRAKE", 28.f, words);
  Sprite("GasHint", hud, gasCorner, {-106, 46}, {180, 60}, "UI/Button", plate);
  Label("TextGasHint", hud, gasCorner, {-106, 47}, {180, 60}, "GAS", 28.f, words);
}

// With steering by buttons: the two steering regions the input reads (the left and right thirds
// of the screen's middle band, just above the pedals), each a faint plate with a plain white arrow
// on a dark disc, readable over sky, grass and kerbs alike. They take no taps themselves; the
// HUD's buttons all lie outside them (the nitro moves up beside the standings).
void BuildSteeringHints(SceneObject* hud) {
  if (!game::PlayerSettings::current()->steeringButtons) return;
  const game::TouchLayout layout = game::RaceTouchLayout();
  struct Side {
    const char* name;
    engine::Rect region;
    const char* arrow;
    float arrowAt;  // across the region
  } sides[] = {{"SteerLeft", layout.steerLeft, "UI/ArrowLeft", 0.5f},
               {"SteerRight", layout.steerRight, "UI/ArrowRight", 0.5f}};
  for (const Side& s : sides) {
    const engine::Rect& r = s.region;
    SceneObject* region = SceneObject::Create(s.name, hud);
    region->AddComponent<ui::UiRect>()->Stretch({r.x, r.y}, {r.x + r.width, r.y + r.height}, {12, 8},
                                                {-12, -8});
    region->AddComponent<ui::Image>(engine::Sprite::Load("UI/Button"), Color(1, 1, 1, 0.12f))->raycastTarget =
        false;
    Sprite("ArrowPlate", region, {s.arrowAt, 0.5f}, {0, 0}, {124, 124}, "UI/ButtonRound", kArrowPlate)
        ->raycastTarget = false;
    Sprite("Arrow", region, {s.arrowAt, 0.5f}, {0, 0}, {84, 84}, s.arrow, kArrowColour)->raycastTarget =
        false;
  }
}

// Pause, camera and reset in a row in the top left corner, above the steering band and far from
// the bottom third where the fingers rest on the pedals.
SceneObject* BuildHud(SceneObject& raceUi, game::RaceUI& race) {
  SceneObject* hud = SceneObject::Create("HUD", &raceUi);
  hud->AddComponent<ui::UiRect>()->Stretch();
  BuildPedalHints(hud);
  BuildSteeringHints(hud);
  Bind(RoundButton("ButtonPause", hud, {0, 1}, {64, -64}, kCornerButton, "UI/Pause", kInk), &race,
       &game::RaceUI::ShowPausePanel);
  Bind(RoundButton("ButtonCamera", hud, {0, 1}, {170, -64}, kCornerButton, "UI/Camera", kInk), &race,
       &game::RaceUI::ChangeCamera);
  Bind(RoundButton("ButtonReset", hud, {0, 1}, {276, -64}, kCornerButton, "UI/Reset", kInk), &race,
       &game::RaceUI::ResetCar);
  BuildStandings(hud, race);
  BuildMinimap(hud);
  BuildStartLights(hud, race);
  BuildNitro(hud, race);
  BuildRaceInfo(hud, race);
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
                        Color headingColor, float x) {
  const Vector2 c{0.5f, 0.5f};
  Label("TextHeading", panel, c, OnCard(0, 200), {800, 80}, heading, 64.f, headingColor);
  result.textLevelTitle = Label("TextLevelTitle", panel, c, OnCard(0, 142), {600, 44}, "", 34.f, kCaption);
  Sprite("TrackFrame", panel, c, OnCard(-230, 0), {344, 224}, "UI/Panel", Color::Rgb(12, 16, 24));
  result.imageTrack = Sprite("ImageTrack", panel, c, OnCard(-230, 0), {330, 210}, nullptr, Color::White());
  result.imageTrack->preserveAspect = true;
  Label("CaptionPosition", panel, c, OnCard(x, 118), {320, 30}, "POSITION", kLeastFont, kCaption);
  result.textPosition = Label("TextPosition", panel, c, OnCard(x, 82), {320, 56}, "", 50.f);
  Label("CaptionTime", panel, c, OnCard(x, 40), {320, 30}, "TIME", kLeastFont, kCaption);
  result.textTime = Label("TextTime", panel, c, OnCard(x, 4), {320, 56}, "", 50.f);
  Label("CaptionReward", panel, c, OnCard(x, -38), {320, 30}, "REWARD", kLeastFont, kCaption);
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
  BuildResultDetails(panel, *won, "YOU WIN!", kGold, 140);
  BuildResultButtons(panel, *won, won->buttonLeaderboard);
  const Vector2 c{0.5f, 0.5f};
  // Beside the race time: the race's best lap, and the sign that a best time fell.
  Label("CaptionBestLap", panel, c, OnCard(345, 40), {200, 30}, "BEST LAP", kLeastFont, kCaption);
  won->textBestLap = Label("TextBestLap", panel, c, OnCard(345, 4), {200, 56}, "", 44.f);
  ui::Image* sign = Sprite("NewRecord", panel, c, OnCard(345, 92), {210, 50}, "UI/Button", kGold);
  Label("TextNewRecord", &sign->sceneObject(), {0.5f, 0.5f}, {0, 0}, {200, 44}, "NEW RECORD", 28.f, kCard);
  sign->sceneObject().SetActive(false);
  won->newRecordSign = &sign->sceneObject();
  Bind(RoundButton("ButtonShare", panel, c, OnCard(-10, kButtonRow), 100, "UI/Share", kBlue), won,
       &game::UI_WinPanel::ShareWin);
  ui::Button* next = WideButton("ButtonNextLevel", panel, c, OnCard(262, kButtonRow), {410, 108},
                                "NEXT LEVEL", kGo, "UI/ArrowRight");
  Bind(next, won, &game::UI_WinPanel::NextLevel);
  won->buttonNextLevel = &next->sceneObject();
  return panel;
}

SceneObject* BuildLostPanel(SceneObject& raceUi) {
  SceneObject* panel = Overlay("LostPanel", raceUi, kResultCard);
  auto* lost = panel->AddComponent<game::UI_LosePanel>();
  BuildResultDetails(panel, *lost, "RACE OVER", Color::Rgb(255, 120, 90), 235);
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
  BuildHud(raceUi, *race);
  race->pausePanel = BuildPausePanel(raceUi);
  race->wonPanel = BuildWonPanel(raceUi);
  race->lostPanel = BuildLostPanel(raceUi);
  BuildReplayPanel(raceUi);
  AddReplayButton(*race->wonPanel.get(), raceUi);
  AddReplayButton(*race->lostPanel.get(), raceUi);
}

}  // namespace content
