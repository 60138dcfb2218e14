#pragma once
// Running a game hook so that a failure ends that call only, as a runtime error does in the
// game: the error is logged with the component's type and the moment, and the frame goes on.

#include <exception>
#include <string>

#include "platform/engine/core/Log.h"

namespace engine {

class Component;

// The component's class name, for messages.
std::string TypeNameOf(const Component& c);

template <class F>
void GuardedCall(const Component& c, const char* moment, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(TypeNameOf(c) + "." + moment + " failed: " + e.what());
  }
}

}  // namespace engine
