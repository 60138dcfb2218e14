#pragma once
// The two window-sized targets frames are drawn into when a present thread shows them: the main
// thread draws frame N into one while the present thread copies frame N-1 from the other to the
// window and swaps, so the driver's wait for the frame to be rasterised and its copy to the
// window overlap the next frame's work instead of stalling it. A target is drawn into again only
// once the present thread has given it back (`Release`) and its copy has read it.

#include <functional>
#include <optional>

#include "platform/backends/gl/GlApi.h"
#include "platform/backends/gl/SceneTarget.h"
#include "platform/backends/gl/ShownFrame.h"

namespace engine::gl {

class PresentTargets {
 public:
  PresentTargets() = default;
  ~PresentTargets();
  PresentTargets(const PresentTargets&) = delete;
  PresentTargets& operator=(const PresentTargets&) = delete;

  // Blocks until the present thread gives back a target handed over (`slot`); set by the window
  // back end that shows the frames.
  std::function<std::optional<ReleasedTarget>(int slot)> awaitRelease;

  // Binds this frame's target (`width` x `height`) for drawing, the same one until `Finish`;
  // first waits for it to be given back when it is still out.
  void Begin(int width, int height);
  // The framebuffer this frame is drawn into (after `Begin`). It holds the frame before last, not
  // the last one: whatever draws only part of a frame must first copy `lastFramebuffer()` into it
  // (same size and layout: a memory copy).
  GLuint framebuffer() const { return targets_[current_].framebuffer(); }
  // The framebuffer the frame before this one was drawn into (0 before the first).
  GLuint lastFramebuffer() const { return targets_[1 - current_].framebuffer(); }
  // Ends the frame: a fence after its last command, flushed so another context can wait on it.
  ShownFrame Finish();
  // The present thread is done with a target (see `ReleasedTarget`).
  void Release(const ReleasedTarget& released);

 private:
  SceneTarget targets_[2] = {SceneTarget(true), SceneTarget(true)};
  GLsync released_[2] = {nullptr, nullptr};
  bool out_[2] = {false, false};  // handed over by Finish, not given back yet
  int current_ = 1;
  bool begun_ = false;
};

}  // namespace engine::gl
