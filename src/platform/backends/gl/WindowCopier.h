#pragma once
// The present thread's side of a shown frame, in its own GL context (one that shares objects
// with the renderer's): waits until the frame's commands are done, copies its target to the
// window's back buffer at the same size, and sets a fence for the renderer to wait on before it
// draws into that target again. The window back end swaps after it.

#include "platform/backends/gl/ShownFrame.h"

namespace engine::gl {

class WindowCopier {
 public:
  WindowCopier() = default;
  // With the present context current (its framebuffer object is that context's own).
  ~WindowCopier();
  WindowCopier(const WindowCopier&) = delete;
  WindowCopier& operator=(const WindowCopier&) = delete;

  // Waits until the frame's commands are done (no `ContextLock` needed).
  static void WaitReady(ShownFrame& frame);
  // Copies `frame` over the window's `width` x `height`; what is released to the renderer.
  ReleasedTarget Copy(ShownFrame& frame, int width, int height);

 private:
  unsigned fbo_ = 0;
};

}  // namespace engine::gl
