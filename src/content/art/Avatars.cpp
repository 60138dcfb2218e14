/*
 * Paints one round badge picture per avatar id. AvatarImage looks up a row of a design table, lets
 * Badge lay down a gradient disc with a rim, then calls the row's emblem function on top through a
 * Pen. The Pen turns unit coordinates and sizes into pixels, so the emblems hold no pixel numbers
 * and follow the requested picture size. Shapes are blended into one shared image in call order,
 * so within an emblem the order of the calls decides what covers what.
 */
#include "content/art/Avatars.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/art/Raster.h"

namespace content {

namespace {

using engine::Color;
using Pts = std::vector<Vector2>;

// An emblem is drawn in a unit square (0..1, y down) scaled to the picture.
struct Pen {
  // Held by reference, so a Pen must not outlive the Raster it was made from, nor the image behind
  // that.
  Raster& r;
  // Side of the square picture in pixels. Positions, radii and line widths are all multiplied by
  // it: a radius of 0.05 becomes 6.4 pixels at size 128.
  float s;
  Vector2 P(float x, float y) const { return {x * s, y * s}; }
  // Corners go in outline order; the last one joins back to the first, so it need not be repeated.
  Pts Poly(std::initializer_list<Vector2> unit) const {
    Pts out;
    for (Vector2 p : unit) out.push_back(p * s);
    return out;
  }
  void Circle(float x, float y, float rad, Color c) const { r.Circle(P(x, y), rad * s, c); }
  void Ring(float x, float y, float rad, float w, Color c) const { r.Ring(P(x, y), rad * s, w * s, c); }
  // hx and hy are half sizes measured from the centre, and the corner radius lies inside them
  // rather than adding to them.
  void Box(float x, float y, float hx, float hy, float round, Color c) const {
    r.RoundedBox(P(x, y), {hx * s, hy * s}, round * s, c);
  }
  void Line(float x0, float y0, float x1, float y1, float w, Color c) const {
    r.Line(P(x0, y0), P(x1, y1), w * s, c);
  }
  void Shape(std::initializer_list<Vector2> unit, Color c) const { r.Polygon(Poly(unit), c); }
  // The outer and inner radii are scaled here, but `turn` is an angle in degrees and passes
  // through unchanged.
  void Star(float x, float y, int n, float outer, float inner, Color c, float turn = 0) const {
    r.Polygon(StarPoints(P(x, y), n, outer * s, inner * s, turn), c);
  }
  // An arc of a circle as a thick line, from angle a0 to a1 (degrees, 0 = up, clockwise).
  void Arc(float x, float y, float rad, float a0, float a1, float w, Color c) const {
    // 24 steps need 25 points, so both end angles are included. A sweep of 180 degrees gets a
    // corner every 7.5 degrees, fine enough to look round.
    Pts pts;
    for (int k = 0; k <= 24; ++k) {
      float a = (a0 + (a1 - a0) * k / 24) * engine::kDeg2Rad;
      pts.push_back(P(x + std::sin(a) * rad, y - std::cos(a) * rad));
    }
    // One open polyline instead of 24 separate lines, so the soft edges of neighbouring pieces are
    // not blended twice at the joints.
    r.Polyline(pts, w * s, c, false);
  }
};

const Color kWhite = Color::White(), kInk = Color::Rgb(24, 26, 32), kGold = Color::Rgb(250, 196, 50);

// In the emblem functions `a` is the design's main colour and `b` its second. Here the disc and
// the lower box share `a` and merge into one shell, and the dark visor goes over both and over the
// lower end of the stripe.
void Helmet(const Pen& p, Color a, Color b) {
  p.Circle(0.5f, 0.5f, 0.29f, a);
  p.Box(0.5f, 0.68f, 0.27f, 0.12f, 0.08f, a);
  p.Line(0.5f, 0.22f, 0.5f, 0.44f, 0.08f, b);
  p.Box(0.52f, 0.52f, 0.24f, 0.085f, 0.07f, kInk);
  // Half-transparent white, so the visor shows through and this reads as a reflection.
  p.Box(0.58f, 0.5f, 0.1f, 0.025f, 0.02f, Color(1, 1, 1, 0.5f));
}
void StarEmblem(const Pen& p, Color a, Color b) {
  p.Star(0.5f, 0.53f, 5, 0.33f, 0.14f, a);
  // Same centre and about half the radii, so the small star sits evenly inside the large one.
  p.Star(0.5f, 0.53f, 5, 0.16f, 0.07f, b);
}
// The larger bolt is drawn first in the second colour and the slightly smaller one over it in the
// main colour, which leaves an outline. Swapping the two calls would hide the inner bolt.
void Bolt(const Pen& p, Color a, Color b) {
  p.Shape({{0.58f, 0.14f},
           {0.3f, 0.56f},
           {0.47f, 0.56f},
           {0.4f, 0.88f},
           {0.72f, 0.42f},
           {0.54f, 0.42f},
           {0.64f, 0.14f}},
          b);
  p.Shape({{0.57f, 0.19f},
           {0.35f, 0.53f},
           {0.5f, 0.53f},
           {0.45f, 0.78f},
           {0.66f, 0.45f},
           {0.5f, 0.45f},
           {0.6f, 0.19f}},
          a);
}
// The outer flame must come before the inner one, which lies wholly within it.
void Flame(const Pen& p, Color a, Color b) {
  p.Shape({{0.5f, 0.13f},
           {0.63f, 0.33f},
           {0.72f, 0.5f},
           {0.72f, 0.65f},
           {0.63f, 0.79f},
           {0.5f, 0.85f},
           {0.37f, 0.79f},
           {0.28f, 0.65f},
           {0.3f, 0.47f},
           {0.39f, 0.36f},
           {0.43f, 0.5f},
           {0.46f, 0.3f}},
          a);
  p.Shape({{0.52f, 0.42f},
           {0.61f, 0.58f},
           {0.62f, 0.7f},
           {0.5f, 0.8f},
           {0.38f, 0.7f},
           {0.42f, 0.58f},
           {0.47f, 0.62f}},
          b);
}
void Crown(const Pen& p, Color a, Color b) {
  p.Shape({{0.22f, 0.68f},
           {0.22f, 0.34f},
           {0.36f, 0.5f},
           {0.5f, 0.27f},
           {0.64f, 0.5f},
           {0.78f, 0.34f},
           {0.78f, 0.68f}},
          a);
  // Overlaps the foot of the crown, from y 0.66 to 0.78 against the crown's lower edge at 0.68, so
  // no gap shows between them.
  p.Box(0.5f, 0.72f, 0.29f, 0.06f, 0.02f, a);
  // Puts a ball on each of the three tips. The middle tip is higher, at 0.27 instead of 0.34; the
  // exact float comparison works because x comes from the same literal 0.5f.
  for (float x : {0.22f, 0.5f, 0.78f}) p.Circle(x, x == 0.5f ? 0.27f : 0.34f, 0.045f, b);
  p.Circle(0.5f, 0.6f, 0.05f, b);
}
// A pole and a 3 by 4 chequered cloth, which spans x 0.29 to 0.75 before the wave shifts its
// corners up or down.
void Flag(const Pen& p, Color a, Color b) {
  p.Line(0.27f, 0.2f, 0.27f, 0.86f, 0.05f, b);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      // The shift depends on x alone, so squares that share a corner move it by the same amount
      // and the cloth has no cracks.
      auto wave = [](float x) { return 0.04f * std::sin(x * 9.f); };
      float x0 = 0.29f + col * 0.115f, x1 = x0 + 0.115f, y0 = 0.22f + row * 0.1f, y1 = y0 + 0.1f;
      p.Shape({{x0, y0 + wave(x0)}, {x1, y0 + wave(x1)}, {x1, y1 + wave(x1)}, {x0, y1 + wave(x0)}},
              (row + col) % 2 ? kInk : a);
    }
}
void SteeringWheel(const Pen& p, Color a, Color b) {
  p.Ring(0.5f, 0.5f, 0.27f, 0.08f, a);
  // Spokes to the right, left and straight down. Angles count clockwise from up: 180 gives sin 0
  // and cos -1, so the end lies 0.26 below the centre. They stop inside the rim, whose band runs
  // from 0.23 to 0.31.
  for (float ang : {90.f, 270.f, 180.f}) {
    float r = ang * engine::kDeg2Rad;
    p.Line(0.5f, 0.5f, 0.5f + std::sin(r) * 0.26f, 0.5f - std::cos(r) * 0.26f, 0.07f, a);
  }
  p.Circle(0.5f, 0.5f, 0.09f, b);
}
void Tyre(const Pen& p, Color a, Color b) {
  p.Circle(0.5f, 0.5f, 0.33f, kInk);
  p.Circle(0.5f, 0.5f, 0.21f, a);
  // Five spokes 72 degrees apart, the first pointing straight up. The hub is drawn after them to
  // cover the point where they meet.
  for (int k = 0; k < 5; ++k) {
    float r = k * 72.f * engine::kDeg2Rad;
    p.Line(0.5f, 0.5f, 0.5f + std::sin(r) * 0.19f, 0.5f - std::cos(r) * 0.19f, 0.05f, b);
  }
  p.Circle(0.5f, 0.5f, 0.06f, b);
  // A thin grey line within the dark rubber, which is visible between radius 0.21 and 0.33.
  p.Ring(0.5f, 0.5f, 0.29f, 0.015f, Color::Rgb(70, 70, 76));
}
void Shield(const Pen& p, Color a, Color b) {
  p.Shape({{0.24f, 0.22f},
           {0.76f, 0.22f},
           {0.76f, 0.5f},
           {0.66f, 0.7f},
           {0.5f, 0.84f},
           {0.34f, 0.7f},
           {0.24f, 0.5f}},
          a);
  // The same outline drawn smaller, which leaves the first shape visible as a border; the star
  // then returns to the border's colour.
  p.Shape({{0.3f, 0.27f},
           {0.7f, 0.27f},
           {0.7f, 0.49f},
           {0.62f, 0.66f},
           {0.5f, 0.77f},
           {0.38f, 0.66f},
           {0.3f, 0.49f}},
          b);
  p.Star(0.5f, 0.5f, 5, 0.14f, 0.06f, a);
}
void Wings(const Pen& p, Color a, Color b) {
  // `side` mirrors the x offsets about 0.5. That also reverses the corner order, which does no
  // harm because the polygon fill does not depend on direction.
  for (float side : {-1.f, 1.f})
    for (int k = 0; k < 3; ++k) {
      // Feathers get shorter downwards: lengths 0.34, 0.27 and 0.20 at y 0.40, 0.49 and 0.58. The
      // middle one takes the second colour so that the three stay distinct.
      float y = 0.4f + k * 0.09f, len = 0.34f - k * 0.07f;
      p.Shape({{0.5f + side * 0.08f, y},
               {0.5f + side * (0.08f + len), y - 0.08f},
               {0.5f + side * (0.06f + len), y + 0.02f},
               {0.5f + side * 0.08f, y + 0.08f}},
              k % 2 ? b : a);
    }
  // Drawn after the feathers, so it covers their inner ends, which start 0.08 from the middle.
  p.Circle(0.5f, 0.48f, 0.1f, a);
  p.Circle(0.5f, 0.48f, 0.05f, b);
}
void Skull(const Pen& p, Color a, Color b) {
  p.Circle(0.5f, 0.44f, 0.25f, a);
  // The jaw starts at y 0.58, well inside the cranium that ends at 0.69, so the two join as one
  // shape.
  p.Box(0.5f, 0.68f, 0.15f, 0.1f, 0.04f, a);
  p.Circle(0.41f, 0.46f, 0.07f, b);
  p.Circle(0.59f, 0.46f, 0.07f, b);
  p.Shape({{0.5f, 0.54f}, {0.46f, 0.62f}, {0.54f, 0.62f}}, b);
  // Three thin strokes in the second colour divide the jaw into teeth.
  for (float x : {0.44f, 0.5f, 0.56f}) p.Line(x, 0.68f, x, 0.77f, 0.015f, b);
}
void Trophy(const Pen& p, Color a, Color b) {
  // The handles are full rings; the cup is drawn after them and hides their inner parts.
  p.Ring(0.29f, 0.4f, 0.09f, 0.04f, a);
  p.Ring(0.71f, 0.4f, 0.09f, 0.04f, a);
  p.Shape({{0.3f, 0.24f}, {0.7f, 0.24f}, {0.66f, 0.5f}, {0.56f, 0.6f}, {0.44f, 0.6f}, {0.34f, 0.5f}}, a);
  p.Box(0.5f, 0.66f, 0.04f, 0.07f, 0.01f, a);
  p.Box(0.5f, 0.78f, 0.16f, 0.05f, 0.02f, b);
  p.Star(0.5f, 0.39f, 5, 0.08f, 0.035f, b);
}
void Fox(const Pen& p, Color a, Color b) {
  p.Shape({{0.22f, 0.2f},
           {0.4f, 0.36f},
           {0.6f, 0.36f},
           {0.78f, 0.2f},
           {0.74f, 0.5f},
           {0.5f, 0.82f},
           {0.26f, 0.5f}},
          a);
  // The muzzle reuses the head's side and chin corners, so its lower edges run exactly along the
  // head's outline.
  p.Shape({{0.26f, 0.5f}, {0.5f, 0.58f}, {0.74f, 0.5f}, {0.5f, 0.82f}}, kWhite);
  p.Circle(0.5f, 0.8f, 0.035f, kInk);
  p.Circle(0.4f, 0.48f, 0.03f, kInk);
  p.Circle(0.6f, 0.48f, 0.03f, kInk);
  p.Shape({{0.27f, 0.25f}, {0.37f, 0.35f}, {0.3f, 0.38f}}, b);
  p.Shape({{0.73f, 0.25f}, {0.63f, 0.35f}, {0.7f, 0.38f}}, b);
}
void Cat(const Pen& p, Color a, Color b) {
  // The ears come before the head disc, which covers their lower corners.
  p.Shape({{0.24f, 0.2f}, {0.42f, 0.34f}, {0.28f, 0.42f}}, a);
  p.Shape({{0.76f, 0.2f}, {0.58f, 0.34f}, {0.72f, 0.42f}}, a);
  p.Circle(0.5f, 0.54f, 0.26f, a);
  p.Circle(0.41f, 0.5f, 0.05f, b);
  p.Circle(0.59f, 0.5f, 0.05f, b);
  p.Circle(0.41f, 0.5f, 0.02f, kInk);
  p.Circle(0.59f, 0.5f, 0.02f, kInk);
  p.Shape({{0.46f, 0.6f}, {0.54f, 0.6f}, {0.5f, 0.65f}}, Color::Rgb(240, 120, 140));
  // Two whiskers a side: both start at y 0.64 and end at 0.57 and 0.69, since dy is doubled.
  for (float side : {-1.f, 1.f})
    for (float dy : {-0.03f, 0.03f})
      p.Line(0.5f + side * 0.08f, 0.64f, 0.5f + side * 0.3f, 0.63f + dy * 2, 0.012f, kWhite);
}
void Owl(const Pen& p, Color a, Color b) {
  p.Shape({{0.3f, 0.22f},
           {0.4f, 0.32f},
           {0.6f, 0.32f},
           {0.7f, 0.22f},
           {0.74f, 0.6f},
           {0.5f, 0.84f},
           {0.26f, 0.6f}},
          a);
  // Both eyes are stacked from large to small: white, iris in the second colour, then pupil.
  for (float x : {0.4f, 0.6f}) {
    p.Circle(x, 0.46f, 0.1f, kWhite);
    p.Circle(x, 0.46f, 0.05f, b);
    p.Circle(x, 0.46f, 0.025f, kInk);
  }
  p.Shape({{0.46f, 0.56f}, {0.54f, 0.56f}, {0.5f, 0.65f}}, kGold);
  // Three downward points, each 0.08 wide and 0.08 apart, so they form an unbroken row from x 0.38
  // to 0.62.
  for (float x : {0.42f, 0.5f, 0.58f}) p.Shape({{x - 0.04f, 0.7f}, {x + 0.04f, 0.7f}, {x, 0.75f}}, b);
}
void Bear(const Pen& p, Color a, Color b) {
  p.Circle(0.3f, 0.3f, 0.1f, a);
  p.Circle(0.7f, 0.3f, 0.1f, a);
  p.Circle(0.3f, 0.3f, 0.05f, b);
  p.Circle(0.7f, 0.3f, 0.05f, b);
  // Drawn after the ears, so the head cuts off their lower parts, inner discs included.
  p.Circle(0.5f, 0.53f, 0.27f, a);
  p.Circle(0.5f, 0.63f, 0.11f, b);
  p.Box(0.5f, 0.58f, 0.045f, 0.03f, 0.02f, kInk);
  p.Circle(0.4f, 0.46f, 0.03f, kInk);
  p.Circle(0.6f, 0.46f, 0.03f, kInk);
}
void Rocket(const Pen& p, Color a, Color b) {
  // The exhaust flame and fins go first; the body then covers the joints, its sides at x 0.4 and
  // 0.6 being where the fins attach.
  p.Shape({{0.5f, 0.84f}, {0.42f, 0.7f}, {0.58f, 0.7f}}, kGold);
  p.Shape({{0.4f, 0.56f}, {0.28f, 0.72f}, {0.4f, 0.68f}}, b);
  p.Shape({{0.6f, 0.56f}, {0.72f, 0.72f}, {0.6f, 0.68f}}, b);
  p.Box(0.5f, 0.5f, 0.1f, 0.2f, 0.08f, a);
  p.Shape({{0.5f, 0.14f}, {0.6f, 0.34f}, {0.4f, 0.34f}}, b);
  p.Circle(0.5f, 0.44f, 0.05f, Color::Rgb(120, 200, 255));
  p.Ring(0.5f, 0.44f, 0.05f, 0.015f, b);
}
void Gauge(const Pen& p, Color a, Color b) {
  p.Circle(0.5f, 0.55f, 0.31f, kInk);
  // The dial runs from -120 to 120 degrees. The first 180 degrees take the main colour and the
  // last 60 are a fixed red.
  p.Arc(0.5f, 0.55f, 0.25f, -120, 60, 0.05f, a);
  p.Arc(0.5f, 0.55f, 0.25f, 60, 120, 0.05f, Color::Rgb(230, 40, 40));
  // The needle stands at 45 degrees, 15 short of the red zone.
  float r = 45.f * engine::kDeg2Rad;
  p.Line(0.5f, 0.55f, 0.5f + std::sin(r) * 0.22f, 0.55f - std::cos(r) * 0.22f, 0.035f, b);
  p.Circle(0.5f, 0.55f, 0.05f, b);
}
void Gem(const Pen& p, Color a, Color b) {
  p.Shape({{0.3f, 0.38f}, {0.4f, 0.26f}, {0.6f, 0.26f}, {0.7f, 0.38f}, {0.5f, 0.8f}}, a);
  // The top facet shares its upper corners with the stone, and the white lines then run from its
  // lower corners to the bottom tip.
  p.Shape({{0.4f, 0.26f}, {0.6f, 0.26f}, {0.56f, 0.38f}, {0.44f, 0.38f}}, b);
  p.Line(0.3f, 0.38f, 0.7f, 0.38f, 0.012f, kWhite);
  p.Line(0.44f, 0.38f, 0.5f, 0.8f, 0.012f, Color(1, 1, 1, 0.6f));
  p.Line(0.56f, 0.38f, 0.5f, 0.8f, 0.012f, Color(1, 1, 1, 0.6f));
}
void Sun(const Pen& p, Color a, Color b) {
  p.Star(0.5f, 0.5f, 12, 0.34f, 0.22f, a);
  // Discs of 0.19 and 0.14 leave a band 0.05 wide in the second colour between the rays and the
  // centre.
  p.Circle(0.5f, 0.5f, 0.19f, b);
  p.Circle(0.5f, 0.5f, 0.14f, a);
}

// One table row per picture, with the row's position as the avatar id, so reordering rows changes
// which picture an id gives. The table's length is fixed by kAvatarCount: raising that without
// adding a row leaves a null `draw`, which AvatarImage would call.
struct AvatarDesign {
  void (*draw)(const Pen&, Color, Color);
  Color top, bottom;   // the badge's background, top to bottom
  Color main, second;  // the emblem's colours
  Color rim;
};

// clang-format off
const AvatarDesign kDesigns[kAvatarCount] = {
    {Helmet, Color::Rgb(60, 130, 220), Color::Rgb(20, 50, 120), Color::Rgb(240, 240, 240), Color::Rgb(220, 40, 40), kWhite},
    {StarEmblem, Color::Rgb(230, 60, 60), Color::Rgb(120, 10, 20), kGold, kWhite, kWhite},
    {Bolt, Color::Rgb(40, 40, 60), Color::Rgb(10, 10, 20), Color::Rgb(255, 220, 40), Color::Rgb(255, 255, 255), kGold},
    {Flame, Color::Rgb(60, 20, 20), Color::Rgb(20, 0, 0), Color::Rgb(255, 110, 20), Color::Rgb(255, 220, 60), Color::Rgb(255, 140, 40)},
    {Crown, Color::Rgb(120, 40, 160), Color::Rgb(50, 10, 80), kGold, Color::Rgb(230, 40, 80), kGold},
    {Flag, Color::Rgb(90, 200, 120), Color::Rgb(20, 110, 60), kWhite, Color::Rgb(80, 80, 90), kWhite},
    {SteeringWheel, Color::Rgb(200, 200, 210), Color::Rgb(110, 110, 125), kInk, Color::Rgb(220, 40, 40), kInk},
    {Tyre, Color::Rgb(250, 200, 60), Color::Rgb(200, 110, 20), Color::Rgb(200, 200, 210), Color::Rgb(120, 120, 130), kInk},
    {Shield, Color::Rgb(30, 60, 110), Color::Rgb(10, 20, 50), kGold, Color::Rgb(30, 90, 200), kGold},
    {Wings, Color::Rgb(130, 200, 240), Color::Rgb(40, 110, 190), kWhite, Color::Rgb(200, 220, 240), kWhite},
    {Skull, Color::Rgb(70, 70, 80), Color::Rgb(20, 20, 26), Color::Rgb(240, 236, 220), kInk, Color::Rgb(230, 40, 40)},
    {Trophy, Color::Rgb(40, 120, 110), Color::Rgb(10, 60, 60), kGold, Color::Rgb(180, 120, 20), kGold},
    {Fox, Color::Rgb(70, 140, 70), Color::Rgb(20, 70, 30), Color::Rgb(240, 120, 30), kInk, kWhite},
    {Cat, Color::Rgb(240, 150, 190), Color::Rgb(170, 60, 120), Color::Rgb(60, 60, 70), Color::Rgb(140, 230, 120), kWhite},
    {Owl, Color::Rgb(40, 40, 90), Color::Rgb(10, 10, 40), Color::Rgb(150, 100, 60), Color::Rgb(250, 170, 30), Color::Rgb(200, 200, 255)},
    {Bear, Color::Rgb(120, 190, 230), Color::Rgb(50, 120, 180), Color::Rgb(130, 80, 50), Color::Rgb(220, 180, 140), kWhite},
    {Rocket, Color::Rgb(20, 20, 50), Color::Rgb(60, 20, 90), Color::Rgb(235, 235, 240), Color::Rgb(230, 50, 50), Color::Rgb(120, 200, 255)},
    {Gauge, Color::Rgb(220, 220, 225), Color::Rgb(150, 150, 160), Color::Rgb(80, 220, 120), Color::Rgb(255, 140, 30), kInk},
    {Gem, Color::Rgb(20, 30, 40), Color::Rgb(0, 0, 10), Color::Rgb(60, 220, 230), Color::Rgb(180, 250, 255), Color::Rgb(60, 220, 230)},
    {Sun, Color::Rgb(255, 150, 60), Color::Rgb(220, 60, 60), Color::Rgb(255, 230, 80), Color::Rgb(255, 170, 40), kGold},
};
// clang-format on

void Badge(Raster& r, float s, const AvatarDesign& d) {
  // Lays the background in two passes: a white disc that sets the soft-edged alpha, then a
  // recolouring that keeps this alpha.
  Vector2 c{s / 2, s / 2};
  float rad = s * 0.47f;
  r.Fill([&](Vector2 p) { return SdCircle(p, c, rad); }, {0, 0, s, s}, Color::White());
  engine::Image& img = r.image();
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Color px = img.GetPixel(x, y);
      // Pixels the disc did not touch stay as they are, so the corners remain transparent.
      if (px.a <= 0) continue;
      // The gradient depends on the row alone and spans the whole picture, not just the disc.
      Color g = Color::Lerp(d.top, d.bottom, static_cast<float>(y) / img.height);
      // Replaces the colour but keeps the coverage the disc left in alpha; an opaque value here
      // would make the rim of the disc jagged.
      img.SetPixel(x, y, {g.r, g.g, g.b, px.a});
    }
  // The band is centred on 0.45 of the size and 0.04 wide, so it runs from 0.43 to 0.47 and its
  // outer edge meets the disc's.
  r.Ring(c, rad - s * 0.02f, s * 0.04f, d.rim);
}

}  // namespace

// Returns a new square picture, `size` pixels a side, drawn afresh on each call.
engine::Image AvatarImage(int id, int size) {
  // Checked before the table is indexed; ids from 0 to kAvatarCount - 1 pass.
  if (id < 0 || id >= kAvatarCount) throw std::out_of_range("no avatar " + std::to_string(id));
  const AvatarDesign& d = kDesigns[id];
  engine::Image img(size, size);
  Raster r(img);
  float s = static_cast<float>(size);
  Badge(r, s, d);
  Pen pen{r, s};
  // Must follow Badge, whose recolouring pass would otherwise paint over the emblem.
  d.draw(pen, d.main, d.second);
  return img;
}

}  // namespace content
