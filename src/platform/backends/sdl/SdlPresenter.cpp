#include "platform/backends/sdl/SdlPresenter.h"

#include <string>

#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/sdl/SdlWindow.h"

namespace engine::sdl {

SdlPresenter::SdlPresenter(SdlWindow& window, gl::GlRenderer& renderer)
    : window_(window), renderer_(renderer) {
  gl::GlRenderer* r = &renderer_;
  window_.onKeyReleased = [r](const std::string& key) {
    if (key == "F3") r->ToggleOverlay();
  };
  window_.onExposed = [r] { r->Invalidate(); };
}

bool SdlPresenter::Present(float frameSeconds) {
  bool drawn = renderer_.frameDrawn();
  if (drawn) window_.Present();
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
