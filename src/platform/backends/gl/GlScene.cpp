#include "platform/backends/gl/GlScene.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/gl/FrameKey.h"
#include "platform/backends/gl/Shaders.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/BlobShadow.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"

namespace engine::gl {

namespace {

// The six planes of a view volume, each (a, b, c, d) with inside where ax + by + cz + d >= 0.
struct Frustum {
  float p[6][4];
  explicit Frustum(const Matrix4& m) {
    for (int i = 0; i < 3; ++i)
      for (int s = 0; s < 2; ++s) {
        float* q = p[i * 2 + s];
        float sign = s ? -1.f : 1.f;
        // GL keeps a point when -w <= x <= w, and likewise for y and z. Row 3 of the matrix gives
        // w and row i gives the axis, so their sum is the plane w + x >= 0 and their difference w
        // - x >= 0.
        for (int c = 0; c < 4; ++c) q[c] = m.At(3, c) + sign * m.At(i, c);
      }
  }
  bool Sees(const Bounds& b) const {
    for (const auto& q : p) {
      // Takes the corner of the box that lies farthest along the plane's normal; if even that one
      // is outside, the whole box is. A box just outside an edge of the volume may still pass,
      // which costs a draw but loses nothing.
      float x = q[0] > 0 ? b.max.x : b.min.x, y = q[1] > 0 ? b.max.y : b.min.y,
            z = q[2] > 0 ? b.max.z : b.min.z;
      if (q[0] * x + q[1] * y + q[2] * z + q[3] < 0) return false;
    }
    return true;
  }
};

// The mesh of the renderer's level of detail for a camera at `eye`: by the nearest point of the
// full mesh's bounds, so every level of one renderer is culled and ordered alike.
const std::shared_ptr<Mesh>& LevelFor(const MeshRenderer& r, const Bounds& b, Vector3 eye) {
  Vector3 nearest{std::clamp(eye.x, b.min.x, b.max.x), std::clamp(eye.y, b.min.y, b.max.y),
                  std::clamp(eye.z, b.min.z, b.max.z)};
  const float d = Vector3::Distance(nearest, eye);
  const std::shared_ptr<Mesh>* pick = &r.mesh;
  for (const MeshRenderer::Lod& lod : r.lods)
    if (d > lod.distance && lod.mesh && !lod.mesh->data().indices.empty()) pick = &lod.mesh;
  return *pick;
}

Vector3 Rgb(Color c, float k = 1.f) {
  return {c.r * k, c.g * k, c.b * k};
}

void SetVec3(GLint loc, Vector3 v) {
  glUniform3f(loc, v.x, v.y, v.z);
}

}  // namespace

GlScene::GlScene(GlResources& resources, FragmentCounter& counter)
    : resources_(resources), counter_(counter) {
  for (int t = 0; t < 2; ++t) {
    LitProgram& p = lit_[t];
    p.id = BuildProgram(shaders::kLitVertex, shaders::kLitFragment, t ? "#define TEXTURED 1\n" : "");
    auto u = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = u("uModel");
    p.viewProj = u("uViewProj");
    p.cameraPos = u("uCameraPos");
    p.color = u("uColor");
    p.emissive = u("uEmissive");
    p.unlit = u("uUnlit");
    p.uvScale = u("uUvScale");
    p.lightDir = u("uLightDir");
    p.lightColor = u("uLightColor");
    p.ambient = u("uAmbient");
    p.fog = u("uFog");
    p.fogColor = u("uFogColor");
    p.texture = u("uTexture");
  }
  skyProgram_ = BuildProgram(shaders::kSkyVertex, shaders::kSkyFragment);
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                        reinterpret_cast<void*>(2 * sizeof(float)));

