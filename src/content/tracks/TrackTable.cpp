/*
 * Fills one TrackDef per circuit and serves them from a single list built on first use. Each
 * function starts from the defaults in the header and sets only what differs, so changing a
 * default alters the tracks that leave it alone. The rows are positional: a point reads x, z,
 * height, radius, and a scenery row reads tree kind, then trees, buildings, lamps and rocks per
 * 100 metres, then stands, hills and rim. Reordering those fields could change the tables' meaning
 * without a compile error.
 */
#include "content/tracks/TrackDef.h"

namespace content {

namespace {

using engine::Color;

TrackDef Oval() {
  TrackDef t;
  t.number = 0;
  t.name = "Sunset Speedway";
  t.character = "a fast oval: two long straights and four flat-out quarter turns";
  t.roadWidth = 16;
  // A right-angle corner uses up its own radius of each leg. The 180 m ends hold two 90 m arcs
  // exactly, making half circles, and the 500 m sides keep 500 - 90 - 90 = 320 m of straight.
  t.points = {{90, 0, 0}, {90, 250, 0, 90}, {-90, 250, 0, 90}, {-90, -250, 0, 90}, {90, -250, 0, 90}};
  t.theme.skyTop = Color::Rgb(60, 90, 170);
  t.theme.skyHorizon = Color::Rgb(250, 190, 140);
  t.theme.sun = Color::Rgb(255, 225, 190);
  t.theme.sunPitch = 25, t.theme.sunYaw = 120;
  t.scenery = {TreeKind::Broadleaf, 3, 0, 2, 0, 4, 3, 30};
  return t;
}

TrackDef Streets() {
  TrackDef t;
  t.number = 1;
  t.name = "Harbour Streets";
  t.character = "a technical street circuit: twelve tight right angles between the blocks";
  t.roadWidth = 11;
  // Neighbouring radii must fit in the leg they share: 16 + 14 out of 80 m leaves 50 m straight.
  // The tightest radius, 12, also exceeds the 6.9 m from the centre line to the wall's far side.
  t.points = {{0, 0, 0},         {0, 160, 0, 16},   {80, 160, 0, 14},  {80, 100, 0, 12},  {170, 100, 0, 16},
              {170, 200, 0, 18}, {260, 200, 0, 16}, {260, -60, 0, 20}, {150, -60, 0, 14}, {150, 20, 0, 12},
              {60, 20, 0, 12},   {60, -100, 0, 15}, {0, -100, 0, 15}};
  t.theme.groundA = Color::Rgb(120, 122, 126);
  t.theme.groundB = Color::Rgb(140, 140, 142);
  t.scenery = {TreeKind::Broadleaf, 2, 6, 5, 0, 2, 0, 0};
  return t;
}

TrackDef Mountain() {
  TrackDef t;
  t.number = 2;
  t.name = "Alpine Pass";
  t.character = "a mountain road: a long climb through two switchbacks, a ridge run and a fast descent";
  t.roadWidth = 12;
  // Each switchback is a pair of 16 m corners on a 50 m leg, which leaves 18 m between the arcs.
  t.points = {{0, 0, 0},           {0, 140, 0, 35},    {260, 140, 14, 16}, {260, 190, 16, 16},
              {40, 190, 28, 16},   {40, 240, 30, 16},  {330, 240, 34, 40}, {360, 40, 26, 60},
              {300, -150, 14, 50}, {140, -200, 6, 50}, {0, -130, 0, 35}};
  t.theme.foliage = Color::Rgb(40, 95, 60);
  t.scenery = {TreeKind::Pine, 10, 0, 0, 2, 1, 30, 90};
  return t;
}

TrackDef FigureEight() {
  TrackDef t;
  t.number = 3;
  t.name = "Crossover";
  t.character = "a figure-of-eight: one diagonal runs under the bridge that carries the other";
  t.roadWidth = 13;
  t.deckAbove = 3.5f;
  // The diagonals cross at the origin, one at height 0 and the other between two points at 8.5,
  // above the 5.5 of kBridgeClearance. Those two points need no radius because they lie on a
  // straight line.
  t.points = {{-60, -60, 0},   {160, 160, 0, 60},  {0, 320, 1.5f, 60},  {-160, 160, 3, 60}, {-35, 35, 8.5f},
              {35, -35, 8.5f}, {160, -160, 3, 60}, {0, -320, 1.5f, 60}, {-160, -160, 0, 60}};
  t.scenery = {TreeKind::Broadleaf, 6, 0, 1, 0, 2, 4, 35};
  return t;
}

TrackDef Sweepers() {
  TrackDef t;
  t.number = 4;
  t.name = "Coastal Sweepers";
  t.character = "long sweepers along the shore: fast, flowing, wide open";
  t.roadWidth = 14;
  // Gentle turns take less of a leg than their radius: at the second point the heading changes by
  // about 39 degrees, so the 140 m arc uses roughly 49 m of each leg.
  t.points = {{0, 0, 0},           {0, 220, 1, 140},    {160, 420, 3, 120},
              {380, 400, 4, 150},  {430, 150, 2, 110},  {300, -20, 1, 90},
              {380, -200, 0, 100}, {220, -330, 0, 120}, {0, -250, 0, 110}};
  t.theme.groundA = Color::Rgb(220, 200, 150);
  t.theme.groundB = Color::Rgb(200, 185, 140);
  t.scenery = {TreeKind::Palm, 4, 0.5f, 0, 1, 2, 3, 25};
  return t;
}

TrackDef Hairpins() {
  TrackDef t;
  t.number = 5;
  t.name = "Hairpin Hills";
  t.character = "hairpins: three slow U-turns stacked up a wooded hillside, then a long run back down";
  t.roadWidth = 12;
  // The U-turns put two 14 m arcs on a 35 m leg, leaving 7 m between them; a larger radius soon
  // stops fitting.
  t.points = {{0, 0, 0},           {0, 120, 0, 20},     {120, 120, 2, 14},  {120, 155, 3, 14},
              {-60, 155, 7, 14},   {-60, 190, 8, 14},   {120, 190, 12, 14}, {120, 225, 13, 14},
              {-100, 225, 15, 30}, {-100, -110, 2, 30}, {0, -110, 0, 20}};
  t.theme.foliage = Color::Rgb(190, 110, 40);
  t.scenery = {TreeKind::Broadleaf, 9, 0, 0, 1, 1, 12, 50};
  return t;
}

TrackDef Canyon() {
  TrackDef t;
  t.number = 6;
  t.name = "Desert Canyon";
  t.character = "a canyon run: a long back straight, a fast chicane and a tight exit onto the main straight";
  t.roadWidth = 13;
  t.points = {{0, 0, 0},          {0, 200, 0, 50},   {120, 300, 2, 40}, {300, 300, 3, 30},
              {340, 180, 3, 20},  {280, 120, 2, 20}, {340, 40, 2, 25},  {330, -250, 0, 60},
              {180, -300, 0, 45}, {60, -200, 0, 30}, {0, -100, 0, 25}};
  t.theme.groundA = Color::Rgb(200, 140, 90);
  t.theme.groundB = Color::Rgb(215, 160, 105);
  t.scenery = {TreeKind::Cactus, 4, 0, 0, 4, 1, 8, 70};
  return t;
}

TrackDef NightCity() {
  TrackDef t;
  t.number = 7;
  t.name = "Neon Docks";
  t.character = "a short night sprint round the docks under the street lights";
  t.roadWidth = 12;
  t.points = {{0, 0, 0},        {0, 110, 0, 20},    {90, 150, 0, 25},  {160, 90, 0, 18},
              {120, 10, 0, 14}, {150, -100, 0, 20}, {60, -140, 0, 20}, {0, -90, 0, 18}};
  t.theme.night = true;
  t.theme.sun = Color::Rgb(110, 120, 170);
  t.theme.ambient = Color(0.2f, 0.2f, 0.3f);
  t.theme.building = Color::Rgb(90, 92, 110);
  t.theme.fogStart = 60, t.theme.fogEnd = 420;
  t.theme.sunPitch = 60, t.theme.sunYaw = 200;
  t.theme.skyTop = Color::Rgb(8, 10, 30);
  t.theme.skyHorizon = Color::Rgb(40, 30, 80);
  t.theme.groundA = Color::Rgb(40, 40, 48);
  t.theme.groundB = Color::Rgb(50, 50, 58);
  t.scenery = {TreeKind::Bare, 1, 7, 8, 0, 1, 0, 0};
  return t;
}

}  // namespace

const std::vector<TrackDef>& Tracks() {
  // A track's position here must equal its number and the count must equal kTrackCount, because
  // TrackDataFor indexes by number. The list is never changed, so references into it stay valid.
  static const std::vector<TrackDef> tracks = {Oval(),     Streets(),  Mountain(), FigureEight(),
                                               Sweepers(), Hairpins(), Canyon(),   NightCity()};
  return tracks;
}

}  // namespace content
