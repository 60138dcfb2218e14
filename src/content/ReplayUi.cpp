/*
 * Builds the replay's overlay and the button that opens it. BuildReplayPanel puts a RaceReplay
 * component on a new panel, wires the buttons to it and stores in it the widgets it needs to reach
 * later. AddReplayButton finds that component by the panel's name, so it has to run after
 * BuildReplayPanel. Presses reach the replay through engine::Ref handles that are checked at the
 * time of the press.
 */
#include "content/ReplayUi.h"

#include <string>

#include "content/RaceUiWidgets.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "race_ui/RaceReplay.h"

namespace content {

namespace {

using namespace raceui;
namespace ui = engine::ui;

// The handle is resolved at each press rather than when the listener is added, so a press does
// nothing once the handle gives null.
template <class F>
void OnPress(ui::Button* button, game::RaceReplay* replay, F action) {
  button->AddListener([ref = engine::Ref<game::RaceReplay>(replay), action] {
    if (game::RaceReplay* r = ref.get()) action(*r);
  });
}

// Relies on the label being a direct lookup by the name "Text" under the button; without such an
// object the result is null, and the callers store it unchecked.
ui::Text* Caption(ui::Button* button) {
  engine::Transform* t = button->sceneObject().transform().Find("Text");
  return t ? t->sceneObject().GetComponent<ui::Text>() : nullptr;
}

void BuildCarRow(SceneObject* panel, game::RaceReplay& replay) {
  constexpr float kWidth = 108, kSpacing = 114;
  for (int k = 0; k < game::RaceReplay::kMaxCars; ++k) {
    // Centres the row on the panel: with four cars the offsets would be -171, -57, 57 and 171,
    // leaving 6 units between buttons 108 wide.
    float x = (k - (game::RaceReplay::kMaxCars - 1) / 2.f) * kSpacing;
    ui::Button* b = WideButton("ButtonReplayCar" + std::to_string(k), panel, {0.5f, 1}, {x, -56},
                               {kWidth, 96}, "", Color(0.07f, 0.09f, 0.14f, 0.85f));
    OnPress(b, &replay, [k](game::RaceReplay& r) { r.Follow(k); });
    // Both lists grow once per pass, so entry k of each belongs to the button that calls
    // Follow(k).
    replay.carButtons.emplace_back(&b->sceneObject());
    replay.carNames.emplace_back(Caption(b));
  }
}

void BuildControls(SceneObject* panel, game::RaceReplay& replay) {
  const Vector2 bottom{0.5f, 0};
  const float y = 62;
  OnPress(WideButton("ButtonReplayBack", panel, bottom, {-470, y}, {220, 100}, "BACK", kGrey, "UI/ArrowLeft"),
          &replay, [](game::RaceReplay& r) { r.Back(); });
  ui::Button* play =
      WideButton("ButtonReplayPlay", panel, bottom, {-220, y}, {220, 100}, "PAUSE", kBlue, "UI/Pause");
  OnPress(play, &replay, [](game::RaceReplay& r) { r.PlayPause(); });
  replay.textPlay = Caption(play);
  OnPress(WideButton("ButtonReplayHalf", panel, bottom, {-20, y}, {140, 100}, "x0.5", kBlue), &replay,
          [](game::RaceReplay& r) { r.Half(); });
  OnPress(WideButton("ButtonReplayDouble", panel, bottom, {140, y}, {140, 100}, "x2", kBlue), &replay,
          [](game::RaceReplay& r) { r.Double(); });
  ui::Button* view =
      WideButton("ButtonReplayView", panel, bottom, {400, y}, {240, 100}, "CHASE", kGrey, "UI/Camera");
  OnPress(view, &replay, [](game::RaceReplay& r) { r.SwitchView(); });
  replay.textView = Caption(view);
  // The plate spans 118 to 174 units below the top edge, just clear of the car buttons, which end
  // at 104.
  Sprite("ClockPlate", panel, {0.5f, 1}, {0, -146}, {470, 56}, "UI/Bar", kInk);
  Label("TextReplayTitle", panel, {0.5f, 1}, {-175, -146}, {110, 56}, "REPLAY", 26.f, kCaption);
  replay.textClock = Label("TextReplayClock", panel, {0.5f, 1}, {30, -146}, {290, 56}, "", 28.f);
  replay.textSpeed = Label("TextReplaySpeed", panel, {0.5f, 1}, {200, -146}, {60, 56}, "x1", 26.f, kGold);
}

}  // namespace

void BuildReplayPanel(SceneObject& raceUi) {
  SceneObject* panel = Element("ReplayPanel", &raceUi, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  panel->GetComponent<ui::UiRect>()->Stretch();
  // Added before the rows are built, because both builders write their widgets into this
  // component.
  auto* replay = panel->AddComponent<game::RaceReplay>();
  BuildCarRow(panel, *replay);
  BuildControls(panel, *replay);
  panel->SetActive(false);
}

void AddReplayButton(SceneObject& resultPanel, SceneObject& raceUi) {
  engine::Transform* t = raceUi.transform().Find("ReplayPanel");
  game::RaceReplay* replay = t ? t->sceneObject().GetComponent<game::RaceReplay>() : nullptr;
  ui::Button* b =
      WideButton("ButtonReplay", &resultPanel, {0.5f, 0.5f}, {360, 290}, {200, 96}, "REPLAY", kBlue);
  b->AddListener(
      [ref = engine::Ref<game::RaceReplay>(replay), panel = engine::Ref<SceneObject>(&resultPanel)] {
        game::RaceReplay* r = ref.get();
        SceneObject* p = panel.get();
        if (r && p) r->Open(*p);
      });
}

}  // namespace content
