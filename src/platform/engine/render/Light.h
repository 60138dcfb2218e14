#pragma once
// The scene's sun and atmosphere: a directional light shining along its object's +Z, the ambient
// light, distance fog and the sky gradient drawn behind everything. The first active Light is
// used; a scene without one gets the defaults below.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"

namespace engine {

class Light : public Component {
 public:
  Light() = default;
  Light(const Light& o);
  ~Light() override;

  Color color = Color::White();
  float intensity = 1.f;
  Color ambient = Color(0.45f, 0.47f, 0.52f);
  bool fog = true;
  Color fogColor = Color::Rgb(186, 206, 226);
  float fogStart = 60.f;  // metres from the camera where fog begins
  float fogEnd = 400.f;   // and where it hides everything
  Color skyTop = Color::Rgb(70, 130, 205);
  Color skyHorizon = Color::Rgb(186, 206, 226);

  // The light of the scene: the first active one, or none.
  static Light* current();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
