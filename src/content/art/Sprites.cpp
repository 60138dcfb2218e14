/*
 * Draws the interface sprites in code and lists them in one table. Sprites returns that table,
 * whose rows pair a name and size with a drawing function, and SpriteImage makes an image of the
 * row's size and runs the function on it. The icons work in fractions of the picture's shorter
 * side through S, P and Unit, while the stretched widget backgrounds use the real width and height
 * with margins in pixels. Shapes are painted back to front, so shadows and darker edges come
 * first.
 */
#include "content/art/Sprites.h"

#include <cmath>

#include "content/art/Raster.h"

namespace content {

namespace {

using engine::Color;

const Color kWhite = Color::White(), kInk = Color::Rgb(30, 32, 40), kShadow = Color(0, 0, 0, 0.35f);
const Color kGold = Color::Rgb(250, 196, 50), kGoldDark = Color::Rgb(200, 130, 20);

// The shorter side, so that shapes keep their proportions in a picture that is not square: 96 for
// one of 256 by 96.
float S(const engine::Image& img) {
  return static_cast<float>(std::min(img.width, img.height));
}
// Scales both axes by the shorter side, measured from the top left. In a 256 by 96 picture (0.5,
// 0.5) is therefore (48, 48), not the centre, which is why the wide sprites work from width and
// height.
Vector2 P(const engine::Image& img, float x, float y) {
  return {x * S(img), y * S(img)};
}
// An arc as a thick line, angles in degrees from straight up, clockwise.
void Arc(Raster& r, Vector2 c, float rad, float a0, float a1, float w, Color col) {
  std::vector<Vector2> pts;
  for (int k = 0; k <= 24; ++k) {
    float a = (a0 + (a1 - a0) * k / 24) * engine::kDeg2Rad;
    pts.push_back({c.x + std::sin(a) * rad, c.y - std::cos(a) * rad});
  }
  // Drawn as a single open polyline, so translucent or soft parts do not build up where pieces
  // meet.
  r.Polyline(pts, w, col, false);
}
std::vector<Vector2> Unit(const engine::Image& img, std::initializer_list<Vector2> pts,
                          Vector2 shift = {0, 0}) {
  // The shift is added before scaling, so it is in unit coordinates too: 0.02 is 2.56 pixels at
  // 128.
  std::vector<Vector2> out;
  for (Vector2 p : pts) out.push_back((p + shift) * S(img));
  return out;
}

// The shackle is drawn first: its half circle ends at y 0.44, exactly the top of the body, which
// then hides the rounded line ends.
void Lock(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  Arc(r, P(img, 0.5f, 0.44f), 0.18f * s, -90, 90, 0.09f * s, Color::Rgb(170, 175, 185));
  r.RoundedBox(P(img, 0.5f, 0.66f), {0.3f * s, 0.22f * s}, 0.06f * s, kGoldDark);
  // Smaller than the dark box and a little higher, so the dark edge is 0.01 thick at the top and
  // 0.05 at the bottom.
  r.RoundedBox(P(img, 0.5f, 0.64f), {0.28f * s, 0.19f * s}, 0.05f * s, kGold);
  r.Circle(P(img, 0.5f, 0.6f), 0.055f * s, kInk);
  // Starts at the centre of the round hole, so the two make one keyhole.
  r.Line(P(img, 0.5f, 0.6f), P(img, 0.5f, 0.74f), 0.05f * s, kInk);
}
void Coin(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  // The dark disc lies 0.04 lower than the gold one and shows beneath it as the coin's thickness.
  r.Circle(P(img, 0.5f, 0.52f), 0.42f * s, kGoldDark);
  r.Circle(P(img, 0.5f, 0.48f), 0.42f * s, kGold);
  r.Ring(P(img, 0.5f, 0.48f), 0.32f * s, 0.035f * s, kGoldDark);
  // The same trick for the star: the dark copy, 0.02 lower, becomes the shadow of the light one.
  r.Polygon(StarPoints(P(img, 0.5f, 0.49f), 5, 0.2f * s, 0.09f * s), kGoldDark);
  r.Polygon(StarPoints(P(img, 0.5f, 0.47f), 5, 0.2f * s, 0.09f * s), Color::Rgb(255, 232, 120));
}
// The part shared by both sound icons. It fills the left half, up to x 0.5, and leaves the right
// half for the waves or the cross.
void Speaker(engine::Image& img) {
  Raster r(img);
  r.Polygon(
      Unit(img, {{0.14f, 0.38f}, {0.3f, 0.38f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.62f}, {0.14f, 0.62f}}),
      kWhite);
}
void SoundOn(engine::Image& img) {
  Speaker(img);
  // A second Raster on the same image simply goes on drawing over what Speaker left there.
  Raster r(img);
  float s = S(img);
  // 90 degrees points right, so 45 to 135 is an arc centred on the speaker's axis. The outer wave
  // sweeps a little wider, from 40 to 140.
  Arc(r, P(img, 0.5f, 0.5f), 0.16f * s, 45, 135, 0.07f * s, kWhite);
  Arc(r, P(img, 0.5f, 0.5f), 0.3f * s, 40, 140, 0.07f * s, kWhite);
}
void SoundOff(engine::Image& img) {
  Speaker(img);
  Raster r(img);
  float s = S(img);
  Color red = Color::Rgb(235, 60, 60);
  // The two strokes cross at (0.73, 0.5), level with the speaker's middle.
  r.Line(P(img, 0.6f, 0.36f), P(img, 0.86f, 0.64f), 0.08f * s, red);
  r.Line(P(img, 0.86f, 0.36f), P(img, 0.6f, 0.64f), 0.08f * s, red);
}
void Nitro(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  Color blue = Color::Rgb(40, 130, 240), light = Color::Rgb(150, 210, 255);
  // The bottle, from y 0.3 to 0.9; the neck below overlaps its top edge, and the red valve in turn
  // overlaps the neck.
  r.RoundedBox(P(img, 0.5f, 0.6f), {0.17f * s, 0.3f * s}, 0.14f * s, blue);
  // A translucent strip left of the middle, so the blue shows through as a gleam.
  r.RoundedBox(P(img, 0.44f, 0.6f), {0.04f * s, 0.22f * s}, 0.04f * s, Color(1, 1, 1, 0.35f));
  r.RoundedBox(P(img, 0.5f, 0.56f), {0.17f * s, 0.05f * s}, 0.01f * s, light);
  r.RoundedBox(P(img, 0.5f, 0.24f), {0.06f * s, 0.06f * s}, 0.02f * s, Color::Rgb(200, 200, 210));
  r.RoundedBox(P(img, 0.5f, 0.15f), {0.13f * s, 0.035f * s}, 0.02f * s, Color::Rgb(230, 50, 50));
  r.Polygon(
      Unit(img,
           {{0.5f, 0.42f}, {0.58f, 0.6f}, {0.52f, 0.6f}, {0.56f, 0.74f}, {0.43f, 0.54f}, {0.49f, 0.54f}}),
      Color::Rgb(255, 220, 60));
}
// `dir` is 1 for right and -1 for left, and mirrors the chevron about x 0.5. For 1 the open ends
// are at 0.36 and the tip at 0.66; for -1 they are at 0.64 and 0.34.
void Arrow(engine::Image& img, float dir) {
  Raster r(img);
  float s = S(img);
  auto chevron = [&](Vector2 shift, Color c) {
    float x0 = 0.5f - dir * 0.14f, x1 = 0.5f + dir * 0.16f;
    // The shadow is translucent, so drawing both strokes in one polyline matters: two separate
    // lines would leave a darker patch at the tip.
    r.Polyline(Unit(img, {{x0, 0.2f}, {x1, 0.5f}, {x0, 0.8f}}, shift), 0.13f * s, c, false);
  };
  // The shadow goes first and slightly lower, so that the white chevron covers all but its lower
  // edge.
  chevron({0.f, 0.02f}, kShadow);
  chevron({0.f, 0.f}, kWhite);
}
void ArrowLeft(engine::Image& img) {
  Arrow(img, -1);
}
void ArrowRight(engine::Image& img) {
  Arrow(img, 1);
}
void Pause(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  // Bars 0.16 wide centred 0.13 either side of the middle, which leaves a gap of 0.1.
  for (float x : {0.37f, 0.63f}) r.RoundedBox(P(img, x, 0.5f), {0.08f * s, 0.28f * s}, 0.04f * s, kWhite);
}
void CameraIcon(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  r.RoundedBox(P(img, 0.5f, 0.56f), {0.36f * s, 0.24f * s}, 0.06f * s, kWhite);
  r.RoundedBox(P(img, 0.4f, 0.3f), {0.1f * s, 0.05f * s}, 0.02f * s, kWhite);
  // The white disc on top leaves a dark lens ring between radius 0.1 and 0.15.
  r.Circle(P(img, 0.5f, 0.56f), 0.15f * s, kInk);
  r.Circle(P(img, 0.5f, 0.56f), 0.1f * s, kWhite);
}
void Reset(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  // Runs clockwise from 40 to 320 degrees, which leaves a gap of 80 degrees centred at the top for
  // the arrowhead.
  Arc(r, P(img, 0.5f, 0.52f), 0.27f * s, 40, 320, 0.09f * s, kWhite);
  // The arc's starting end, worked out with the same angle, radius and centre as above: about
  // (0.67, 0.31). The arrowhead is placed around it, so a change to the arc must be repeated here.
  Vector2 tip = P(img, 0.5f + std::sin(40.f * engine::kDeg2Rad) * 0.27f,
                  0.52f - std::cos(40.f * engine::kDeg2Rad) * 0.27f);
  r.Polygon(
      {tip + Vector2(-0.16f, -0.1f) * s, tip + Vector2(0.1f, -0.12f) * s, tip + Vector2(0.02f, 0.13f) * s},
      kWhite);
}
void Home(engine::Image& img) {
  Raster r(img);
  r.Polygon(Unit(img, {{0.5f, 0.16f}, {0.86f, 0.5f}, {0.14f, 0.5f}}), kWhite);
  // The walls start at 0.46, above the eaves at 0.5, where the roof is already wider than they
  // are; the overlap hides the seam.
  r.Polygon(Unit(img, {{0.24f, 0.46f}, {0.76f, 0.46f}, {0.76f, 0.84f}, {0.24f, 0.84f}}), kWhite);
  r.Polygon(Unit(img, {{0.43f, 0.6f}, {0.57f, 0.6f}, {0.57f, 0.84f}, {0.43f, 0.84f}}), kInk);
}
void Star(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  // Centred at 0.54 because a five-pointed star reaches 0.4 up but only about 0.32 down to its
  // lower tips. It then spans roughly 0.14 to 0.86 and looks centred.
  r.Polygon(StarPoints(P(img, 0.5f, 0.54f), 5, 0.4f * s, 0.17f * s), kGold);
}
void Leaderboard(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  // The three columns stand on one line: centre plus half height is 0.84 for each. Their tops are
  // at 0.30 in the middle, 0.48 on the left and 0.58 on the right.
  r.RoundedBox(P(img, 0.5f, 0.57f), {0.12f * s, 0.27f * s}, 0.02f * s, kGold);
  r.RoundedBox(P(img, 0.25f, 0.66f), {0.11f * s, 0.18f * s}, 0.02f * s, Color::Rgb(200, 205, 215));
  r.RoundedBox(P(img, 0.75f, 0.71f), {0.11f * s, 0.13f * s}, 0.02f * s, Color::Rgb(210, 140, 80));
  r.Polygon(StarPoints(P(img, 0.5f, 0.17f), 5, 0.09f * s, 0.04f * s), kWhite);
}
void Share(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  Vector2 a = P(img, 0.7f, 0.24f), b = P(img, 0.3f, 0.5f), c = P(img, 0.7f, 0.76f);
  r.Line(a, b, 0.06f * s, kWhite);
  r.Line(b, c, 0.06f * s, kWhite);
  // Discs over the line ends turn the two strokes into three joined nodes.
  for (Vector2 p : {a, b, c}) r.Circle(p, 0.12f * s, kWhite);
}
void Video(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  r.RoundedBox(P(img, 0.5f, 0.5f), {0.4f * s, 0.3f * s}, 0.08f * s, Color::Rgb(230, 50, 60));
  // Its centre of area lies at about x 0.5, so the triangle looks centred in the red box.
  r.Polygon(Unit(img, {{0.42f, 0.34f}, {0.66f, 0.5f}, {0.42f, 0.66f}}), kWhite);
}
void MoreGames(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  for (float x : {0.32f, 0.68f})
    for (float y : {0.32f, 0.68f}) r.RoundedBox(P(img, x, y), {0.14f * s, 0.14f * s}, 0.04f * s, kWhite);
}
// Eight teeth round a wheel with a hole in it.
void Gear(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  Vector2 c = P(img, 0.5f, 0.5f);
  for (int k = 0; k < 8; ++k) {
    float a = k * engine::kPi / 4.f;
    Vector2 dir(std::cos(a), std::sin(a));
    // Each tooth begins at 0.2, inside the wheel of radius 0.27 drawn next, so it joins without a
    // gap; its round end reaches 0.425.
    r.Line(c + dir * (0.2f * s), c + dir * (0.36f * s), 0.13f * s, kWhite);
  }
  r.Circle(c, 0.27f * s, kWhite);
  // The hole is painted in the dark ink colour, not cut out, so it stays dark on any background.
  r.Circle(c, 0.11f * s, kInk);
}
void Close(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  r.Line(P(img, 0.26f, 0.26f), P(img, 0.74f, 0.74f), 0.11f * s, kWhite);
  r.Line(P(img, 0.74f, 0.26f), P(img, 0.26f, 0.74f), 0.11f * s, kWhite);
}

// White shapes with a soft top light and a darker lower edge; the widget's colour tints them.
void Panel(engine::Image& img, float radius, float topLight) {
  Raster r(img);
  float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
  // The grey shape reaches the bottom row at h, while the white one over it stops at h - 3, so
  // three pixels of grey remain as the lower edge. These margins are in pixels and do not scale
  // with the image.
  r.RoundedBox({w / 2, h / 2 + 2}, {w / 2 - 2, h / 2 - 2}, radius, Color(0.6f, 0.6f, 0.6f));
  r.RoundedBox({w / 2, h / 2}, {w / 2 - 2, h / 2 - 3}, radius, kWhite);
  r.RoundedBox({w / 2, h * 0.3f}, {w / 2 - 8, h * 0.18f}, radius * 0.7f, Color(1, 1, 1, topLight));
}
void Button(engine::Image& img) {
  // A top light of 0 leaves out the highlight, so the button starts as the white shape with its
  // grey edge.
  Panel(img, 26, 0.f);
  Raster r(img);
  float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
  // A faint darker band along the bottom gives the button its thickness.
  r.RoundedBox({w / 2, h * 0.78f}, {w / 2 - 6, h * 0.12f}, 16, Color(0.85f, 0.85f, 0.85f, 0.6f));
}
void ButtonRound(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  // As in Panel, the grey disc ends at the bottom of the picture and the white one three pixels
  // above it.
  r.Circle({s / 2, s / 2 + 2}, s / 2 - 2, Color(0.6f, 0.6f, 0.6f));
  r.Circle({s / 2, s / 2}, s / 2 - 3, kWhite);
  r.Circle({s / 2, s * 0.62f}, s * 0.3f, Color(0.85f, 0.85f, 0.85f, 0.5f));
}
void PanelSprite(engine::Image& img) {
  Raster r(img);
  float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
  // One pixel of margin keeps the soft edge inside the image. The corner radius is a fixed 28
  // pixels, whatever the size.
  r.RoundedBox({w / 2, h / 2}, {w / 2 - 1, h / 2 - 1}, 28, kWhite);
}
void Bar(engine::Image& img) {
  Raster r(img);
  float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
  // A radius equal to the half height makes both ends full half circles: 15 pixels at a height of
  // 32.
  r.RoundedBox({w / 2, h / 2}, {w / 2 - 1, h / 2 - 1}, h / 2 - 1, kWhite);
}
void Lamp(engine::Image& img) {
  Raster r(img);
  float s = S(img);
  r.Circle({s / 2, s / 2}, s / 2 - 2, Color(0.55f, 0.55f, 0.55f));
  // Eight pixels smaller than the grey disc, which stays visible as the lamp's rim.
  r.Circle({s / 2, s / 2}, s / 2 - 10, kWhite);
  r.Circle({s * 0.4f, s * 0.38f}, s * 0.12f, Color(1, 1, 1, 0.9f));
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid and later calls give the same list. Each row gives a name, its use, the width, the
// height and the drawing function; a new sprite needs a row here and a function above.
const std::vector<SpriteDef>& Sprites() {
  static const std::vector<SpriteDef> sprites = {
      {"UI/Lock", "a locked car, level or avatar", 128, 128, Lock},
      {"UI/Coin", "coins, prices and rewards", 128, 128, Coin},
      {"UI/SoundOn", "the sound button while sound is on", 128, 128, SoundOn},
      {"UI/SoundOff", "the sound button while sound is off", 128, 128, SoundOff},
      {"UI/Nitro", "the nitro button and gauge", 128, 128, Nitro},
      {"UI/ArrowLeft", "previous car or level", 128, 128, ArrowLeft},
      {"UI/ArrowRight", "next car or level", 128, 128, ArrowRight},
      {"UI/Pause", "the race's pause button", 128, 128, Pause},
      {"UI/Camera", "the race's camera button", 128, 128, CameraIcon},
      {"UI/Reset", "the race's reset button and restart", 128, 128, Reset},
      {"UI/Home", "back to the menu", 128, 128, Home},
      {"UI/Star", "rate the game", 128, 128, Star},
      {"UI/Leaderboard", "the leaderboard button", 128, 128, Leaderboard},
      {"UI/Share", "share a result", 128, 128, Share},
      {"UI/Video", "watch a video for coins", 128, 128, Video},
      {"UI/MoreGames", "more games", 128, 128, MoreGames},
      {"UI/Close", "close a panel", 128, 128, Close},
      {"UI/Gear", "the settings button", 128, 128, Gear},
      {"UI/Button", "a wide button, tinted by its widget", 256, 96, Button},
      {"UI/ButtonRound", "a round button, tinted by its widget", 128, 128, ButtonRound},
      {"UI/Panel", "a panel's background, tinted by its widget", 256, 256, PanelSprite},
      {"UI/Bar", "a rating or nitro bar, filled and tinted by its widget", 256, 32, Bar},
      {"UI/Lamp", "a start light, tinted by its widget", 128, 128, Lamp},
  };
  return sprites;
}

// Draws afresh on each call and keeps no copy. The image takes its size from the row before
// drawing, because the drawing functions read their scale from it.
engine::Image SpriteImage(const SpriteDef& def) {
  engine::Image img(def.width, def.height);
  def.draw(img);
  return img;
}

}  // namespace content
