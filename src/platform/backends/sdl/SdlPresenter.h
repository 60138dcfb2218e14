#pragma once
// The presenter of SDL's window and the GL renderer that draws into its context, on the desktop
// and in a browser: a drawn frame is swapped to the screen, an unchanged one is left as it is.
// With a present thread, the renderer draws into two targets and the thread shows them.
// It also wires the window's F3 key to the renderer's overlay and its exposure to a redraw.

#include <memory>

#include "platform/engine/render/Presenter.h"

namespace engine::gl {
class GlRenderer;
}

namespace engine::sdl {

class SdlWindow;
class PresentThread;

class SdlPresenter : public Presenter {
 public:
  // Both are systems of the engine that will own this presenter, and outlive it.
  // Starts the present thread where the window wants one (`SdlWindow::WantsPresentThread`).
  SdlPresenter(SdlWindow& window, gl::GlRenderer& renderer);
  ~SdlPresenter() override;

  bool Present(float frameSeconds) override;
  int refreshRate() const override;
  bool closeRequested() const override;

 private:
  SdlWindow& window_;
  gl::GlRenderer& renderer_;
  std::unique_ptr<PresentThread> thread_;  // none: frames are swapped here
};

}  // namespace engine::sdl
