/*
 * Holds one constant row per car model and hands out references to the rows by index. A row's
 * position is its model id, so inserting or reordering rows changes which car an id means. Values
 * are matched to CarBody's fields by order alone, and with so many floats in a row two swapped
 * ones still compile. Each row keeps cabinFrom < roofFrom < roofTo < cabinTo < 1, which makes the
 * windscreen and rear window slope inwards and keeps the nose slope's divisor, 1 - cabinTo, above
 * zero. For the roadster, 4 m long, the cabin's base runs from (0.28 - 0.5) * 4 = -0.88 m to 0.24
 * m.
 */
#include "content/cars/CarBodies.h"

#include <array>
#include <stdexcept>
#include <string>

namespace content {

namespace {

using engine::Color;

// clang-format off
const std::array<CarBody, kCarModels> kBodies = {{
    // style, length, width, bodyHeight, clearance, nose, tail, cabin from/to, roof from/to, cabin height, roof inset,
    // wheel radius/width, wheelbase, paint, accent, rim, stripes, spoiler, lights, mass, drive, grip
    {"entry hatchback", 3.9f, 1.74f, 0.62f, 0.22f, 0.78f, 0.96f, 0.06f, 0.68f, 0.1f, 0.56f, 0.62f, 0.13f,
     0.31f, 0.2f, 2.45f, Color::Rgb(70, 170, 160), Color::Rgb(40, 44, 48), Color::Rgb(190, 190, 195),
     false, SpoilerKind::None, LightStyle::Round, 1250, DriveKind::Front, 1.5f},
    {"compact saloon", 4.4f, 1.8f, 0.6f, 0.2f, 0.8f, 0.92f, 0.22f, 0.72f, 0.32f, 0.6f, 0.5f, 0.14f,
     0.33f, 0.22f, 2.65f, Color::Rgb(34, 36, 42), Color::Rgb(170, 175, 185), Color::Rgb(200, 200, 205),
     false, SpoilerKind::Lip, LightStyle::Square, 1400, DriveKind::Front, 1.55f},
    {"muscle coupe", 4.7f, 1.9f, 0.66f, 0.2f, 0.9f, 0.9f, 0.22f, 0.62f, 0.3f, 0.52f, 0.44f, 0.15f,
     0.35f, 0.26f, 2.8f, Color::Rgb(30, 70, 190), Color::Rgb(240, 240, 240), Color::Rgb(60, 60, 66),
     true, SpoilerKind::Lip, LightStyle::Round, 1600, DriveKind::Rear, 1.65f},
    {"hot hatch", 4.1f, 1.8f, 0.6f, 0.18f, 0.76f, 0.9f, 0.06f, 0.66f, 0.1f, 0.55f, 0.55f, 0.13f,
     0.33f, 0.24f, 2.55f, Color::Rgb(240, 240, 236), Color::Rgb(210, 30, 40), Color::Rgb(30, 30, 34),
     false, SpoilerKind::Wing, LightStyle::Square, 1300, DriveKind::All, 1.8f},
    {"sports coupe", 4.4f, 1.86f, 0.55f, 0.16f, 0.6f, 0.95f, 0.25f, 0.66f, 0.33f, 0.53f, 0.42f, 0.15f,
     0.34f, 0.25f, 2.6f, Color::Rgb(150, 152, 160), Color::Rgb(120, 50, 170), Color::Rgb(40, 40, 46),
     false, SpoilerKind::Lip, LightStyle::Strip, 1450, DriveKind::Rear, 1.85f},
    {"grand tourer", 4.9f, 1.98f, 0.66f, 0.2f, 0.85f, 0.92f, 0.2f, 0.6f, 0.26f, 0.5f, 0.45f, 0.16f,
     0.37f, 0.28f, 2.95f, Color::Rgb(24, 90, 50), Color::Rgb(230, 200, 120), Color::Rgb(210, 190, 140),
     true, SpoilerKind::Wing, LightStyle::Square, 1750, DriveKind::Rear, 1.9f},
    {"roadster", 4.0f, 1.8f, 0.52f, 0.15f, 0.55f, 0.9f, 0.28f, 0.56f, 0.34f, 0.47f, 0.36f, 0.18f,
     0.33f, 0.24f, 2.45f, Color::Rgb(200, 20, 30), Color::Rgb(25, 25, 28), Color::Rgb(215, 215, 220),
     false, SpoilerKind::None, LightStyle::Round, 1150, DriveKind::Rear, 1.75f},
    {"GT racer", 4.6f, 1.96f, 0.56f, 0.14f, 0.55f, 0.95f, 0.3f, 0.66f, 0.38f, 0.56f, 0.4f, 0.17f,
     0.36f, 0.3f, 2.7f, Color::Rgb(245, 120, 20), Color::Rgb(25, 25, 30), Color::Rgb(35, 35, 38),
     true, SpoilerKind::BigWing, LightStyle::Square, 1500, DriveKind::Rear, 2.0f},
    {"supercar", 4.5f, 2.0f, 0.5f, 0.12f, 0.4f, 0.95f, 0.3f, 0.72f, 0.42f, 0.6f, 0.4f, 0.18f,
     0.36f, 0.3f, 2.7f, Color::Rgb(230, 40, 140), Color::Rgb(40, 220, 220), Color::Rgb(220, 220, 228),
     false, SpoilerKind::Lip, LightStyle::Strip, 1400, DriveKind::All, 2.2f},
    {"hypercar", 4.7f, 2.05f, 0.46f, 0.11f, 0.35f, 0.9f, 0.33f, 0.72f, 0.44f, 0.6f, 0.38f, 0.2f,
     0.37f, 0.32f, 2.8f, Color::Rgb(215, 170, 40), Color::Rgb(22, 22, 26), Color::Rgb(25, 25, 28),
     false, SpoilerKind::BigWing, LightStyle::Strip, 1350, DriveKind::All, 2.4f},
}};
// clang-format on

}  // namespace

// The reference points into the constant table, so it outlives the call, and repeated calls with
// one id give the same object.
const CarBody& CarBodyFor(int id) {
  // Ids 0 to 9 pass; -1 or 10 throws std::out_of_range with the id in its message. The negative
  // test has to come before the cast below, which would turn -1 into a huge index.
  if (id < 0 || id >= kCarModels) throw std::out_of_range("no car model " + std::to_string(id));
  return kBodies[static_cast<std::size_t>(id)];
}

}  // namespace content
