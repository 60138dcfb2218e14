#include "platform/backends/gl/RegionRedraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/BlobShadow.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderWorld.h"

#ifndef __EMSCRIPTEN__
#define EGL_NO_X11  // the EGL surface is only asked about, never made here
#include <epoxy/egl.h>
#endif

namespace engine::gl {

namespace {

ScreenBox Whole(const Rect& px) {
  return {static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(px.width),
          static_cast<int>(px.height)};
}

ScreenBox Union(const ScreenBox& a, const ScreenBox& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Whether a world box lies wholly on the outer side of one of the six planes of a view volume:
// the test the scene culls by, so a piece it finds outside was not drawn.
bool Outside(const Bounds& b, const Matrix4& m) {
  for (int i = 0; i < 3; ++i)
    for (float sign : {1.f, -1.f}) {
      float q[4];
      for (int c = 0; c < 4; ++c) q[c] = m.At(3, c) + sign * m.At(i, c);
      float x = q[0] > 0 ? b.max.x : b.min.x, y = q[1] > 0 ? b.max.y : b.min.y,
            z = q[2] > 0 ? b.max.z : b.min.z;
      if (q[0] * x + q[1] * y + q[2] * z + q[3] < 0) return true;
    }
  return false;
}

Hull Corners(const Bounds& b) {
  Hull h;
  for (int i = 0; i < 8; ++i)
    h[i] = {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
  return h;
}

// What a renderer draws: its mesh (or levels), material and place; its hull, the corners of its
// meshes' bounds. Batched ones draw in the static batches, whose revision the rest of the frame's
// key holds.
bool AddRenderer(const MeshRenderer& r, FrameKey& key, Hull& hull, Matrix4& model) {
  key.Add(r.batched);
  if (r.batched || !r.mesh || !r.material) return false;
  model = r.transform().localToWorldMatrix();
  key.Add(r.mesh.get());
  key.Add(r.mesh->revision());
  key.AddMaterial(*r.material);
  key.Add(model);
  Bounds local = r.mesh->bounds();
  for (const MeshRenderer::Lod& lod : r.lods) {
    key.Add(lod.mesh.get());
    key.Add(lod.distance);
    if (!lod.mesh) continue;
    key.Add(lod.mesh->revision());
    local.Add(lod.mesh->bounds());
  }
  hull = Corners(local);
  return !local.empty();
}

// A blob shadow darkens only inside the ellipse its quad's middle holds (its alpha is exactly 0
// from the quad's edge midpoints outwards): its hull is the octagon round that ellipse.
bool AddShadow(const BlobShadow& s, FrameKey& key, Hull& hull, Matrix4& model) {
  model = s.transform().localToWorldMatrix();
  key.Add(model);
  key.Add(s.size);
  key.Add(s.height);
  key.Add(s.opacity);
  constexpr float kPi = 3.14159265f, kOut = 1.0824f;  // 1 / cos(22.5°), and a hair more
  for (int i = 0; i < 8; ++i) {
    const float a = kPi / 8 + i * kPi / 4;
    hull[i] = {std::cos(a) * kOut * s.size.x / 2, s.height, std::sin(a) * kOut * s.size.y / 2};
  }
  return true;
}

}  // namespace

ScreenBox ProjectHull(const Hull& hull, const Matrix4& toClip, const Rect& px) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& v : hull) {
    const float p[3] = {v.x, v.y, v.z};
    float c[4];
    for (int row = 0; row < 4; ++row)
      c[row] =
          toClip.At(row, 0) * p[0] + toClip.At(row, 1) * p[1] + toClip.At(row, 2) * p[2] + toClip.At(row, 3);
    if (c[3] <= 1e-4f) return Whole(px);
    x0 = std::min(x0, c[0] / c[3]), x1 = std::max(x1, c[0] / c[3]);
    y0 = std::min(y0, c[1] / c[3]), y1 = std::max(y1, c[1] / c[3]);
  }
  // Normalised device terms to pixels, a pixel of slack for the rasteriser's edge rules.
  auto sx = [&](float ndc) { return px.x + (ndc + 1.f) * 0.5f * px.width; };
  auto sy = [&](float ndc) { return px.y + (ndc + 1.f) * 0.5f * px.height; };
  float left = std::max(px.x, std::floor(sx(x0)) - 1.f),
        right = std::min(px.x + px.width, std::ceil(sx(x1)) + 1.f);
  float bottom = std::max(px.y, std::floor(sy(y0)) - 1.f),
        top = std::min(px.y + px.height, std::ceil(sy(y1)) + 1.f);
  if (right <= left || top <= bottom) return {};
  return {static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right - left),
          static_cast<int>(top - bottom)};
}

