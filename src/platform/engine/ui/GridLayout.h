#pragma once
// Arranges the active children of its object in a grid of equal cells, row by row from the top
// left of its rectangle. Children keep their own UiRect values but are drawn and hit in their
// cells.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine::ui {

class GridLayout : public Component {
 public:
  Vector2 cellSize{100, 100};  // canvas units
  Vector2 spacing{0, 0};
  int columns = 0;  // 0: as many as fit the rectangle's width
  float paddingLeft = 0.f, paddingTop = 0.f;

  // The columns used inside a rectangle `width` canvas units wide.
  int ColumnsFor(float width) const;
  // The cell of the `index`-th active child inside `parent` (pixels) at `scale`.
  Rect CellRect(int index, const Rect& parent, float scale) const;
};

}  // namespace engine::ui
