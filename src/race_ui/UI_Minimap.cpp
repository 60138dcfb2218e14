/*
 * Draws the racing line and places the car dots through one world-to-map mapping, so a car on the
 * route lies on the drawn line. The first run measures the route, which fixes the centre and scale
 * that MapPoint divides by, so it must come before any point is mapped. It then paints the line
 * once; after that the late frame step only moves dots, making new ones when the number of cars
 * changes.
 */
#include "race_ui/UI_Minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/UiRect.h"
#include "race/RaceManager.h"

namespace game {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// The share of the map's square the track takes, leaving room for the dots at its edges.
constexpr float kFill = 0.86f;

// Coverage of a round brush of `radius` pixels stamped along a segment, kept as the most any
// stamp gave each pixel, so overlapping stamps do not darken the line.
void Stamp(std::vector<float>& cover, int size, Vector2 a, Vector2 b, float radius) {
  float length = (b - a).Magnitude();
  // Steps are at most a pixel apart, so the stamps leave no gaps: a length of 2.4 gives 3 steps
  // and 4 stamps. The minimum of 1 keeps two equal points from dividing by zero.
  int steps = std::max(1, static_cast<int>(std::ceil(length)));
  for (int s = 0; s <= steps; ++s) {
    Vector2 p = a + (b - a) * (static_cast<float>(s) / steps);
    // Clamping keeps the index inside the picture; a stamp wholly outside gives an empty range and
    // draws nothing.
    int x0 = std::max(0, static_cast<int>(p.x - radius - 1)),
        x1 = std::min(size - 1, static_cast<int>(p.x + radius + 1));
    int y0 = std::max(0, static_cast<int>(p.y - radius - 1)),
        y1 = std::min(size - 1, static_cast<int>(p.y + radius + 1));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float d = (Vector2{x + 0.5f, y + 0.5f} - p).Magnitude();
        // A soft edge one pixel wide: with radius 6, a pixel centre 5.5 away is fully covered, 6
        // away half, 6.5 away not at all.
        float c = std::clamp(radius + 0.5f - d, 0.f, 1.f);
        float& slot = cover[static_cast<std::size_t>(y * size + x)];
        slot = std::max(slot, c);
      }
  }
}

}  // namespace

engine::Image UI_Minimap::DrawLine(const std::vector<Vector2>& points, int size) {
  engine::Image picture(size, size);
  if (points.size() < 2 || size <= 0) return picture;
  // Rim and road gather separately, so where the track crosses itself the rim of one stretch does
  // not cut through the road of another.
  std::vector<float> rim(static_cast<std::size_t>(size * size)), road(rim.size());
  const float scale = size / 256.f;
  for (std::size_t k = 0; k < points.size(); ++k) {
    // The modulo joins the last point back to the first.
    Vector2 a = points[k], b = points[(k + 1) % points.size()];
    Stamp(rim, size, a, b, 6.f * scale);
    Stamp(road, size, a, b, 3.5f * scale);
  }
  const Color edge(0.02f, 0.03f, 0.05f, 0.85f), tarmac(0.92f, 0.94f, 0.97f, 1.f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::size_t i = static_cast<std::size_t>(y * size + x);
      Color c = edge;
      c.a = edge.a * rim[i];
      picture.SetPixel(x, y, c);
      if (road[i] > 0.f) picture.BlendPixel(x, y, Color(tarmac.r, tarmac.g, tarmac.b, road[i]));
    }
  return picture;
}

void UI_Minimap::OnFirstRun() {
  if (SceneObject* o = SceneObject::Find("RaceManager")) race_ = o->GetComponent<RaceManager>();
  std::vector<Vector3> route;
  if (SceneObject* o = SceneObject::Find("AIRoute"))
    for (engine::Transform* child : o->transform().children()) route.push_back(child->position());
  // Measured even when no line can be drawn, because the dots need the scale too.
  MeasureTrack(route);
  if (!imageTrack || route.size() < 2) return;
  // Map canvas units to picture pixels: the picture fills the map's square, rows from the top.
  const float pixelsPerUnit = pictureSize / mapSize();
  std::vector<Vector2> pixels;
  pixels.reserve(route.size());
  for (const Vector3& p : route) {
    Vector2 m = MapPoint(p);
    // Map y grows upwards and picture rows downwards, hence the minus: with 256 pixels over 100
    // units, the map point (10, 20) lands at (153.6, 76.8).
    pixels.push_back({pictureSize / 2.f + m.x * pixelsPerUnit, pictureSize / 2.f - m.y * pixelsPerUnit});
  }
  imageTrack->sprite = engine::Sprite::Create(DrawLine(pixels, pictureSize));
  imageTrack->color = Color::White();
}

float UI_Minimap::mapSize() const {
  const auto* rect = sceneObject().GetComponent<ui::UiRect>();
  return rect ? std::min(rect->sizeDelta.x, rect->sizeDelta.y) : 100.f;
}

void UI_Minimap::MeasureTrack(const std::vector<Vector3>& route) {
  if (route.empty()) return;
  float x0 = route[0].x, x1 = x0, z0 = route[0].z, z1 = z0;
  for (const Vector3& p : route) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
  }
  centre_ = {(x0 + x1) / 2.f, (z0 + z1) / 2.f};
  // The longer side sets the scale for both axes, which keeps the proportions; the floor of 1
  // avoids a zero scale. A 400 by 300 m track on a 100-unit map gives 400 / 86, about 4.65 m per
  // unit.
  float extent = std::max({x1 - x0, z1 - z0, 1.f});
  metresPerUnit_ = extent / (mapSize() * kFill);
}

Vector2 UI_Minimap::MapPoint(Vector3 world) const {
  return {(world.x - centre_.x) / metresPerUnit_, (world.z - centre_.y) / metresPerUnit_};
}

// One dot per race car; the player's is made last so it is drawn over the others.
void UI_Minimap::MakeDots() {
  for (auto& dot : carDots_)
    if (dot) SceneObject::Destroy(dot.get());
  carDots_.clear();
  const auto& cars = race_->raceCars;
  // Sized first, so each dot keeps its car's index although the two passes create them out of
  // order.
  carDots_.resize(cars.size());
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t k = 0; k < cars.size(); ++k) {
      // An empty car slot counts as an opponent and gets a dot, which OnLateFrame keeps hidden.
      const bool player = cars[k] && cars[k]->carType == Car::UserType::PLAYER;
      if (player != (pass == 1)) continue;
      SceneObject* dot = SceneObject::Create(player ? "PlayerDot" : "CarDot", dots.get());
      float size = player ? playerDotSize : opponentDotSize;
      dot->AddComponent<ui::UiRect>()->Place({0.5f, 0.5f}, {}, {size, size});
      dot->AddComponent<ui::Image>(dotSprite, player ? playerColor : opponentColor)->raycastTarget = false;
      carDots_[k] = dot;
    }
}

void UI_Minimap::OnLateFrame() {
  if (!race_ || !dots) return;
  const auto& cars = race_->raceCars;
  if (carDots_.size() != cars.size()) MakeDots();
  for (std::size_t k = 0; k < cars.size(); ++k) {
    SceneObject* dot = carDots_[k].get();
    const SceneObject* car = cars[k] ? cars[k]->thisCarObject.get() : nullptr;
    if (!dot) continue;
    dot->SetActive(car != nullptr);
    if (car) dot->GetComponent<ui::UiRect>()->anchoredPosition = MapPoint(car->transform().position());
  }
}

}  // namespace game
