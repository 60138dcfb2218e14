#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, and the devices around it.
// In the input phase it reads SDL's events (mouse, touch, keyboard, game controllers, the
// accelerometer) into the engine's input state through a VirtualPhone, and keeps the engine's
// screen size equal to the drawable size as the window is resized. Losing the focus, being
// hidden or minimised, or the app going to the background clears the input state's `focused`.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/input/VirtualPhone.h"

namespace engine::sdl {

class PresentThread;

class SdlWindow : public EngineSystem {
 public:
  struct Options {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Nitro Circuit";
  };

  // Opens the window and makes its GL context current; none (with `error`) when that fails.
  static std::unique_ptr<SdlWindow> Create(const Options& options, std::string& error);
  ~SdlWindow() override;

  SystemOrder order() const override { return SystemOrder::Window; }
  void PollInput() override;
  // Shows the drawn frame (waits for the display's refresh when vsync is on).
  void Present();
  // Whether frames are best shown from a thread of their own: under X11 by default, never in a
  // browser; NITRO_PRESENT_THREAD=0 turns it off, =1 asks for it under any video driver.
  bool WantsPresentThread() const;
  // The thread that shows frames instead of `Present` (a second context sharing this one's
  // objects); none, with `error` set, when the driver cannot have it.
  std::unique_ptr<PresentThread> StartPresentThread(std::string& error);

  bool closeRequested() const { return closeRequested_; }
  bool vsync() const { return vsync_; }
  int drawableWidth() const { return width_; }
  int drawableHeight() const { return height_; }
  // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
  int refreshRate() const;
  // Puts `text` on the desktop's clipboard; false (logged) when SDL could not.
  bool CopyText(const std::string& text);
  // Called with the name of every key released, before the game sees it (F3 for the overlay).
  std::function<void(const std::string&)> onKeyReleased;
  // Called when the system asks for the window's picture again (it was uncovered or restored):
  // a frame left undrawn because nothing changed must then be drawn after all.
  std::function<void()> onExposed;

 private:
  struct Impl;
  SdlWindow();
  void UpdateSize();
  bool TrackFocus(int windowEvent);

  std::unique_ptr<Impl> impl_;
  VirtualPhone phone_;
  bool closeRequested_ = false;
  bool vsync_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::sdl
