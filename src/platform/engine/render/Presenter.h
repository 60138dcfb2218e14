#pragma once
// What a windowed run's frame loop talks to after each engine frame: showing the frame the
// renderer drew, the display's pace, and the player closing the window. The devices are read and
// the frame is drawn by the engine's own systems; screenshots go through ScreenCapture. A window
// back end implements it (SDL's window and the GL renderer, on the desktop and in a browser);
// a headless run has none.

namespace engine {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows the frame the engine just drew and notes its wall-clock length (`frameSeconds`, for the
  // frame-time overlay). False when the renderer left the frame undrawn because nothing changed:
  // then nothing new is shown.
  virtual bool Present(float frameSeconds) = 0;
  // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
  virtual int refreshRate() const = 0;
  // The player asked to close the window.
  virtual bool closeRequested() const = 0;
};

}  // namespace engine
