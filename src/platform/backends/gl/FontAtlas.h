#pragma once
// Glyphs of DejaVu Sans rasterised with stb_truetype at the exact pixel size asked for, packed
// into one RGBA atlas (white with coverage in alpha). The atlas also holds a white block, so plain
// UI rectangles and text share one texture and one draw. When the atlas fills up it is cleared
// and `generation()` changes: cached text meshes must be rebuilt then.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine::gl {

struct Glyph {
  float advance = 0;                     // pixels
  int x0 = 0, y0 = 0;                    // bitmap offset from the pen, y down from the baseline
  int width = 0, height = 0;             // bitmap size
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas UVs; v0 is the bitmap's top row
};

struct FontMetrics {
  float ascent = 0, descent = 0, lineHeight = 0;  // pixels; descent is negative
};

class FontAtlas {
 public:
  static constexpr int kSize = 1024;
  // The largest bitmap one glyph takes in the atlas; larger glyphs are drawn stretched.
  static constexpr int kMaxRasterPixels = kSize / 8;

  // Loads the regular and bold faces; false (and a message) when a file cannot be read.
  bool Load(const std::string& regularPath, const std::string& boldPath, std::string& error);
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  FontMetrics Metrics(int pixelSize, bool bold) const;
  // The glyph of `codepoint` at `pixelSize`, rasterised on first use.
  const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool bold);
  float Kerning(char32_t a, char32_t b, int pixelSize, bool bold) const;
  // UV of the middle of the white block.
  Vector2 whiteUv() const { return {2.f / kSize, 2.f / kSize}; }

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // kSize² RGBA, rows from the top
  std::uint64_t generation() const { return generation_; }
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }
  // Rows changed since the last call to ClearDirty (first, count).
  bool dirty() const { return dirtyMaxRow_ >= dirtyMinRow_; }
  int dirtyFirstRow() const { return dirtyMinRow_; }
  int dirtyRowCount() const { return dirtyMaxRow_ - dirtyMinRow_ + 1; }
  void ClearDirty() { dirtyMinRow_ = kSize, dirtyMaxRow_ = -1; }

 private:
  struct Face;
  void Reset();
  bool Reserve(int w, int h, int& x, int& y);
  void MarkDirty(int y, int h);
  void Rasterise(const Face& f, char32_t codepoint, float scale, Glyph& g);

  std::unique_ptr<Face> faces_[2];
  std::vector<std::uint8_t> pixels_ =
      std::vector<std::uint8_t>(static_cast<std::size_t>(kSize) * kSize * 4, 0);
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  std::uint64_t generation_ = 1;
  int dirtyMinRow_ = 0, dirtyMaxRow_ = kSize - 1;
};

}  // namespace engine::gl
