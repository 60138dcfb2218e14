#pragma once
// The presenter of SDL's window and the GL renderer that draws into its context, on the desktop
// and in a browser: a drawn frame is swapped to the screen, an unchanged one is left as it is.
// It also wires the window's F3 key to the renderer's overlay and its exposure to a redraw.

#include "platform/engine/render/Presenter.h"

namespace engine::gl {
class GlRenderer;
}

namespace engine::sdl {

class SdlWindow;

class SdlPresenter : public Presenter {
 public:
  // Both are systems of the engine that will own this presenter, and outlive it.
  SdlPresenter(SdlWindow& window, gl::GlRenderer& renderer);

  bool Present(float frameSeconds) override;
  int refreshRate() const override;
  bool closeRequested() const override;

 private:
  SdlWindow& window_;
  gl::GlRenderer& renderer_;
};

}  // namespace engine::sdl
