#pragma once
// A frame at rest redrawn only where it changed. When the cameras, the light, the UI and the
// window are those of the frame shown, only mesh renderers and blob shadows can have changed;
// `FrameDamage` finds which did (what each draws, compared byte for byte) and the window box
// their hulls cover in both frames. The 3D and the UI drawn again inside that box, scissored,
// over the frame shown give the picture a full redraw gives. That needs the frame shown still
// in the back buffer, which a window promises only sometimes (`WindowKeepsItsPicture`).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backends/gl/FrameKey.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/render/Mesh.h"

namespace engine::gl {

// Whole pixels in GL's window terms (from the bottom left).
struct ScreenBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const ScreenBox&) const = default;
};

// Eight points whose hull holds all a piece draws, in its own terms.
using Hull = std::array<Vector3, 8>;

// Where a hull lands in a view through `px`, `toClip` taking its points to clip space: the box
// round its projected points, a pixel wider each side, inside `px`; all of `px` when a point lies
// behind the eye.
ScreenBox ProjectHull(const Hull& hull, const Matrix4& toClip, const Rect& px);

class FrameDamage {
 public:
  // Writes down what every mesh renderer and blob shadow draws now, and where.
  void Record();
  // The window box that differs between the frame recorded and the one marked shown, seen by
  // the enabled cameras in a `width` x `height` window; empty when nothing differs. None when
  // no frame is marked shown.
  std::optional<ScreenBox> Changed(int width, int height) const;
  // The frame recorded is the one on screen now.
  void MarkShown();
  // The frame on screen is not known (drawn without a record).
  void Forget() { shownValid_ = false; }

 private:
  struct Piece {
    const void* who;
    std::size_t at, size;  // its bytes in the frame's key
    bool drawn;            // draws anything at all
    Hull hull;
    Matrix4 model;
    Bounds world;  // round `hull` placed by `model`
  };
  struct Frame {
    FrameKey bytes;
    std::vector<Piece> pieces;  // by `who`
  };
  static bool Same(const Frame& a, const Piece& p, const Frame& b, const Piece& q);
  Frame frame_, shown_;
  bool shownValid_ = false;
};

// Whether the back buffer of the current context still holds the last frame drawn after it is
// shown: an EGL pbuffer (whose swap does nothing; the offscreen window's) or an EGL window
// surface that preserves its buffer. Not known, so false, anywhere else (GLX, a browser).
bool WindowKeepsItsPicture();

}  // namespace engine::gl
