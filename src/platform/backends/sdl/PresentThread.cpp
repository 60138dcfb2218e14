#include "platform/backends/sdl/PresentThread.h"

#include "platform/backends/gl/WindowCopier.h"

namespace engine::sdl {

PresentThread::PresentThread(SDL_Window* window, SDL_GLContext own, bool vsync)
    : window_(window), own_(own), vsync_(vsync) {}

std::unique_ptr<PresentThread> PresentThread::Start(SDL_Window* window, SDL_GLContext context, bool vsync,
                                                    std::string& error) {
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  SDL_GLContext own = SDL_GL_CreateContext(window);  // current on this thread, for a moment
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  if (!own) {
    error = std::string("no second GL context: ") + SDL_GetError();
    SDL_GL_MakeCurrent(window, context);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  std::unique_ptr<PresentThread> t(new PresentThread(window, own, vsync));
  t->thread_ = std::thread([p = t.get()] { p->Run(); });
  std::unique_lock<std::mutex> lock(t->mutex_);
  t->changed_.wait(lock, [&] { return t->started_; });
  if (!t->startedOk_) {
    error = "the second GL context cannot be made current on the present thread";
    lock.unlock();
    return nullptr;  // the thread has ended; the destructor joins it and frees the context
  }
  return t;
}

PresentThread::~PresentThread() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (startedOk_) WaitIdle(lock);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  SDL_GLContext current = SDL_GL_GetCurrentContext();
  SDL_GL_DeleteContext(own_);
  if (current) SDL_GL_MakeCurrent(window_, current);
}

std::optional<gl::ReleasedTarget> PresentThread::WaitIdle(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [&] { return !pending_ && !busy_; });
  std::optional<gl::ReleasedTarget> r = released_;
  released_.reset();
  return r;
}

std::optional<gl::ReleasedTarget> PresentThread::Show(const gl::ShownFrame& frame, int width, int height) {
  std::optional<gl::ReleasedTarget> r;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    r = WaitIdle(lock);
    pending_ = frame;
    pendingWidth_ = width;
    pendingHeight_ = height;
  }
  changed_.notify_all();
  return r;
}

std::optional<gl::ReleasedTarget> PresentThread::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  return WaitIdle(lock);
}

void PresentThread::Run() {
  bool ok = SDL_GL_MakeCurrent(window_, own_) == 0;
  if (ok) SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    started_ = true;
    startedOk_ = ok;
  }
  changed_.notify_all();
  if (!ok) return;
  {
    gl::WindowCopier copier;
    for (;;) {
      gl::ShownFrame frame;
      int width = 0, height = 0;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return pending_ || stop_; });
        if (!pending_) break;
        frame = *pending_;
        width = pendingWidth_;
        height = pendingHeight_;
        pending_.reset();
        busy_ = true;
      }
      gl::ReleasedTarget released = copier.Copy(frame, width, height);
      SDL_GL_SwapWindow(window_);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = released;
        busy_ = false;
      }
      changed_.notify_all();
    }
  }
  SDL_GL_MakeCurrent(window_, nullptr);
}

}  // namespace engine::sdl
