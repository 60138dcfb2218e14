/*
 * Turns the UI tree into one list of triangles plus a list of draw batches, then draws them with
 * alpha blending. Prepare has to run before Render: it walks the UI, Visit appends each element's
 * vertices to verts_, and Emit notes which texture each run needs, so vertex order is drawing
 * order. Laid-out text is kept in a cache slot and copied from there until its content, style,
 * rectangle or the atlas generation changes. Render sends changed atlas rows and the vertices to
 * GL and replays the batches.
 */
#include "platform/backends/gl/GlUi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/backends/gl/FrameKey.h"
#include "platform/backends/gl/Shaders.h"
#include "platform/backends/gl/TextLayout.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiSystem.h"

namespace engine::gl {

namespace {

// A label's laid-out glyphs and what they were laid out for.
struct TextCache {
  std::string text;
  TextStyle style;
  Rect rect;
  // The cached uvs point into the atlas as it was at this generation and mean nothing for another
  // one.
  std::uint64_t generation = 0;
  std::vector<ui::UiVertex> verts;

  bool Matches(const std::string& t, const TextStyle& s, const Rect& r, std::uint64_t gen) const {
    return generation == gen && rect == r && s.pixelSize == style.pixelSize && s.bold == style.bold &&
           s.wrap == style.wrap && s.alignment == style.alignment && s.color == style.color && text == t;
  }
};

}  // namespace

// Needs a current GL context. vbo_ must be bound while the attribute pointers are set, because
// vao_ records that buffer for each attribute; Render then only has to bind vao_. Locations 0, 1
// and 2 have to agree with the vertex shader's inputs.
GlUi::GlUi(GlResources& resources, FontAtlas& atlas) : resources_(resources), atlas_(atlas) {
  program_ = BuildProgram(shaders::kUiVertex, shaders::kUiFragment);
  screen_ = glGetUniformLocation(program_, "uScreen");
  texture_ = glGetUniformLocation(program_, "uTexture");
  plainProgram_ = BuildProgram(shaders::kUiVertex, shaders::kUiPlainFragment);
  plainScreen_ = glGetUniformLocation(plainProgram_, "uScreen");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(ui::UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ui::UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ui::UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ui::UiVertex, color)));
  glBindVertexArray(0);

  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               atlas_.pixels().data());
  // Glyphs are drawn at their own pixel size on whole pixels: nearest sampling keeps them sharp.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The whole atlas image has just been uploaded, so rows marked until now need no second upload.
  atlas_.ClearDirty();
  verts_.reserve(8192);
}

