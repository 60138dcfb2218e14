/*
 * Rolls key releases over from frame to frame, and answers the static input and screen queries
 * from the Engine current at each call.
 */
#include "platform/engine/input/Input.h"

#include "platform/engine/core/Engine.h"

namespace engine {

void InputState::BeginFrame() {
  // With keysUp_ {A} and queued_ {B}, the swap leaves B readable and the clear drops A; clearing
  // first would lose B.
  keysUp_.swap(queued_);
  queued_.clear();
}

void InputState::SetKeyHeld(const std::string& key, bool held) {
  // A set holds no press count, so one release ends a hold reported repeatedly.
  if (held)
    held_.insert(key);
  else
    held_.erase(key);
}

bool Input::GetPointerDown() {
  return Engine::Current().input().pointerDown;
}
Vector2 Input::pointerPosition() {
  return Engine::Current().input().pointerPosition;
}
const InputState& Input::state() {
  return Engine::Current().input();
}

Vector3 Input::acceleration() {
  return Engine::Current().input().acceleration;
}
bool Input::GetKeyUp(const std::string& key) {
  return Engine::Current().input().WasKeyReleased(key);
}
bool Input::TakeKeyUp(const std::string& key) {
  return Engine::Current().input().TakeKeyRelease(key);
}
bool Input::HasFocus() {
  return Engine::Current().input().focused;
}

int Screen::width() {
  return Engine::Current().screenWidth();
}
int Screen::height() {
  return Engine::Current().screenHeight();
}

}  // namespace engine
