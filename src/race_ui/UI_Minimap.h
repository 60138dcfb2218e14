#pragma once
// A small map of the track in a corner of the race display: the racing line ("AIRoute") drawn
// once into a picture when the race starts, and a dot per race car moved over it every frame,
// the player's larger and in its marker's blue, drawn over the others. North is up; the map
// keeps the track's proportions inside its square. It takes no taps.

#include <memory>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"

namespace game {

class RaceManager;

class UI_Minimap : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imageTrack;  // fills the map's square; gets the drawn line
  engine::Ref<engine::SceneObject> dots;      // holder of the cars' dots, over the track
  std::shared_ptr<engine::Sprite> dotSprite;  // a round dot
  engine::Color playerColor = engine::Color::Rgb(40, 140, 255);
  engine::Color opponentColor = engine::Color::Rgb(255, 60, 48);
  float playerDotSize = 22.f;  // canvas units
  float opponentDotSize = 13.f;
  int pictureSize = 256;  // pixels of the drawn line's picture

  // Where a world position lies on the map, in canvas units from the map's centre.
  engine::Vector2 MapPoint(engine::Vector3 world) const;
  // The picture of a closed line seen from above, fitted into a square of `size` pixels.
  static engine::Image DrawLine(const std::vector<engine::Vector2>& points, int size);

 protected:
  void OnFirstRun() override;
  void OnLateFrame() override;

 private:
  void MeasureTrack(const std::vector<engine::Vector3>& route);
  void MakeDots();
  float mapSize() const;

  engine::Ref<RaceManager> race_;
  std::vector<engine::Ref<engine::SceneObject>> carDots_;  // one per race car, in raceCars order
  engine::Vector2 centre_;                                 // of the track's extent, world x and z
  float metresPerUnit_ = 1.f;                              // world metres per canvas unit
};

}  // namespace game
