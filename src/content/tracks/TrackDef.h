#pragma once
// The eight circuits as small tables: a closed centre line of control points, the road width,
// the look (theme colours, light, sky) and how much scenery stands around. Everything else of a
// track (its road, walls, ground, waypoints, grid and the computer drivers' line) is generated
// from these numbers, so a track is changed by editing its table.

#include <string>
#include <vector>

#include "platform/engine/core/Math.h"

namespace content {

// A corner of the track's plan: x and z on the ground plane (metres), y the height of the road
// there. With a radius the two straight legs that meet here are joined by an arc of that radius
// (the line does not pass through the point itself); without one the line passes through it.
// The line runs through the points in order and closes from the last to the first. The start
// and finish line lies on the first point (which takes no radius), and the cars drive towards
// the second.
struct ControlPoint {
  float x = 0, z = 0, y = 0;
  float radius = 0;
};

enum class TreeKind { Broadleaf, Pine, Palm, Cactus, Bare };
enum class WallKind { Concrete, Armco, Tyres };

struct TrackTheme {
  engine::Color road = engine::Color::Rgb(70, 72, 78);
  engine::Color roadLines = engine::Color::Rgb(235, 235, 225);
  engine::Color kerbA = engine::Color::Rgb(210, 40, 40);
  engine::Color kerbB = engine::Color::Rgb(240, 240, 240);
  engine::Color wall = engine::Color::Rgb(200, 200, 205);
  engine::Color wallStripe = engine::Color::Rgb(200, 40, 40);
  engine::Color groundA = engine::Color::Rgb(86, 140, 62);  // grass or sand, mixed with groundB
  engine::Color groundB = engine::Color::Rgb(110, 160, 70);
  engine::Color verge = engine::Color::Rgb(120, 110, 90);  // the strip along the outside of the walls
  engine::Color rock = engine::Color::Rgb(128, 122, 115);  // steep ground and boulders
  engine::Color foliage = engine::Color::Rgb(52, 120, 56);
  engine::Color trunk = engine::Color::Rgb(100, 70, 45);
  engine::Color building = engine::Color::Rgb(180, 175, 165);
  engine::Color accent = engine::Color::Rgb(230, 180, 40);  // stands, banners, thumbnails
  engine::Color skyTop = engine::Color::Rgb(70, 130, 205);
  engine::Color skyHorizon = engine::Color::Rgb(186, 206, 226);
  engine::Color sun = engine::Color::White();
  engine::Color ambient = engine::Color(0.45f, 0.47f, 0.52f);
  float sunPitch = 50, sunYaw = -30;  // degrees: the light shines down at sunPitch
  float fogStart = 80, fogEnd = 520;
  bool night = false;  // lamps glow, windows lit
};

// Scenery per 100 metres of track (both sides together) and the stands' count.
struct SceneryMix {
  TreeKind trees = TreeKind::Broadleaf;
  float treesPer100m = 6;
  float buildingsPer100m = 0;
  float lampsPer100m = 0;
  float rocksPer100m = 0;
  int stands = 2;   // grandstands; the first faces the start and finish line
  float hills = 6;  // height of the rolling ground away from the road, metres
  float rim = 40;   // height of the hills that close the horizon, metres
};

struct TrackDef {
  int number = 0;
  std::string name;       // shown in the docs and debug logs
  std::string character;  // one line: what driving it is like
  std::vector<ControlPoint> points;
  float roadWidth = 12;  // metres between the road's painted edges
  WallKind walls = WallKind::Concrete;
  // Road higher than this above the ground runs on a deck with pillars (the figure-of-eight's
  // bridge); the ground does not follow it up. Zero: the ground follows the road everywhere.
  float deckAbove = 0;
  bool kerbs = true;  // striped kerbs on the corners
  TrackTheme theme;
  SceneryMix scenery;
};

// The eight tracks, in track-number order.
const std::vector<TrackDef>& Tracks();
inline constexpr int kTrackCount = 8;

}  // namespace content
