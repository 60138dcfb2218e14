/*
 * Moves the copy and swap of drawn frames to a second thread with its own GL context. Show queues
 * a job; ShowEach takes it, waits for its drawing to finish, copies and swaps it under
 * ContextLock, and puts the target in released_, where AwaitRelease or Finish collects it. One
 * mutex guards this shared state and one condition variable announces its changes, so waiters with
 * different conditions share it and are woken with notify_all. The thread must have ended before
 * its context is deleted.
 */
#include "platform/backends/sdl/PresentThread.h"

#include "platform/backends/gl/ContextLock.h"
#include "platform/backends/gl/WindowCopier.h"

namespace engine::sdl {

PresentThread::PresentThread(SDL_Window* window, SDL_GLContext own, bool vsync)
    : window_(window), own_(own), vsync_(vsync) {}

std::unique_ptr<PresentThread> PresentThread::Start(SDL_Window* window, SDL_GLContext context, bool vsync,
                                                    std::string& error) {
  // SDL reads this attribute when a context is created and shares with the one current on this
  // thread. It is set back afterwards so later contexts do not share by accident.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  SDL_GLContext own = SDL_GL_CreateContext(window);  // current on this thread, for a moment
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  if (!own) {
    error = std::string("no second GL context: ") + SDL_GetError();
    SDL_GL_MakeCurrent(window, context);
    return nullptr;
  }
  // Creation made the new context current here. A context can be current on one thread at a time,
  // so it has to be let go before Run can take it.
  SDL_GL_MakeCurrent(window, context);
  std::unique_ptr<PresentThread> t(new PresentThread(window, own, vsync));
  t->thread_ = SDL_CreateThread(
      [](void* p) {
        static_cast<PresentThread*>(p)->Run();
        return 0;
      },
      "present", t.get());
  if (!t->thread_) {
    error = std::string("no present thread: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_lock<std::mutex> lock(t->mutex_);
  // Run reports whether it got its context, so a failure reaches the caller here instead of at the
  // first frame.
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
    // A thread that failed to start takes no frames, so there is nothing to wait for.
    if (startedOk_) WaitIdle(lock);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_) SDL_WaitThread(thread_, nullptr);
  // The caller's context is noted before the deletion and made current again after it.
  SDL_GLContext current = SDL_GL_GetCurrentContext();
  SDL_GL_DeleteContext(own_);
  if (current) SDL_GL_MakeCurrent(window_, current);
}

std::vector<gl::ReleasedTarget> PresentThread::WaitIdle(std::unique_lock<std::mutex>& lock) {
  // An empty queue is not enough: ShowEach removes a job before showing it, and busy_ covers that
  // time.
  changed_.wait(lock, [&] { return pending_.empty() && !busy_; });
  std::vector<gl::ReleasedTarget> r;
  r.swap(released_);
  return r;
}

void PresentThread::Show(const gl::ShownFrame& frame, int width, int height) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // One frame at a time: the frame before is on screen first. Letting the main thread run on
    // into the next frame's update while this one is copied measured slower (its work then
    // competes with the rasteriser's threads for the same cores, which finish later).
    changed_.wait(lock, [&] { return pending_.empty() && !busy_; });
    pending_.push_back({frame, width, height});
  }
  changed_.notify_all();
}

std::optional<gl::ReleasedTarget> PresentThread::AwaitRelease(int slot) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto handedOver = [&] {
    if (busy_ && current_ == slot) return true;
    for (const Job& j : pending_)
      if (j.frame.slot == slot) return true;
    return false;
  };
  auto given = [&] {
    for (auto it = released_.begin(); it != released_.end(); ++it)
      if (it->slot == slot) return it;
    return released_.end();
  };
  // The second condition ends the wait for a slot that is neither queued nor being shown; without
  // it, asking for a slot that was not handed over would block for good.
  changed_.wait(lock, [&] { return given() != released_.end() || !handedOver(); });
  auto it = given();
  if (it == released_.end()) return std::nullopt;
  gl::ReleasedTarget r = *it;
  released_.erase(it);
  return r;
}

std::vector<gl::ReleasedTarget> PresentThread::Finish() {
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
  auto copier = std::make_unique<gl::WindowCopier>();
  ShowEach(*copier);
  gl::ContextLock lock(true);
  // The copier's destructor deletes a framebuffer of this context, so it must run while the
  // context is still current.
  copier.reset();
  SDL_GL_MakeCurrent(window_, nullptr);
}

// Each frame handed over, in order, until told to stop.
void PresentThread::ShowEach(gl::WindowCopier& copier) {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return !pending_.empty() || stop_; });
      // A stop is heeded only once the queue is empty, so frames already handed over are still
      // shown.
      if (pending_.empty()) return;
      job = pending_.front();
      pending_.pop_front();
      busy_ = true;
      current_ = job.frame.slot;
    }
    // Waits before taking ContextLock, so the lock is not held while the frame is still being
    // drawn.
    gl::WindowCopier::WaitReady(job.frame);
    gl::ReleasedTarget released;
    {
      gl::ContextLock lock(true);
      released = copier.Copy(job.frame, job.width, job.height);
      SDL_GL_SwapWindow(window_);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Both changes happen under one lock, so AwaitRelease cannot see a slot that is no longer
      // busy but not yet released.
      released_.push_back(released);
      busy_ = false;
    }
    changed_.notify_all();
  }
}

}  // namespace engine::sdl
