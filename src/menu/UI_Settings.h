#pragma once
// The settings panel, a popup opened by the gear on the bottom bar: effects and music volumes,
// the tilt's sensitivity (degrees of tilt for full lock) and dead zone, Calibrate, and steering
// by tilt or by the on-screen buttons, the graphics and the opponents' difficulty (easy, normal,
// hard). Every change is stored at once under its own key and
// handed to the input and the sounds, so the next race already uses it.

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace game {

struct PlayerSettings;

class UI_Settings : public engine::Component {
 public:
  engine::Ref<engine::ui::Slider> sliderEffects, sliderMusic, sliderFullLock, sliderDeadZone;
  engine::Ref<engine::ui::Text> textEffects, textMusic, textFullLock, textDeadZone;
  // The two steering choices' faces: the chosen one is lit.
  engine::Ref<engine::ui::Image> imageTilt, imageButtons;
  // The graphics button's caption: "AUTO" or "85%".
  engine::Ref<engine::ui::Text> textGraphics;
  // The difficulty button's caption: "EASY", "NORMAL" or "HARD".
  engine::Ref<engine::ui::Text> textDifficulty;

  // Wires the sliders to the settings; the scene calls it once the widgets exist.
  void BindSliders();
  // The steering choice (the on-screen buttons or the tilt) and Calibrate.
  void ChooseSteering(bool buttons);
  void Calibrate();
  // The graphics button: the next render scale.
  void NextGraphics();
  // The difficulty button: the next of easy, normal and hard (after hard, easy), stored at once;
  // the next race's opponents drive by it.
  void NextDifficulty();

  // "35°" and "80%".
  static std::string Degrees(int value);
  static std::string Percent(int value);

 protected:
  // Each time the panel opens it shows the settings in force.
  void OnEnabled() override;

 private:
  // Puts the settings back to `before`, on the panel and in the game, after the store refused a
  // change, and tells the player: what the panel shows is what the next start reads.
  void Refused(const PlayerSettings& before);
  void ShowValues();
  void ShowSteering();
};

}  // namespace game
