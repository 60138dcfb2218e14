#pragma once
// Shows the renderer's frames from a thread of its own, with a second GL context that shares the
// renderer's objects: it waits for a frame drawn into a present target, copies it to the window
// and swaps, while the main thread goes on with the next frame. Under X11 with a software
// driver the swap waits for the whole frame to be rasterised and then copies it to the server;
// here that wait overlaps the next frame's work. Only the swap and the copy run on this thread:
// events, input and everything else the game does stay on the main thread.

#include <SDL.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/backends/gl/ShownFrame.h"

namespace engine::sdl {

class PresentThread {
 public:
  // Makes the second context (sharing with `context`, which is current on this thread and stays
  // so) and starts the thread; none, with `error` set, when the driver refuses either.
  static std::unique_ptr<PresentThread> Start(SDL_Window* window, SDL_GLContext context, bool vsync,
                                              std::string& error);
  // Shows what was handed over, then stops the thread and frees its context.
  ~PresentThread();
  PresentThread(const PresentThread&) = delete;
  PresentThread& operator=(const PresentThread&) = delete;

  // Hands over a drawn frame to be shown at the window's `width` x `height`. First waits until
  // the frame before it is on screen, and returns that frame's target for the renderer to take
  // back (none for the first frame).
  std::optional<gl::ReleasedTarget> Show(const gl::ShownFrame& frame, int width, int height);
  // Waits until the frame handed over is on screen; its target, if one was.
  std::optional<gl::ReleasedTarget> Finish();

 private:
  PresentThread(SDL_Window* window, SDL_GLContext own, bool vsync);
  void Run();
  std::optional<gl::ReleasedTarget> WaitIdle(std::unique_lock<std::mutex>& lock);

  SDL_Window* window_;
  SDL_GLContext own_;
  bool vsync_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_: the frame handed over and not yet taken, whether one is being shown,
  // the target the last shown one releases, and the thread's state.
  std::optional<gl::ShownFrame> pending_;
  int pendingWidth_ = 0, pendingHeight_ = 0;
  bool busy_ = false;
  std::optional<gl::ReleasedTarget> released_;
  bool started_ = false, startedOk_ = false, stop_ = false;
  std::thread thread_;
};

}  // namespace engine::sdl
