#pragma once
// Timed tasks as C++20 coroutines. A task is a member coroutine of a component returning Task:
//
//   Task RaceUI::UpdateTimer(float start) {
//     co_await WaitSeconds(1.f);
//     ...
//   }
//   StartTask("UpdateTimer", UpdateTimer(0.f));
//
// Take coroutine parameters by value: the frame outlives the caller's arguments.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind : std::uint8_t { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame };

class Task {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double resumeAt = 0.0;        // clock time (scaled or not) at which a seconds wait is over
    std::uint64_t waitFrame = 0;  // frame in which the task last suspended
    std::exception_ptr error;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Task(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Suspends for that many seconds of game time (scaled: a time scale of 0 holds it). A wait of 0
// resumes in the next frame.
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Suspends for that many seconds of the engine's unscaled frame clock: the time scale does not
// hold it, so it runs on while the game is paused (an advert's countdown, say). A wait of 0 resumes
// in the next frame.
struct WaitUnscaledSeconds {
  explicit WaitUnscaledSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Suspends until the timed-task phase of the next frame.
struct WaitNextFrame {
  WaitNextFrame() {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Suspends until the end of this frame, after drawing.
struct WaitEndOfFrame {
  WaitEndOfFrame() {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
