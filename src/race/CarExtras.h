#pragma once
// A nitro of a car's own, apart from the HUD's: its own reserve, gauge and flame, fired by the
// key N or by startNos. While it runs, the car is pushed forward every 0.1 s of game time and
// the reserve drains by frame time; while it is idle the reserve refills, up to full.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Image.h"

namespace game {

class CarExtras : public engine::Component {
 public:
  // The flame shown while this nitro runs, and its gauge (filled 0..1); set with the car.
  engine::Ref<engine::SceneObject> nos;
  engine::Ref<engine::ui::Image> nosSprite;

  // Starts a boost if none of its own runs and the reserve holds more than 0.05.
  void startNos();
  // Timed task: while the boost runs, one push every 0.1 s of game time.
  engine::Task nosFunc();

  bool isRunning() const { return isNosStarted; }
  float reserve() const { return nosAmount; }

 protected:
  // Key N, then drain or refill by frame time, then the gauge.
  void OnFrame() override;
  // References into the source car become references into the copy.
  void OnCloned(const engine::CloneMap& map) override;

 private:
  void Drain(float seconds);
  void Refill(float seconds);

  bool isNosStarted = false;
  // At most 1; just below 0 right after a boost ends.
  float nosAmount = 0.f;
};

}  // namespace game
