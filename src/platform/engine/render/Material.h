#pragma once
// How a surface looks: a colour, an optional texture, an emissive glow. Materials are shared:
// scenery with the same material is merged into one draw, so share one Material object between
// all pieces that look alike instead of making equal copies.

#include <cstdint>
#include <memory>

#include "platform/engine/core/Math.h"
#include "platform/engine/render/Texture.h"

namespace engine {

struct Material {
  Color color = Color::White();      // multiplied with the texture and the vertex colours
  std::shared_ptr<Texture> texture;  // none: plain colour
  Vector2 textureScale{1, 1};        // UV multiplier (tiling)
  Color emissive = Color::Black();   // added after lighting: lamps, glowing lights, nitro flames
  bool unlit = false;                // full colour, no light or shade (fog still applies)
  bool transparent = false;          // alpha-blended after the opaque scene, no depth writes
  bool doubleSided = false;          // no back-face culling (thin signs, flags)
  // Opaque surfaces are drawn nearest first, so what stands in front hides what is behind before
  // it is shaded; a higher drawOrder draws after every lower one, whatever the distance. Give it
  // to large surfaces that lie under the rest (the ground under the road): drawn last, only
  // their uncovered pixels cost anything.
  int drawOrder = 0;

  static std::shared_ptr<Material> Create(Color color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    return m;
  }
  static std::shared_ptr<Material> Textured(std::shared_ptr<Texture> texture, Color color = Color::White()) {
    auto m = Create(color);
    m->texture = std::move(texture);
    return m;
  }
};

}  // namespace engine
