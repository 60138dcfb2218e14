/*
 * Ends each frame by handing it to the present thread, when there is one, or by swapping the
 * window directly. With a thread, targets circulate: Present passes a finished frame to Show, and
 * the renderer gets its target back through the AwaitRelease callback.
 */
#include "platform/backends/sdl/SdlPresenter.h"

#include <string>

#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/sdl/PresentThread.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/core/Log.h"

namespace engine::sdl {

SdlPresenter::SdlPresenter(SdlWindow& window, gl::GlRenderer& renderer)
    : window_(window), renderer_(renderer) {
  gl::GlRenderer* r = &renderer_;
  window_.onKeyReleased = [r](const std::string& key) {
    if (key == "F3") r->ToggleOverlay();
  };
  window_.onExposed = [r] { r->Invalidate(); };
  if (!window_.WantsPresentThread()) return;
  std::string error;
  thread_ = window_.StartPresentThread(error);
  if (!thread_) {
    Log::Info("Frames are shown from the main thread: " + error);
    return;
  }
  PresentThread* t = thread_.get();
  // The callback holds a bare pointer to the thread, so the destructor switches this mode off
  // before freeing it.
  renderer_.DrawThroughTargets(true, [t](int slot) { return t->AwaitRelease(slot); });
  Log::Info("Frames are shown from a present thread");
}

SdlPresenter::~SdlPresenter() {
  if (!thread_) return;
  // Waits for the last frames and returns their targets while both renderer and thread still
  // exist.
  for (const gl::ReleasedTarget& released : thread_->Finish()) renderer_.ReleaseTarget(released);
  renderer_.DrawThroughTargets(false);
  thread_.reset();
}

bool SdlPresenter::Present(float frameSeconds) {
  bool drawn = renderer_.frameDrawn();
  if (drawn && thread_) {
    thread_->Show(renderer_.FinishFrame(), window_.drawableWidth(), window_.drawableHeight());
  } else if (drawn) {
    window_.Present();
  }
  // The renderer is told, and the time recorded, even when nothing was drawn.
  renderer_.FramePresented();
  renderer_.RecordFrameTime(frameSeconds);
  return drawn;
}

int SdlPresenter::refreshRate() const {
  return window_.refreshRate();
}

bool SdlPresenter::closeRequested() const {
  return window_.closeRequested();
}

}  // namespace engine::sdl
