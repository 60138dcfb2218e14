#pragma once
// The global audio pause. While paused, nothing is heard and no new one-shot starts.

namespace engine {

// State kept by the engine; an audio back end follows it.
class AudioState {
 public:
  virtual ~AudioState() = default;
  bool paused() const { return paused_; }
  virtual void SetPaused(bool paused) { paused_ = paused; }

 private:
  bool paused_ = false;
};

class Audio {
 public:
  static void SetPaused(bool paused);
  static bool IsPaused();
};

}  // namespace engine
