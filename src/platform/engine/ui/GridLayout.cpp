/*
 * Computes cell rectangles from an index alone, holding no layout state between calls.
 */
#include "platform/engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

int GridLayout::ColumnsFor(float width) const {
  if (columns > 0) return columns;
  float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // The last column needs no spacing after it, so one is added: width 430, cells 100, spacing 10
  // gives 440 / 110 = 4. The small term keeps rounding error from losing an exact fit.
  return std::max(1, static_cast<int>(std::floor((width - paddingLeft + spacing.x) / step + 1e-4f)));
}

Rect GridLayout::CellRect(int index, const Rect& parent, float scale) const {
  int cols = ColumnsFor(scale > 0 ? parent.width / scale : parent.width);
  int row = index / cols, col = index % cols;
  float x = parent.x + (paddingLeft + col * (cellSize.x + spacing.x)) * scale;
  float top = parent.y + parent.height - (paddingTop + row * (cellSize.y + spacing.y)) * scale;
  return {x, top - cellSize.y * scale, cellSize.x * scale, cellSize.y * scale};
}

}  // namespace engine::ui
