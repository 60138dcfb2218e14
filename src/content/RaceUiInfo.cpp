#include "content/RaceUiInfo.h"

#include "content/RaceUiWidgets.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "race_ui/RaceUI.h"

namespace content {

namespace {

using namespace raceui;

// The lap being driven and the best lap, side by side on a slim plate under the race time.
void BuildLapTimes(SceneObject* hud, game::RaceUI& race) {
  SceneObject* group = Element("LapTimes", hud, {0.5f, 1}, {0, -94}, {350, 44});
  Sprite("Plate", group, {0.5f, 0.5f}, {0, 0}, {350, 44}, "UI/Bar", kInk);
  race.textLapTime = Label("TextLapTime", group, {0.5f, 0.5f}, {-84, 0}, {172, 36}, "LAP 0:00.0", 25.f);
  race.textBestLap =
      Label("TextBestLap", group, {0.5f, 0.5f}, {84, 0}, {172, 36}, "BEST -:--.-", 25.f, kCaption);
  group->SetActive(false);
  race.lapTimes = group;
}

// At the bottom edge's middle, under the car, between the two pedals' corner marks; it takes no
// taps, so a thumb on a pedal may rest over it.
void BuildSpeed(SceneObject* hud, game::RaceUI& race) {
  SceneObject* group = Element("Speed", hud, {0.5f, 0}, {0, 46}, {136, 72});
  Sprite("Plate", group, {0.5f, 0.5f}, {0, 0}, {136, 72}, "UI/Panel", kInk);
  race.textSpeed = Label("TextSpeed", group, {0.5f, 0.5f}, {0, 12}, {128, 40}, "0", 36.f);
  Label("CaptionSpeed", group, {0.5f, 0.5f}, {0, -20}, {128, 28}, "km/h", 25.f, kCaption);
}

// Under the standings card, shown for a moment when the place changes.
void BuildPlaceChange(SceneObject* hud, game::RaceUI& race) {
  race.textPlaceChange = Label("TextPlaceChange", hud, {1, 1}, {-186, -140}, {120, 50}, "+1", 40.f);
  race.textPlaceChange->sceneObject().SetActive(false);
}

// Where the start lamps were: one green lamp and the word, for a second after the release.
void BuildGo(SceneObject* hud, game::RaceUI& race) {
  SceneObject* group =
      &Sprite("Go", hud, {0.5f, 0.5f}, {0, 192}, {364, 124}, "UI/Panel", Color(0.04f, 0.04f, 0.06f, 0.9f))
           ->sceneObject();
  Sprite("Lamp", group, {0.5f, 0.5f}, {-114, 0}, {98, 98}, "UI/Lamp", Color::Rgb(60, 255, 110));
  Label("TextGo", group, {0.5f, 0.5f}, {57, 0}, {230, 110}, "GO!", 92.f, Color::Rgb(90, 255, 130));
  group->SetActive(false);
  race.goSign = group;
}

void BuildWrongWay(SceneObject* hud, game::RaceUI& race) {
  SceneObject* sign =
      &Sprite("WrongWay", hud, {0.5f, 0.5f}, {0, 110}, {560, 120}, "UI/Panel", Color::Rgb(200, 30, 30))
           ->sceneObject();
  Label("TextWrongWay", sign, {0.5f, 0.5f}, {0, 0}, {540, 110}, "WRONG WAY", 76.f);
  sign->SetActive(false);
  race.wrongWaySign = sign;
}

}  // namespace

void BuildRaceInfo(SceneObject* hud, game::RaceUI& race) {
  BuildLapTimes(hud, race);
  BuildSpeed(hud, race);
  BuildPlaceChange(hud, race);
  BuildGo(hud, race);
  BuildWrongWay(hud, race);
}

}  // namespace content