  shadowProgram_ = BuildProgram(shaders::kShadowVertex, shaders::kShadowFragment);
  shadowViewProj_ = glGetUniformLocation(shadowProgram_, "uViewProj");
  glGenVertexArrays(1, &shadowVao_);
  glGenBuffers(1, &shadowVbo_);
  glBindVertexArray(shadowVao_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

GlScene::~GlScene() {
  for (auto& p : lit_) glDeleteProgram(p.id);
  glDeleteProgram(skyProgram_);
  glDeleteProgram(shadowProgram_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &skyVbo_);
  glDeleteVertexArrays(1, &shadowVao_);
  glDeleteBuffers(1, &shadowVbo_);
}

void GlScene::TakeLight() {
  static const Light defaults;
  const Light* light = Light::current();
  const Light& l = light ? *light : defaults;
  // The negated forward points back towards the light. Without a light a fixed direction from
  // above is used, with the colours of a default-built Light.
  lightDir_ = light ? -light->transform().forward() : Vector3(-0.3f, 0.85f, -0.4f).Normalized();
  lightColor_ = Rgb(l.color, l.intensity);
  ambient_ = Rgb(l.ambient);
  fogColor_ = Rgb(l.fogColor);
  // The end is kept 0.01 past the start so that the fog range has a width: 50 and 50 become 50 and
  // 50.01. With fog off the range begins far out, at 1e9.
  fog_ = l.fog ? Vector2{l.fogStart, std::max(l.fogEnd, l.fogStart + 0.01f)} : Vector2{1e9f, 2e9f};
  skyTop_3 = Rgb(l.skyTop);
  skyHorizon_3 = Rgb(l.skyHorizon);
}

void GlScene::Prepare(int screenWidth, int screenHeight, FrameKey& key, FrameKey* pieces) {
  TakeLight();
  for (Vector3 v : {lightDir_, lightColor_, ambient_, fogColor_, skyTop_3, skyHorizon_3}) key.Add(v);
  key.Add(fog_);
  cameras_ = RenderWorld::cameras();
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (views_.size() < cameras_.size()) views_.resize(cameras_.size());
  viewCount_ = 0;
  for (Camera* c : cameras_) {
    View& v = views_[viewCount_];
    v.camera = c;
    v.px = c->PixelRect(screenWidth, screenHeight);
    if (v.px.width <= 0 || v.px.height <= 0) continue;
    v.aspect = v.px.width / v.px.height;
    v.viewProj = c->ProjectionMatrix(v.aspect) * c->ViewMatrix();
    v.eye = c->transform().position();
    CollectItems(v);
    AddToKey(v, key, pieces ? *pieces : key);
    ++viewCount_;
  }
  BuildShadows();
  (pieces ? *pieces : key).AddBytes(shadowVerts_.data(), shadowVerts_.size() * sizeof(float));
}

void GlScene::AddToKey(const View& v, FrameKey& key, FrameKey& pieces) const {
  key.Add(v.px);
  key.Add(v.viewProj);
  key.Add(v.eye);
  key.Add(v.camera->clearMode);
  key.Add(v.camera->backgroundColor);
  for (const auto* items : {&v.opaque, &v.transparent}) {
    pieces.Add(items->size());
    for (const Item& it : *items) {
      pieces.Add(it.mesh);
      pieces.Add(it.mesh->revision);
      pieces.AddMaterial(*it.material);
      pieces.Add(*it.model);
    }
  }
}

namespace {

// Whether a view's pixels take in the whole target.
bool CoversTarget(const Rect& px, int width, int height) {
  return px.x <= 0 && px.y <= 0 && px.x + px.width >= static_cast<float>(width) &&
         px.y + px.height >= static_cast<float>(height);
}

}  // namespace

void GlScene::Render(int screenWidth, int screenHeight, RenderStats& stats) {
  glViewport(0, 0, screenWidth, screenHeight);
  glDisable(GL_SCISSOR_TEST);
  if (clip_) Scissor({0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  // Inside a clip a clear is a shaded pass on a software driver, not a fast whole-tile clear:
  // it is left out where the first view covers the window and sets every pixel itself.
  if (!clip_ || !FirstViewFills(screenWidth, screenHeight))
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (std::size_t i = 0; i < viewCount_; ++i) DrawView(views_[i], screenWidth, screenHeight, stats);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, screenWidth, screenHeight);
}

// Whether the first view covers the window and clears its colour or draws the sky: it then sets
// every pixel's colour and depth whatever was there.
bool GlScene::FirstViewFills(int screenWidth, int screenHeight) const {
  return viewCount_ > 0 && CoversTarget(views_[0].px, screenWidth, screenHeight) &&
         views_[0].camera->clearMode != Camera::ClearMode::DepthOnly;
}

// Draws only inside `px`, and inside the clip when there is one.
void GlScene::Scissor(const Rect& px) const {
  int x0 = static_cast<int>(px.x), y0 = static_cast<int>(px.y);
  int x1 = x0 + static_cast<int>(px.width), y1 = y0 + static_cast<int>(px.height);
  if (clip_) {
    x0 = std::max(x0, clip_->x), y0 = std::max(y0, clip_->y);
    x1 = std::min(x1, clip_->x + clip_->width), y1 = std::min(y1, clip_->y + clip_->height);
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GlScene::DrawView(View& v, int screenWidth, int screenHeight, RenderStats& stats) {
  const Camera& camera = *v.camera;
  const Rect& px = v.px;
  // A sky view over the whole target is cleared to the horizon's colour, which is the sky's
  // colour wherever it looks level or down, so only the bands that reach above the horizon are
  // drawn. (A clear of part of the target is a full draw of it on some drivers: a partial view
  // draws every band instead.)
  const bool sky = camera.clearMode == Camera::ClearMode::Sky;
  const bool wholeTarget = CoversTarget(px, screenWidth, screenHeight);
  glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
             static_cast<GLsizei>(px.height));
  Scissor(px);
  glDepthMask(GL_TRUE);
  GLbitfield clear = GL_DEPTH_BUFFER_BIT;
  if (camera.clearMode == Camera::ClearMode::SolidColor) {
    Color c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1);
    clear |= GL_COLOR_BUFFER_BIT;
  } else if (sky && wholeTarget) {
    glClearColor(skyHorizon_3.x, skyHorizon_3.y, skyHorizon_3.z, 1);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  glClear(clear);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  DrawOpaque(v, stats);
  DrawShadows(v.viewProj, stats);
  if (sky) DrawSky(camera, v.aspect, wholeTarget, stats);
  if (!v.transparent.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(v.transparent.begin(), v.transparent.end(), v.viewProj, v.eye, stats, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
}

void GlScene::CollectItems(View& v) {
  v.opaque.clear();
  v.transparent.clear();
  Frustum frustum(v.viewProj);
  const Vector3 eye = v.eye;
  auto add = [&](const std::shared_ptr<Mesh>& mesh, const Material* material, const Matrix4* model,
                 const Bounds& b) {
    Vector3 nearest{std::clamp(eye.x, b.min.x, b.max.x), std::clamp(eye.y, b.min.y, b.max.y),
                    std::clamp(eye.z, b.min.z, b.max.z)};
    float closest = Vector3::Distance(nearest, eye);
    if (!frustum.Sees(b)) return;
    // Opaque: nearest point first, so nearer surfaces hide farther ones before they are
    // shaded; transparent: centres back to front, so blending layers correctly.
    if (material->transparent)
      v.transparent.push_back(
          {&resources_.MeshFor(mesh), material, model, Vector3::Distance(b.center(), eye)});
    else
      v.opaque.push_back({&resources_.MeshFor(mesh), material, model, closest});
  };
  for (const StaticBatch& batch : RenderWorld::staticBatches())
    add(batch.mesh, batch.material.get(), &identity_, batch.bounds);
  for (MeshRenderer* r : RenderWorld::renderers()) {
    if (r->batched || !r->mesh || !r->material || r->mesh->data().indices.empty()) continue;
    const Matrix4& model = r->transform().localToWorldMatrix();
    const Bounds bounds = r->mesh->bounds().Transformed(model);
    add(r->lods.empty() ? r->mesh : LevelFor(*r, bounds, eye), r->material.get(), &model, bounds);
  }
  // On a software renderer nearly all of a frame's cost is per pixel, so drawing front to back
  // (and what lies under the rest, the ground, last) saves far more than fewer program changes.
  // Plain surfaces go before textured ones at any distance: road markings lie in the road's
  // plane, and the first drawn of two equal depths is the one seen.
  // Stable, so two surfaces at one depth keep their order from frame to frame (a frame redrawn
  // only where it changed must draw the rest as the frame shown did).
  std::stable_sort(v.opaque.begin(), v.opaque.end(), [](const Item& a, const Item& b) {
    if (a.material->drawOrder != b.material->drawOrder) return a.material->drawOrder < b.material->drawOrder;
    bool ta = a.material->texture != nullptr, tb = b.material->texture != nullptr;
    if (ta != tb) return tb;
    return a.distance < b.distance;
  });
  std::stable_sort(v.transparent.begin(), v.transparent.end(),
                   [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

// Uniform values belong to a program, so the view, light and fog are set again at every switch.
void GlScene::UseLit(bool textured, const Matrix4& viewProj, Vector3 cameraPos) {
  const LitProgram& p = lit_[textured ? 1 : 0];
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
  SetVec3(p.cameraPos, cameraPos);
  SetVec3(p.lightDir, lightDir_);
  SetVec3(p.lightColor, lightColor_);
  SetVec3(p.ambient, ambient_);
  SetVec3(p.fogColor, fogColor_);
  glUniform2f(p.fog, fog_.x, fog_.y);
  if (textured) glUniform1i(p.texture, 0);
}

// Nearest first, so nearer surfaces hide farther ones before they are shaded. With the pre-pass
// the depth is laid first and the colour pass keeps only the nearest fragment of each pixel; it
// runs the list backwards, so of two surfaces at the same depth (markings on the road) the one
// that the single pass shows, the first, is drawn last and stays on top.
void GlScene::DrawOpaque(const View& v, RenderStats& stats) {
  if (!prePass_) {
    DrawItems(v.opaque.begin(), v.opaque.end(), v.viewProj, v.eye, stats, false);
    return;
  }
  // The same lit programs run in both passes, so the depths agree exactly and GL_EQUAL can match
  // them. Both passes add to the statistics: ten items count as twenty draws.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  DrawItems(v.opaque.begin(), v.opaque.end(), v.viewProj, v.eye, stats, false);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_EQUAL);
  glDepthMask(GL_FALSE);
  DrawItems(v.opaque.rbegin(), v.opaque.rend(), v.viewProj, v.eye, stats, false);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

DrawCategory GlScene::CategoryOf(const Item& it, bool transparent) const {
  if (transparent) return DrawCategory::Transparent;
  if (it.material->drawOrder > 0) return DrawCategory::Ground;
  // Compares the address, not the values: an object with its own matrix standing unrotated at the
  // origin still counts as moving.
  return it.model == &identity_ ? DrawCategory::Static : DrawCategory::Moving;
}

// Remembers the last program, material and model and skips setting what hasn't changed: three
// plain items in a row with one material set it once. The memory lasts for one call, so the next
// one picks up an edited material.
template <class It>
void GlScene::DrawItems(It first, It last, const Matrix4& viewProj, Vector3 cameraPos, RenderStats& stats,
                        bool transparent) {
  int program = -1;
  const Material* material = nullptr;
  const Matrix4* model = nullptr;
  bool culling = true;
  glEnable(GL_CULL_FACE);
  for (It i = first; i != last; ++i) {
    const Item& it = *i;
    counter_.Begin(CategoryOf(it, transparent));
    bool textured = it.material->texture != nullptr;
    if (program != static_cast<int>(textured)) {
      UseLit(textured, viewProj, cameraPos);
      program = textured;
      // The other program has its own uniforms, so material and matrix must be sent again even if
      // they're the same; culling is context state and carries over.
      material = nullptr;
      model = nullptr;
    }
    const LitProgram& p = lit_[program];
    if (it.material != material) {
      const Material& m = *it.material;
      glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
      SetVec3(p.emissive, Rgb(m.emissive));
      glUniform1f(p.unlit, m.unlit ? 1.f : 0.f);
      glUniform2f(p.uvScale, m.textureScale.x, m.textureScale.y);
      if (textured) glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(m.texture));
      // True just when the state is wrong: a double-sided material while culling is on, or a
      // single-sided one while it's off.
      if (m.doubleSided == culling) {
        culling = !m.doubleSided;
        culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
      }
      material = it.material;
    }
    if (it.model != model) {
      glUniformMatrix4fv(p.model, 1, GL_FALSE, it.model->m);
      model = it.model;
    }
    glBindVertexArray(it.mesh->vao);
    glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += it.mesh->indexCount / 3;
  }
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

void GlScene::BuildShadows() {
  shadowVerts_.clear();
  for (BlobShadow* s : RenderWorld::shadows()) {
    const Matrix4& m = s->transform().localToWorldMatrix();
    // size.x runs along the local x axis and size.y along z, so a size of 2 by 4 reaches 1 and 2
    // from the centre. Each shadow becomes two triangles: six vertices, or 36 floats.
    float hw = s->size.x / 2, hl = s->size.y / 2;
    Vector3 corners[4] = {m.MultiplyPoint({-hw, s->height, -hl}), m.MultiplyPoint({hw, s->height, -hl}),
                          m.MultiplyPoint({hw, s->height, hl}), m.MultiplyPoint({-hw, s->height, hl})};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k : {0, 1, 2, 0, 2, 3})
      shadowVerts_.insert(shadowVerts_.end(),
                          {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1], s->opacity});
  }
}

void GlScene::DrawShadows(const Matrix4& viewProj, RenderStats& stats) {
  if (shadowVerts_.empty()) return;
  counter_.Begin(DrawCategory::Transparent);
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, viewProj.m);
  glBindVertexArray(shadowVao_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowVerts_.size() * sizeof(float)),
               shadowVerts_.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative offsets pull the quads towards the viewer in depth, so they win against a surface in
  // the same plane under GL_LESS.
  glPolygonOffset(-1.f, -2.f);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(shadowVerts_.size() / 6));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  ++stats.drawCalls;
}

void GlScene::DrawSky(const Camera& camera, float aspect, bool clearedToHorizon, RenderStats& stats) {
  // Drawn after the opaque scene at the far plane, so only uncovered pixels are shaded. Each band
  // edge takes the colour of the view ray through the middle of the screen at that height; the
  // gradient is steep near the horizon, so bands are thin enough to hide the steps. A band whose
  // four corners look level or down is the horizon's colour all over (a ray's height is linear
  // across the band), which the clear has already put there: it is left out. On a software
  // renderer even a hidden band costs a depth test per block, and a race's camera looks down on
  // the road, so that is about half the screen.
  constexpr int kBands = 24;
  const Transform& t = camera.transform();
  float ty = std::tan(camera.fieldOfView * kDeg2Rad / 2), tx = ty * aspect;
  Vector3 f = t.forward(), r = t.right(), u = t.up();
  auto colourAt = [&](float ndcX, float ndcY) {
    Vector3 d = (f + r * (ndcX * tx) + u * (ndcY * ty)).Normalized();
    float k = Clamp01(d.y * 1.6f);
    return skyHorizon_3 + (skyTop_3 - skyHorizon_3) * k;
  };
  skyVerts_.clear();
  for (int b = 0; b < kBands; ++b) {
    float y0 = -1.f + 2.f * b / kBands, y1 = -1.f + 2.f * (b + 1) / kBands;
    Vector3 c[4] = {colourAt(-1, y0), colourAt(1, y0), colourAt(1, y1), colourAt(-1, y1)};
    if (clearedToHorizon &&
        std::all_of(std::begin(c), std::end(c), [&](Vector3 k) { return k == skyHorizon_3; }))
      continue;
    const float xy[4][2] = {{-1, y0}, {1, y0}, {1, y1}, {-1, y1}};
    for (int k : {0, 1, 2, 0, 2, 3})
      skyVerts_.insert(skyVerts_.end(), {xy[k][0], xy[k][1], c[k].x, c[k].y, c[k].z});
  }
  if (skyVerts_.empty()) return;
  counter_.Begin(DrawCategory::Sky);
  glUseProgram(skyProgram_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyVerts_.size() * sizeof(float)), skyVerts_.data(),
               GL_STREAM_DRAW);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(skyVerts_.size() / 5));
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  ++stats.drawCalls;
}

}  // namespace engine::gl
