#pragma once
// A soft dark patch on the ground under a car: a quad in the object's local XZ plane at
// `height`, darkest in the middle. Put it on the car's root with the height of the ground
// below the root (usually slightly above 0 so it does not flicker with the road).

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

class BlobShadow : public Component {
 public:
  BlobShadow() = default;
  BlobShadow(const BlobShadow& o);
  ~BlobShadow() override;

  Vector2 size{2.2f, 4.6f};  // width (local X) and length (local Z), metres
  float height = 0.03f;      // local Y of the patch
  float opacity = 0.55f;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
