#include "content/RaceMinimap.h"

#include "content/RaceUiWidgets.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"
#include "race_ui/UI_Minimap.h"

namespace content {

using namespace raceui;

// At the left edge under the corner buttons: clear of every button, the time and the standings
// on screens from 4:3 to 20:9. Drawn before the start lights, which lie over it on a 4:3 screen
// for the first seconds.
void BuildMinimap(SceneObject* hud) {
  const Vector2 at{78, -190}, size{124, 124};
  SceneObject* map =
      &Sprite("Minimap", hud, {0, 1}, at, size, "UI/Panel", Color(0.07f, 0.09f, 0.14f, 0.55f))->sceneObject();
  auto* minimap = map->AddComponent<game::UI_Minimap>();
  minimap->imageTrack = Sprite("ImageTrack", map, {0.5f, 0.5f}, {0, 0}, size, nullptr, Color::Clear());
  minimap->dots = Element("Dots", map, {0.5f, 0.5f}, {0, 0}, size);
  minimap->dotSprite = engine::Texture::Load("UI/ButtonRound");
}

}  // namespace content
