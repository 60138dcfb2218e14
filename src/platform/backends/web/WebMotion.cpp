#include "platform/backends/web/WebMotion.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace engine::web {
namespace {

constexpr float kStandardGravity = 9.80665f;

// clang-format off
EM_JS(int, JsScreenAngle, (), {
  return (screen.orientation && screen.orientation.angle) || window.orientation || 0;
});
// clang-format on

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void* user) {
  int angle = JsScreenAngle();
  static_cast<WebMotion*>(user)->Accept({static_cast<float>(e->accelerationIncludingGravityX),
                                         static_cast<float>(e->accelerationIncludingGravityY),
                                         static_cast<float>(e->accelerationIncludingGravityZ)},
                                        angle);
  return EM_FALSE;
}

}  // namespace

bool WebMotion::Start() {
  return emscripten_set_devicemotion_callback(this, EM_FALSE, OnMotion) == EMSCRIPTEN_RESULT_SUCCESS;
}

Vector3 WebMotion::ToGameFrame(Vector3 a, int angleDegrees) {
  // The browser reports the push that holds the phone up (face up: +9.8 along z); the game reads
  // gravity's pull. Then the natural x/y turn with the screen into the landscape frame.
  Vector3 g{-a.x / kStandardGravity, -a.y / kStandardGravity, -a.z / kStandardGravity};
  switch (((angleDegrees % 360) + 360) % 360) {
    case 90:
      return {-g.y, g.x, g.z};
    case 180:
      return {-g.x, -g.y, g.z};
    case 270:
      return {g.y, -g.x, g.z};
    default:
      return g;
  }
}

void WebMotion::Accept(Vector3 a, int angleDegrees) {
  if (!reading_ && a.x == 0.f && a.y == 0.f && a.z == 0.f) return;  // the browser's empty first event
  reading_ = ToGameFrame(a, angleDegrees);
}

}  // namespace engine::web
