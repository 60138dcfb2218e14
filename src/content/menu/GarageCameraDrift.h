#pragma once
// The main panel's camera in the garage: it swings slowly to and fro round the display spot at
// a fixed distance and height, always looking at the car, so the garage never stands still.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace content::menu {

class GarageCameraDrift : public engine::Component {
 public:
  engine::Vector3 focus{0, 0.9f, 0};
  float distance = 8.f;
  float height = 1.7f;
  float centreAngle = 35.f;  // degrees round the vertical from the car's front (+Z)
  float swing = 28.f;        // degrees either side of the centre
  float period = 16.f;       // seconds of game time for one full swing

 protected:
  void OnEnabled() override;
  void OnLateFrame() override;

 private:
  void Place();
  float time_ = 0.f;
};

}  // namespace content::menu
