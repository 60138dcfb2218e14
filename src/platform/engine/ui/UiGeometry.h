#pragma once
// The triangles of UI images: what a renderer draws for an Image in its rectangle. Kept apart
// from any back end so fills can be checked without one.

#include <vector>

#include "platform/engine/core/Math.h"

namespace engine::ui {

class Image;

struct UiVertex {
  Vector2 position;  // pixels, origin bottom-left
  Vector2 uv;        // 0..1 across the sprite, v = 0 at the bottom
  Color color;
};

// Appends the triangles of `image` inside `rect` (three vertices each) to `out`.
void AppendImageTriangles(const Image& image, const Rect& rect, Color tint, std::vector<UiVertex>& out);
// The rectangle a sprite of `width` x `height` covers inside `rect` with its aspect kept.
Rect FitAspect(const Rect& rect, int width, int height);
// The area covered by triangles (for checks).
float TriangleArea(const std::vector<UiVertex>& triangles);

}  // namespace engine::ui