GlUi::~GlUi() {
  glDeleteProgram(program_);
  glDeleteProgram(plainProgram_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteTextures(1, &atlasTexture_);
}

// Covers the vertices from `first` to the end of verts_, so call it right after appending them. A
// run with the same texture that starts where the last batch ends extends it: first 0, count 6,
// then 12 vertices from 6 give one batch of 18. Only the last batch is tried, since joining an
// earlier one would change the drawing order.
void GlUi::Emit(GLuint texture, std::size_t first) {
  GLsizei count = static_cast<GLsizei>(verts_.size() - first);
  if (count <= 0) return;
  if (!batches_.empty() && batches_.back().texture == texture &&
      static_cast<std::size_t>(batches_.back().first + batches_.back().count) == first) {
    batches_.back().count += count;
    return;
  }
  batches_.push_back({texture, static_cast<GLint>(first), count});
}

void GlUi::AddText(const void*, const std::string& text, const TextStyle& style, const Rect& rect,
                   std::shared_ptr<void>& cacheSlot) {
  if (!cacheSlot) cacheSlot = std::make_shared<TextCache>();
  // The cast is unchecked: a slot passed in must be empty or hold a TextCache.
  auto* cache = static_cast<TextCache*>(cacheSlot.get());
  if (!cache->Matches(text, style, rect, atlas_.generation())) {
    // A full atlas is cleared while laying out; then lay out again against the fresh one.
    for (int attempt = 0; attempt < 2; ++attempt) {
      // If the number changes during layout, some uvs already written point at glyphs that are
      // gone, so the whole label is discarded.
      std::uint64_t before = atlas_.generation();
      cache->verts.clear();
      LayoutText(atlas_, text, style, rect, cache->verts);
      if (atlas_.generation() == before) break;
    }
    cache->text = text;
    cache->style = style;
    cache->rect = rect;
    cache->generation = atlas_.generation();
  }
  std::size_t first = verts_.size();
  verts_.insert(verts_.end(), cache->verts.begin(), cache->verts.end());
  Emit(atlasTexture_, first);
}

// The texture for a sprite whose triangles start at `first`: where they draw it smaller than it
// is, a copy at the size drawn (whole pixels), sampled one texel a pixel, else the sprite itself.
GLuint GlUi::SpriteTexture(const std::shared_ptr<Sprite>& sprite, std::size_t first) {
  // The drawn size is measured from the vertices just appended, so this must run after the
  // triangles are added and before anything else is.
  const Image& image = sprite->image();
  if (!sprite->smooth || sprite->repeat || image.width <= 0 || image.height <= 0 || verts_.size() <= first)
    return resources_.TextureFor(sprite);
  Vector2 p0 = verts_[first].position, p1 = p0, t0 = verts_[first].uv, t1 = t0;
  auto grow = [](Vector2& lo, Vector2& hi, Vector2 v) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  };
  for (std::size_t i = first + 1; i < verts_.size(); ++i)
    grow(p0, p1, verts_[i].position), grow(t0, t1, verts_[i].uv);
  // The size of the whole sprite on screen: its uv runs 0..1 across it (a fill draws a part).
  if (t1.x - t0.x < 1e-3f || t1.y - t0.y < 1e-3f || p1.x - p0.x < 1.f || p1.y - p0.y < 1.f)
    return resources_.TextureFor(sprite);
  // Dividing by the uv span recovers the full size from a partial fill: 50 pixels drawn with uv 0
  // to 0.5 means a sprite 100 pixels wide.
  const int w = static_cast<int>(std::lround((p1.x - p0.x) / (t1.x - t0.x))),
            h = static_cast<int>(std::lround((p1.y - p0.y) / (t1.y - t0.y)));
  // Only where it is made smaller both ways: a sprite stretched along one axis keeps its filter.
  if (w > image.width || h > image.height || (w == image.width && h == image.height))
    return resources_.TextureFor(sprite);
  GLuint scaled = resources_.ScaledTextureFor(sprite, std::max(w, 1), std::max(h, 1));
  // Zero means there is no scaled copy, and the full-size texture is used.
  return scaled ? scaled : resources_.TextureFor(sprite);
}

// The image goes in before the text, so a label lies on top of its own object's background. Either
// is left out entirely at zero alpha.
void GlUi::Visit(SceneObject& o, const Rect& rect, float scale) {
  if (auto* image = o.GetComponent<ui::Image>(); image && image->color.a > 0) {
    Color tint = Color::White();
    if (auto* b = o.GetComponent<ui::Button>()) tint = b->currentTint();
    std::size_t first = verts_.size();
    ui::AppendImageTriangles(*image, rect, tint, verts_);
    GLuint texture = kPlain;
    if (image->sprite) {
      texture = SpriteTexture(image->sprite, first);
      // The vertices and batches identify a texture but not its pixels, so the sprite is added to
      // the key separately.
      key_->AddTexture(image->sprite.get());
    } else {
      Vector2 white = atlas_.whiteUv();
      for (std::size_t i = first; i < verts_.size(); ++i) verts_[i].uv = white;
    }
    Emit(texture, first);
  }
  if (auto* text = o.GetComponent<ui::Text>(); text && !text->text.empty() && text->color.a > 0) {
    TextStyle style;
    // Font size 18 at scale 1.5 gives 27 pixels; tiny results are raised to 1.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(text->fontSize * scale)));
    style.bold = text->bold;
    style.wrap = text->wrap;
    style.alignment = text->alignment;
    style.color = text->color;
    AddText(text, text->text, style, rect, text->renderCache);
  }
}

