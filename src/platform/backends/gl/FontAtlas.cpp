/*
 * Rasterises glyphs on demand and packs them on shelves, rows filled from left to right, in one
 * CPU-side image. Load must succeed before metrics or glyphs are asked for. GetGlyph looks in the
 * cache first and otherwise measures the glyph, has Rasterise place and draw it, and stores the
 * result. Reset empties cache and image together and raises the generation, while the dirty rows
 * tell a reader of the pixels what has changed.
 */
#include "platform/backends/gl/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine::gl {

// stb_truetype keeps a pointer into `data` rather than a copy, so the bytes must stay alive and
// unmoved as long as `info` is used.
struct FontAtlas::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

// Defined here because destroying the unique_ptr members needs the complete Face.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath, std::string& error) {
  const std::string* paths[2] = {&regularPath, &boldPath};
  for (int i = 0; i < 2; ++i) {
    auto face = std::make_unique<Face>();
    std::ifstream in(*paths[i], std::ios::binary);
    face->data.assign(std::istreambuf_iterator<char>(in), {});
    // The empty check comes first, since stb_truetype reads the header without knowing the
    // buffer's length.
    if (face->data.empty() ||
        !stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
      if (i == 1 && faces_[0]) {  // no bold face: draw bold text with the regular one
        faces_[1] = nullptr;
        continue;
      }
      error = "cannot read the font " + *paths[i];
      return false;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    faces_[i] = std::move(face);
  }
  // Glyphs cached from previously loaded faces would no longer match.
  Reset();
  return true;
}

void FontAtlas::Reset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  // The white block in the top-left corner.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) std::fill_n(&pixels_[(static_cast<std::size_t>(y) * kSize + x) * 4], 4, 255);
  glyphs_.clear();
  // Packing starts at x = 6, two pixels clear of the white block, and the first shelf counts as at
  // least 6 high so that the next one starts below the block.
  shelfX_ = 6;
  shelfY_ = 0;
  shelfH_ = 6;
  ++generation_;
  MarkDirty(0, kSize);
}

void FontAtlas::MarkDirty(int y, int h) {
  dirtyMinRow_ = std::min(dirtyMinRow_, y);
  dirtyMaxRow_ = std::max(dirtyMaxRow_, std::min(kSize - 1, y + h - 1));
}

// Finds room for a bitmap, leaving a pixel free to its right and below so that filtering doesn't
// pick up a neighbour. After a reset, seven 128 x 128 bitmaps fit at x = 6, 135, ... 780; the
// eighth would end past 1024 and goes to (0, 129). On failure `x` and `y` are left unset.
bool FontAtlas::Reserve(int w, int h, int& x, int& y) {
  if (w + 2 > kSize || h + 2 > kSize) return false;
  if (shelfX_ + w + 1 > kSize) {
    shelfY_ += shelfH_ + 1;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h + 1 > kSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

FontMetrics FontAtlas::Metrics(int pixelSize, bool bold) const {
  const Face& f = *faces_[bold && faces_[1] ? 1 : 0];
  float s = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(pixelSize));
  // Descent is negative, so subtracting it adds to the line height. With ascent 1500, descent -500
  // and gap 200 at 20 pixels, the scale is 0.01 and the results are 15, -5 and 22.
  return {f.ascent * s, f.descent * s, (f.ascent - f.descent + f.lineGap) * s};
}

float FontAtlas::Kerning(char32_t a, char32_t b, int pixelSize, bool bold) const {
  const Face& f = *faces_[bold && faces_[1] ? 1 : 0];
  float s = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(pixelSize));
  return stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(a), static_cast<int>(b)) * s;
}

// The reference holds until a reset clears the cache, which a later call can cause when it needs
// room for a new glyph.
const Glyph& FontAtlas::GetGlyph(char32_t codepoint, int pixelSize, bool bold) {
  bool useBold = bold && faces_[1];
  // Bold is bit 0, the size starts at bit 1 and the codepoint at bit 24, so sizes must stay below
  // 2^23 to keep keys distinct.
  std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 24) |
                      (static_cast<std::uint64_t>(pixelSize) << 1) | (useBold ? 1u : 0u);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  const Face& f = *faces_[useBold ? 1 : 0];
  float s = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(pixelSize));
  int advance = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(codepoint), &advance, &lsb);
  int x0, y0, x1, y1;
  stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(codepoint), s, s, &x0, &y0, &x1, &y1);
  Glyph g;
  g.advance = advance * s;
  g.x0 = x0;
  g.y0 = y0;
  g.width = x1 - x0;
  g.height = y1 - y0;
  // A space has no bitmap but is still cached for its advance.
  if (g.width > 0 && g.height > 0) Rasterise(f, codepoint, s, g);
  // Stored after rasterising, because a reset in there would wipe an entry added earlier.
  return glyphs_.emplace(key, g).first->second;
}

void FontAtlas::Rasterise(const Face& f, char32_t codepoint, float scale, Glyph& g) {
  // A glyph taller or wider than kMaxRasterPixels (a very large window asks for very large text)
  // is rasterised at a smaller scale and drawn stretched to its full size, so every glyph fits.
  float fit =
      std::min(1.f, static_cast<float>(kMaxRasterPixels) / static_cast<float>(std::max(g.width, g.height)));
  // A glyph 256 pixels tall gets fit 0.5 and a bitmap about 128 tall, while g.height stays 256 for
  // drawing.
  float s = scale * fit;
  int x0, y0, x1, y1;
  stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(codepoint), s, s, &x0, &y0, &x1, &y1);
  // Rounding the box outwards can exceed the limit by a pixel, and a thin shape can shrink to
  // nothing; the clamp covers both.
  int w = std::clamp(x1 - x0, 1, kMaxRasterPixels), h = std::clamp(y1 - y0, 1, kMaxRasterPixels);
  int ax = 0, ay = 0;
  if (!Reserve(w, h, ax, ay)) {
    Reset();  // a full atlas starts again; an empty one always has room for kMaxRasterPixels
    if (!Reserve(w, h, ax, ay)) return;
  }
  std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * h);
  stbtt_MakeCodepointBitmap(&f.info, bitmap.data(), w, h, w, s, s, static_cast<int>(codepoint));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &pixels_[(static_cast<std::size_t>(ay + y) * kSize + ax + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = bitmap[static_cast<std::size_t>(y) * w + x];
    }
  MarkDirty(ay, h);
  g.u0 = static_cast<float>(ax) / kSize;
  g.v0 = static_cast<float>(ay) / kSize;
  g.u1 = static_cast<float>(ax + w) / kSize;
  g.v1 = static_cast<float>(ay + h) / kSize;
}

}  // namespace engine::gl
