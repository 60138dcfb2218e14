/*
 * Switches the garage to its moving camera and the player's current car whenever the panel is
 * enabled.
 */
#include "menu/UI_MainPanel.h"

namespace game {

void UI_MainPanel::OnEnabled() {
  if (!GIGarage) return;
  GI_Garage& garage = *GIGarage;
  if (garage.cameraMoving3D) garage.cameraMoving3D->SetActive(true);
  if (garage.cameraStill3D) garage.cameraStill3D->SetActive(false);
  garage.SetActiveTrue(garage.ShowCurrentCar());
}

}  // namespace game