void FrameDamage::Record() {
  frame_.bytes.Clear();
  frame_.pieces.clear();
  auto add = [&](const void* who, auto&& write) {
    Piece p{who, frame_.bytes.size(), 0, false, {}, {}, {}};
    p.drawn = write(frame_.bytes, p.hull, p.model);
    p.size = frame_.bytes.size() - p.at;
    if (p.drawn)
      for (const Vector3& v : p.hull) p.world.Add(p.model.MultiplyPoint(v));
    frame_.pieces.push_back(p);
  };
  for (const MeshRenderer* r : RenderWorld::renderers())
    add(r, [r](FrameKey& k, Hull& h, Matrix4& m) { return AddRenderer(*r, k, h, m); });
  for (const BlobShadow* s : RenderWorld::shadows())
    add(s, [s](FrameKey& k, Hull& h, Matrix4& m) { return AddShadow(*s, k, h, m); });
  std::sort(frame_.pieces.begin(), frame_.pieces.end(),
            [](const Piece& a, const Piece& b) { return std::less<const void*>()(a.who, b.who); });
}

bool FrameDamage::Same(const Frame& a, const Piece& p, const Frame& b, const Piece& q) {
  return p.size == q.size && std::memcmp(a.bytes.data() + p.at, b.bytes.data() + q.at, p.size) == 0;
}

std::optional<ScreenBox> FrameDamage::Changed(int width, int height) const {
  if (!shownValid_) return std::nullopt;
  // What changed, as it was in the frame shown and as it is in this one.
  std::vector<const Piece*> changed;
  const auto& now = frame_.pieces;
  const auto& then = shown_.pieces;
  std::size_t i = 0, j = 0;
  while (i < now.size() || j < then.size()) {
    std::less<const void*> before;
    if (j == then.size() || (i < now.size() && before(now[i].who, then[j].who))) {
      changed.push_back(&now[i++]);
    } else if (i == now.size() || before(then[j].who, now[i].who)) {
      changed.push_back(&then[j++]);
    } else {
      if (!Same(frame_, now[i], shown_, then[j])) {
        changed.push_back(&now[i]);
        changed.push_back(&then[j]);
      }
      ++i, ++j;
    }
  }
  ScreenBox box;
  if (changed.empty()) return box;
  for (const Camera* c : RenderWorld::cameras()) {
    Rect px = c->PixelRect(width, height);
    if (px.width <= 0 || px.height <= 0) continue;
    Matrix4 viewProj = c->ProjectionMatrix(px.width / px.height) * c->ViewMatrix();
    for (const Piece* p : changed)
      if (p->drawn && !Outside(p->world, viewProj))
        box = Union(box, ProjectHull(p->hull, viewProj * p->model, px));
  }
  return box;
}

void FrameDamage::MarkShown() {
  std::swap(frame_, shown_);
  shownValid_ = true;
}

bool WindowKeepsItsPicture() {
#ifdef __EMSCRIPTEN__
  return false;  // the browser clears the canvas after showing it
#else
  if (!epoxy_has_egl()) return false;
  EGLDisplay display = eglGetCurrentDisplay();
  EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
  // Only a pbuffer answers this query; a window or pixmap leaves the value as it was.
  constexpr EGLint kUnset = -12345;
  EGLint largest = kUnset;
  if (eglQuerySurface(display, surface, EGL_LARGEST_PBUFFER, &largest) && largest != kUnset) return true;
  EGLint behaviour = 0;
  return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
         behaviour == EGL_BUFFER_PRESERVED;
#endif
}

}  // namespace engine::gl
