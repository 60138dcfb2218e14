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
  // The camera moves only on frames that start a new step of this many seconds of game time,
  // in step with the turntable, so the frames between show nothing new and are not redrawn.
  float stepSeconds = 0.f;

 protected:
  void OnEnabled() override;
  void OnLateFrame() override;

 private:
  void Place();
  float time_ = 0.f;
  double lastStep_ = -1;
};

}  // namespace content::menu
