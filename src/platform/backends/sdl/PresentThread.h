#pragma once
// Shows the renderer's frames from a thread of its own, with a second GL context that shares the
// renderer's objects: it waits for a frame drawn into a present target, copies it to the window
// and swaps, while the main thread goes on with the next frame. Under X11 with a software
// driver the swap waits for the whole frame to be rasterised and then copies it to the server;
// here that wait overlaps the next frame's work. Only the swap and the copy run on this thread:
// events, input and everything else the game does stay on the main thread.

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/gl/ShownFrame.h"

namespace engine::gl {
class WindowCopier;
}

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

  // Hands over a drawn frame to be shown at the window's `width` x `height`, once the one handed
  // over before it is on screen (so the renderer's other target is free again by then).
  void Show(const gl::ShownFrame& frame, int width, int height);
  // Waits until the frame drawn into target `slot` is on screen, and gives that target back;
  // none when no frame in it was handed over.
  std::optional<gl::ReleasedTarget> AwaitRelease(int slot);
  // Waits until every frame handed over is on screen; their targets.
  std::vector<gl::ReleasedTarget> Finish();

 private:
  struct Job {
    gl::ShownFrame frame;
    int width = 0, height = 0;
  };
  PresentThread(SDL_Window* window, SDL_GLContext own, bool vsync);
  void Run();
  void ShowEach(gl::WindowCopier& copier);
  std::vector<gl::ReleasedTarget> WaitIdle(std::unique_lock<std::mutex>& lock);

  SDL_Window* window_;
  SDL_GLContext own_;
  bool vsync_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_: the frames handed over and not yet taken, whether one is being shown,
  // the targets of those shown and not yet given back, and the thread's state.
  std::deque<Job> pending_;
  bool busy_ = false;
  int current_ = -1;  // the slot of the frame being shown
  std::vector<gl::ReleasedTarget> released_;
  bool started_ = false, startedOk_ = false, stop_ = false;
  // An SDL thread, not a std::thread: SDL frees what it keeps per thread (the current context,
  // the last error) only for its own threads.
  SDL_Thread* thread_ = nullptr;
};

}  // namespace engine::sdl
