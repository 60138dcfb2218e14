#pragma once
// The enabled canvases, kept as they are enabled and disabled.

#include <vector>

namespace engine::ui {

class Canvas;

class UiRegistry {
 public:
  static const std::vector<Canvas*>& canvases();
  static void Add(Canvas* c);
  static void Remove(Canvas* c);
};

}  // namespace engine::ui
