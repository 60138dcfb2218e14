/*
 * Keeps the camera registered with the RenderWorld while enabled and turns its settings into
 * matrices and pixel rectangles. WorldToScreenPoint chains the others: PixelRect gives the aspect,
 * ViewMatrix moves the point into camera space, ProjectionMatrix scales it.
 */
#include "platform/engine/render/Camera.h"

#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/RenderWorld.h"

namespace engine {

// Copies settings only; the copy registers itself when OnEnabled runs.
Camera::Camera(const Camera& o)
    : Component(o),
      fieldOfView(o.fieldOfView),
      nearClip(o.nearClip),
      farClip(o.farClip),
      depth(o.depth),
      clearMode(o.clearMode),
      backgroundColor(o.backgroundColor),
      viewport(o.viewport) {}

Camera::~Camera() {
  RenderWorld::Remove(this);
}
void Camera::OnEnabled() {
  RenderWorld::Add(this);
}
void Camera::OnDisabled() {
  RenderWorld::Remove(this);
}

Matrix4 Camera::ViewMatrix() const {
  // The inverse of the camera's rotation and position; scale is ignored.
  const Transform& t = transform();
  return Matrix4::TRS(t.position(), t.rotation(), Vector3::One()).InverseAffine();
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  return Matrix4::Perspective(fieldOfView, aspect > 0 ? aspect : 1.f, nearClip, farClip);
}

Rect Camera::PixelRect(int screenWidth, int screenHeight) const {
  // Edges are rounded, not sizes, so neighbouring viewports meet without a gap: on 101 pixels, two
  // halves cover 0 to 51 and 51 to 101.
  float x0 = std::round(Clamp01(viewport.x) * screenWidth),
        y0 = std::round(Clamp01(viewport.y) * screenHeight);
  float x1 = std::round(Clamp01(viewport.x + viewport.width) * screenWidth);
  float y1 = std::round(Clamp01(viewport.y + viewport.height) * screenHeight);
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  int w = Engine::Current().screenWidth(), h = Engine::Current().screenHeight();
  Rect px = PixelRect(w, h);
  Vector3 view = ViewMatrix().MultiplyPoint(world);
  Matrix4 proj = ProjectionMatrix(px.height > 0 ? px.width / px.height : 1.f);
  float cx = proj.At(0, 0) * view.x, cy = proj.At(1, 1) * view.y, cw = view.z;
  // Keeps the division finite for points in the camera's own plane. Points behind it come out
  // mirrored, so check z first.
  if (std::fabs(cw) < 1e-6f) cw = 1e-6f;
  return {px.x + (cx / cw * 0.5f + 0.5f) * px.width, px.y + (cy / cw * 0.5f + 0.5f) * px.height, view.z};
}

Camera* Camera::main() {
  Camera* best = nullptr;
  // The strict comparison lets the camera listed first win a tie.
  for (Camera* c : RenderWorld::cameras())
    if (!best || c->depth < best->depth) best = c;
  return best;
}

}  // namespace engine
