/*
 * Builds the time trial's small plate of three text rows and hands the widgets to the given
 * TimeTrial, which keeps pointers to the labels and to the group that holds them. The group starts
 * hidden.
 */
#include "content/TimeTrialUi.h"

#include "content/RaceUiWidgets.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Text.h"
#include "race/TimeTrial.h"

namespace content {

using namespace raceui;

void BuildTimeTrialPanel(SceneObject& raceUi, game::TimeTrial& trial) {
  // On the HUD, so the pause panel's shade lies over it as over the rest.
  engine::Transform* hud = raceUi.transform().Find("HUD");
  // Without a "HUD" object the group goes directly on the display's root instead.
  SceneObject* group =
      Element("TimeTrial", hud ? &hud->sceneObject() : &raceUi, {0.5f, 1}, {0, -232}, {330, 124});
  Sprite("Plate", group, {0.5f, 0.5f}, {0, 0}, {330, 124}, "UI/Panel", kInk);
  // The rows are stacked inside the plate's half height of 62: this one covers 9 to 55, the next
  // -24 to 8, the last -55 to -25.
  trial.textDelta = Label("TextTrialDelta", group, {0.5f, 0.5f}, {0, 32}, {320, 46}, "", 38.f);
  trial.textSectors =
      Label("TextTrialSectors", group, {0.5f, 0.5f}, {0, -8}, {320, 32}, "S1 --  S2 --  S3 --", 26.f);
  trial.textBest = Label("TextTrialBest", group, {0.5f, 0.5f}, {0, -40}, {320, 30}, "", 25.f, kCaption);
  trial.panel = group;
  group->SetActive(false);
}

}  // namespace content
