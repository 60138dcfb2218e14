#pragma once
// The menu's home: the player's current car in the garage, seen by the moving camera.

#include "menu/GI_Garage.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace game {

class UI_MainPanel : public engine::Component {
 public:
  engine::Ref<GI_Garage> GIGarage;

 protected:
  // At scene start and every time a back shows the panel again. Before the garage has built its
  // models nothing is found to show; the garage then shows the current car itself.
  void OnEnabled() override;
};

}  // namespace game
