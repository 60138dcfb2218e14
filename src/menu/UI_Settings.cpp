/*
 * Lets the player edit the live settings object that PlayerSettings::current() returns; the panel
 * keeps no values of its own. A change copies the settings, alters the live ones and saves the key
 * concerned, and only after a successful save updates the panel or tells the player. If the save
 * fails, the copy goes back through Refused. BindSliders has to run before moving a slider has any
 * effect, while OnEnabled fills the widgets from the settings.
 */
#include "menu/UI_Settings.h"

#include <cmath>

#include "data/GAME.h"
#include "data/PlayerSettings.h"
#include "services/Toast.h"

namespace game {

namespace {

const engine::Color kChosen(1.f, 0.62f, 0.05f, 1.f);
const engine::Color kOther(0.16f, 0.19f, 0.27f, 1.f);

// Rounds to the nearest whole number, halves away from zero: 34.6 becomes 35, where a bare cast
// would give 34.
int Whole(float v) {
  return static_cast<int>(std::lround(v));
}

}  // namespace

std::string UI_Settings::Degrees(int value) {
  return std::to_string(value) + "\u00b0";
}

std::string UI_Settings::Percent(int value) {
  return std::to_string(value) + "%";
}

void UI_Settings::OnEnabled() {
  const PlayerSettings& s = *PlayerSettings::current();
  // Set without notifying, because the listeners from BindSliders save whatever they receive.
  // Otherwise opening the panel would store each value again, and a failed save, which ends in
  // this method, could set off another.
  if (sliderEffects) sliderEffects->SetValueWithoutNotify(static_cast<float>(s.effectsVolume));
  if (sliderMusic) sliderMusic->SetValueWithoutNotify(static_cast<float>(s.musicVolume));
  if (sliderFullLock) sliderFullLock->SetValueWithoutNotify(static_cast<float>(s.tiltFullLock));
  if (sliderDeadZone) sliderDeadZone->SetValueWithoutNotify(static_cast<float>(s.tiltDeadZone));
  ShowValues();
  ShowSteering();
  if (textGraphics) textGraphics->text = PlayerSettings::GraphicsLabel();
  if (textDifficulty) textDifficulty->text = PlayerSettings::DifficultyLabel(s.difficulty);
}

void UI_Settings::NextDifficulty() {
  PlayerSettings& s = *PlayerSettings::current();
  // A full copy and not a reference, since `s` is the live object about to change.
  PlayerSettings before = s;
  // A value that is neither Easy nor Normal goes to Easy, which closes the cycle after Hard.
  s.difficulty = s.difficulty == Difficulty::Easy     ? Difficulty::Normal
                 : s.difficulty == Difficulty::Normal ? Difficulty::Hard
                                                      : Difficulty::Easy;
  // Unlike the other changes, a saved difficulty is not followed by Apply.
  if (!s.SaveDifficulty()) return Refused(before);
  if (textDifficulty) textDifficulty->text = PlayerSettings::DifficultyLabel(s.difficulty);
}

void UI_Settings::NextGraphics() {
  PlayerSettings& s = *PlayerSettings::current();
  PlayerSettings before = s;
  s.NextGraphics();
  if (!s.SaveGraphics()) return Refused(before);
  s.Apply();
  if (textGraphics) textGraphics->text = PlayerSettings::GraphicsLabel();
}

void UI_Settings::BindSliders() {
  engine::Ref<UI_Settings> self(this);
  // Each slider writes its own setting; `save` stores that setting's key.
  auto bind = [self](engine::ui::Slider* slider, std::int32_t PlayerSettings::*field,
                     bool (PlayerSettings::*save)() const) {
    if (!slider) return;
    // Member pointers let one listener body serve all four sliders. They are captured by value
    // because `bind` has returned long before a slider moves. The setting is saved and applied
    // even if the panel is gone; only the redraw needs `self`.
    slider->AddListener([self, field, save](float v) {
      PlayerSettings& s = *PlayerSettings::current();
      PlayerSettings before = s;
      s.*field = Whole(v);
      if (!(s.*save)()) {
        if (self) self->Refused(before);
        return;
      }
      s.Apply();
      if (self) self->ShowValues();
    });
  };
  bind(sliderEffects.get(), &PlayerSettings::effectsVolume, &PlayerSettings::SaveEffectsVolume);
  bind(sliderMusic.get(), &PlayerSettings::musicVolume, &PlayerSettings::SaveMusicVolume);
  // Both tilt sliders share one save function, which Calibrate uses too.
  bind(sliderFullLock.get(), &PlayerSettings::tiltFullLock, &PlayerSettings::SaveTilt);
  bind(sliderDeadZone.get(), &PlayerSettings::tiltDeadZone, &PlayerSettings::SaveTilt);
}

void UI_Settings::Refused(const PlayerSettings& before) {
  PlayerSettings& s = *PlayerSettings::current();
  // Restored before Apply and the redraw, as both work from the live settings. If music at 80 is
  // dragged to 30 and the save fails, the slider and its caption return to 80.
  s = before;
  s.Apply();
  OnEnabled();  // every row shown again from the settings
  Toast::Show(GAME::kNotSavedNotice, 4.f);
}

void UI_Settings::ShowValues() {
  const PlayerSettings& s = *PlayerSettings::current();
  if (textEffects) textEffects->text = Percent(s.effectsVolume);
  if (textMusic) textMusic->text = Percent(s.musicVolume);
  if (textFullLock) textFullLock->text = Degrees(s.tiltFullLock);
  if (textDeadZone) textDeadZone->text = Degrees(s.tiltDeadZone);
}

void UI_Settings::ShowSteering() {
  bool buttons = PlayerSettings::current()->steeringButtons;
  // One flag drives both colours, so exactly one choice is lit.
  if (imageTilt) imageTilt->color = buttons ? kOther : kChosen;
  if (imageButtons) imageButtons->color = buttons ? kChosen : kOther;
}

void UI_Settings::ChooseSteering(bool buttons) {
  PlayerSettings& s = *PlayerSettings::current();
  PlayerSettings before = s;
  s.steeringButtons = buttons;
  if (!s.SaveSteering()) return Refused(before);
  s.Apply();
  ShowSteering();
}

void UI_Settings::Calibrate() {
  PlayerSettings& s = *PlayerSettings::current();
  PlayerSettings before = s;
  s.Calibrate();
  if (!s.SaveTilt()) return Refused(before);
  s.Apply();
  // No row is redrawn after calibrating, so this message is the player's only sign that it worked.
  Toast::Show("Level set: the way you hold the phone now drives straight", 2.f);
}

}  // namespace game
