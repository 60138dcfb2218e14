#pragma once
// Running a game hook so that a failure ends that call only, as a runtime error does in the
// game: the error is logged with the component's type and the moment, and the frame goes on.

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/core/Log.h"

namespace engine {

class Component;

// The component's class name, for messages.
std::string TypeNameOf(const Component& c);

// Open while game code runs: a call moment, a timed task, a delayed call or a click handler.
// The engine asks it to tell start-up calls from calls made by the game (a scene load asked for
// by the game always waits for the end of the frame).
class GameCodeScope {
 public:
  GameCodeScope() { ++depth_; }
  ~GameCodeScope() { --depth_; }
  GameCodeScope(const GameCodeScope&) = delete;
  GameCodeScope& operator=(const GameCodeScope&) = delete;
  static bool isOpen() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

// For the every-frame hooks, which only run inside a frame: the frame itself tells the engine
// that game code may be running, and a scope per call would cost more than the call.
template <class F>
void GuardedFrameCall(const Component& c, const char* moment, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(TypeNameOf(c) + "." + moment + " failed: " + e.what());
  }
}

template <class F>
void GuardedCall(const Component& c, const char* moment, F&& f) {
  GameCodeScope scope;
  GuardedFrameCall(c, moment, std::forward<F>(f));
}

}  // namespace engine
