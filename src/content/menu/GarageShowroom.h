#pragma once
// The garage behind the menu panels: a lit showroom with a turntable in the middle, the holder
// of the display models on it, and the garage's three cameras.

namespace game {
class GI_Garage;
}

namespace content::menu {

// Builds "Directional Light", "Showroom" and "Garage" (with GI_Garage, "Garage/Turntable",
// "Garage/Turntable/CarsParent" and the cameras "IntroCamera", "MovingCamera", "StillCamera").
// A turntable spin belongs on "Garage/Turntable": it carries the display spot and the platter.
game::GI_Garage* BuildGarage();

}  // namespace content::menu
