#pragma once
// A developer tool: captures the screen to a PNG file every `timeFactor` seconds of game time,
// for as long as its object is active. It is inert unless `timeFactor` is above 2, and a paused
// game (time scale 0) makes no captures. Files are named "Screenshot", the frame time and ".png"
// in the screenshot folder; a capture whose name is taken gets " (2)", " (3)", ... before the
// extension instead of replacing the earlier file. A file that cannot be written ends the
// captures of this object.

#include <filesystem>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Task.h"

namespace game {

class AutoScreenshot : public engine::Component {
 public:
  // Seconds between captures; set in the scene.
  float timeFactor = 0.f;

  // Where the files go, this run ("screenshots" unless set); the composition root sets it from
  // settings.toml. Kept in the run's state (Engine::RunState).
  static std::filesystem::path& outputFolder();

 protected:
  void OnFirstRun() override;

 private:
  // One capture, which starts the next as its last step.
  engine::Task takeScreenshot();
};

}  // namespace game
