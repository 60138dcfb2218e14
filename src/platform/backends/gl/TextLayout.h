#pragma once
// Lays a UI label out into glyph quads inside its rectangle: lines broken at "\n" (and at spaces
// when wrapping), aligned horizontally per line and vertically as a block, every glyph on whole
// pixels so text stays sharp.

#include <string>
#include <vector>

#include "platform/backends/gl/FontAtlas.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiGeometry.h"

namespace engine::gl {

struct TextStyle {
  int pixelSize = 32;
  bool bold = false;
  bool wrap = false;
  ui::TextAlign alignment = ui::TextAlign::MiddleCenter;
  Color color = Color::White();
};

// Appends two triangles per visible glyph to `out`.
void LayoutText(FontAtlas& atlas, const std::string& utf8, const TextStyle& style, const Rect& rect,
                std::vector<ui::UiVertex>& out);
// The width in pixels of one line of text.
float MeasureLine(FontAtlas& atlas, const std::u32string& line, int pixelSize, bool bold);
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine::gl
