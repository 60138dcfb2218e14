#pragma once
// Until a race loads into a track scene, its "RaceLoader" object shows what a race start looks
// like: a full grid of cars, and the chase camera behind one of them. Developers and the
// screenshot scripts see the track as the player will.

#include "platform/engine/core/Component.h"

namespace content {

class GridShowcase : public engine::Component {
 public:
  int cars = 11;
  int followed = 6;  // the slot the camera sits behind: mid-grid, so cars stand ahead of it

 protected:
  void OnCreated() override;
};

}  // namespace content
