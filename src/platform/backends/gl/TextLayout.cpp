/*
 * Turns a UTF-8 label into textured triangles for the UI. LayoutText decodes the bytes to code
 * points, breaks them into lines, then walks each line with a pen, asking the font atlas for
 * glyphs, advances and kerning. MeasureLine sums the same advances and kerning, so wrapping and
 * alignment agree with where the pen goes. The y axis points up, so lines run down the block by
 * lowering the baseline.
 */
#include "platform/backends/gl/TextLayout.h"

#include <cmath>

namespace engine::gl {

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A stray continuation byte, an invalid lead or a sequence cut off by the end gives one '?',
    // and a single byte is skipped so decoding can pick up again at the next.
    if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: for C3 A9 extra is 1, C3 & 1F is 3, and (3 <<
    // 6) | 29 gives E9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : U'?');
    i += ok ? extra + 1 : 1;
  }
  return out;
}

float MeasureLine(FontAtlas& atlas, const std::u32string& line, int pixelSize, bool bold) {
  float w = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    w += atlas.GetGlyph(line[i], pixelSize, bold).advance;
    if (i + 1 < line.size()) w += atlas.Kerning(line[i], line[i + 1], pixelSize, bold);
  }
  return w;
}

namespace {

// Splits at "\n", and at spaces where a line would pass `maxWidth` (when wrapping).
std::vector<std::u32string> BreakLines(FontAtlas& atlas, const std::u32string& text, const TextStyle& st,
                                       float maxWidth) {
  std::vector<std::u32string> lines(1);
  for (char32_t c : text) {
    if (c == U'\n')
      lines.emplace_back();
    else if (c != U'\r')
      lines.back().push_back(c);
  }
  if (!st.wrap) return lines;
  std::vector<std::u32string> wrapped;
  for (const auto& line : lines) {
    std::u32string current;
    std::size_t start = 0;
    // With <= an empty line still gets one pass, so blank lines survive wrapping.
    while (start <= line.size()) {
      std::size_t space = line.find(U' ', start);
      std::u32string word =
          line.substr(start, space == std::u32string::npos ? std::u32string::npos : space - start);
      std::u32string candidate = current.empty() ? word : current + U' ' + word;
      // A line is broken only once it holds something, so a word wider than `maxWidth` gets its
      // own line and runs over.
      if (!current.empty() && MeasureLine(atlas, candidate, st.pixelSize, st.bold) > maxWidth) {
        wrapped.push_back(current);
        current = word;
      } else {
        current = candidate;
      }
      if (space == std::u32string::npos) break;
      start = space + 1;
    }
    wrapped.push_back(current);
  }
  return wrapped;
}

}  // namespace

void LayoutText(FontAtlas& atlas, const std::string& utf8, const TextStyle& st, const Rect& rect,
                std::vector<ui::UiVertex>& out) {
  if (st.pixelSize <= 0 || utf8.empty()) return;
  std::vector<std::u32string> lines = BreakLines(atlas, DecodeUtf8(utf8), st, rect.width);
  FontMetrics m = atlas.Metrics(st.pixelSize, st.bold);
  // Descent counts as negative here. Three lines with lineHeight 20, ascent 15 and descent -5 make
  // 60; in the middle of a rectangle 100 high at y 0, the top is 80 and the first baseline 65.
  float blockHeight = m.lineHeight * (lines.size() - 1) + (m.ascent - m.descent);
  int align = static_cast<int>(st.alignment);
  int column = align % 3, row = align / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = row == 0   ? rect.y + rect.height
              : row == 1 ? rect.y + (rect.height + blockHeight) / 2
                         : rect.y + blockHeight;
  float baseline = std::round(top - m.ascent);
  for (const auto& line : lines) {
    float width = MeasureLine(atlas, line, st.pixelSize, st.bold);
    float pen = column == 0   ? rect.x
                : column == 1 ? rect.x + (rect.width - width) / 2
                              : rect.x + rect.width - width;
    pen = std::round(pen);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const Glyph& g = atlas.GetGlyph(line[i], st.pixelSize, st.bold);
      if (g.width > 0) {
        // The pen keeps its fraction and only the drawn position is rounded, so rounding does not
        // add up along the line.
        float x0 = std::round(pen) + g.x0, x1 = x0 + g.width;
        float y1 = baseline - g.y0, y0 = y1 - g.height;  // y up: the bitmap's top is y1
        ui::UiVertex a{{x0, y0}, {g.u0, g.v1}, st.color}, b{{x1, y0}, {g.u1, g.v1}, st.color};
        ui::UiVertex c{{x1, y1}, {g.u1, g.v0}, st.color}, d{{x0, y1}, {g.u0, g.v0}, st.color};
        out.insert(out.end(), {a, b, c, a, c, d});
      }
      pen += g.advance;
      if (i + 1 < line.size()) pen += atlas.Kerning(line[i], line[i + 1], st.pixelSize, st.bold);
    }
    baseline -= std::round(m.lineHeight);
  }
}

}  // namespace engine::gl
