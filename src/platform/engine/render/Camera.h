#pragma once
// A view of the scene. Every active camera draws, in order of `depth` (lowest first), into its
// viewport; the UI is drawn on top of all of them. The camera looks along its object's +Z.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  enum class ClearMode { Sky, SolidColor, DepthOnly };

  Camera() = default;
  Camera(const Camera& o);
  ~Camera() override;

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.f;
  int depth = 0;
  ClearMode clearMode = ClearMode::Sky;  // Sky: the light's sky gradient
  Color backgroundColor = Color::Rgb(40, 44, 52);
  Rect viewport{0, 0, 1, 1};  // fraction of the screen, origin bottom-left

  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix(float aspect) const;
  // Screen pixels of the viewport (origin bottom-left) for a screen of that size.
  Rect PixelRect(int screenWidth, int screenHeight) const;
  // A world point in screen pixels (origin bottom-left) on the current screen; z is the distance
  // in front of the camera (negative: behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;

  // The active camera of lowest depth, or none.
  static Camera* main();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