// Must run after all text is laid out and before drawing. Full-width rows are sent, so the source
// offset is the first row times kSize texels of four bytes.
void GlUi::UploadAtlas() {
  if (!atlas_.dirty()) return;
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  int first = atlas_.dirtyFirstRow(), rows = atlas_.dirtyRowCount();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, FontAtlas::kSize, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                  &atlas_.pixels()[static_cast<std::size_t>(first) * FontAtlas::kSize * 4]);
  atlas_.ClearDirty();
}

void GlUi::Prepare(int screenHeight, const std::string* overlay, FrameKey& key) {
  verts_.clear();
  batches_.clear();
  // Visit reads this pointer, so it is valid only until the walk is over.
  key_ = &key;
  resources_.StartFrame();
  ui::UiSystem::Walk([this](SceneObject& o, const Rect& r, float scale) { Visit(o, r, scale); });
  if (overlay) {
    // A height of 1080 gives 24 pixels and 720 gives 16; at 480 the rounded 11 is raised to 12.
    float px = std::max(12.f, std::round(screenHeight / 45.f));
    std::size_t first = verts_.size();
    ui::Image backdrop(Color(0, 0, 0, 0.6f));
    ui::AppendImageTriangles(backdrop, {0, screenHeight - px * 1.6f, px * 30, px * 1.6f}, Color::White(),
                             verts_);
    for (std::size_t i = first; i < verts_.size(); ++i) verts_[i].uv = atlas_.whiteUv();
    Emit(kPlain, first);
    TextStyle style;
    style.pixelSize = static_cast<int>(px);
    style.alignment = ui::TextAlign::MiddleLeft;
    style.color = Color(1, 1, 0.4f);
    AddText(nullptr, *overlay, style, {px * 0.4f, screenHeight - px * 1.6f, px * 30, px * 1.6f},
            overlayCache_);
  }
  key_ = nullptr;
  // After the atlas is cleared, equal uvs can show different glyphs, so vertex bytes alone would
  // not reveal the change.
  key.Add(atlas_.generation());
  key.AddBytes(verts_.data(), verts_.size() * sizeof(ui::UiVertex));
  key.AddBytes(batches_.data(), batches_.size() * sizeof(Batch));
}

void GlUi::Render(int screenWidth, int screenHeight, RenderStats& stats) {
  // Leaves before touching GL state; changed atlas rows stay marked for a later call.
  if (verts_.empty()) return;

  UploadAtlas();
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  std::size_t bytes = verts_.size() * sizeof(ui::UiVertex);
  if (bytes > vboCapacity_) {
    // Doubling leaves room to grow: 10000 bytes needed reserves 20000, and later frames up to that
    // size keep the capacity.
    vboCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts_.data());

  glViewport(0, 0, screenWidth, screenHeight);
  // Overlap is decided by batch order alone, so depth testing is off.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(plainProgram_);
  glUniform2f(plainScreen_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  glUseProgram(program_);
  glUniform2f(screen_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  glUniform1i(texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // Matches program_, bound just above; the program is switched only when a batch is of the other
  // kind.
  bool plain = false;
  for (const Batch& b : batches_) {
    if ((b.texture == kPlain) != plain) {
      plain = !plain;
      glUseProgram(plain ? plainProgram_ : program_);
    }
    if (!plain) glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, b.first, b.count);
    ++stats.drawCalls;
    ++stats.uiDrawCalls;
    stats.triangles += b.count / 3;
  }
  glBindVertexArray(0);
  // These are fixed values, not the state found on entry: blending off, depth test and culling on.
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

}  // namespace engine::gl
