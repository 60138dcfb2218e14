/*
 * Turns a track's data into the objects of a race scene: light and sky, visible meshes, colliders,
 * waypoints, starting grid, route points and camera. BuildTrackScene runs the builders in turn and
 * creates the "RaceLoader" object last, so whatever is put on it finds the track already built.
 * Materials, meshes and collider data come from a cache per track number that outlives the scene,
 * while the scene objects are made anew at each load. The hook that can replace the default loader
 * is kept for the whole run.
 */
#include "content/TrackScene.h"

#include <memory>
#include <string>

#include "content/art/Textures.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackDimensions.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/vehicle/ChaseCamera.h"
#include "race/RaceLoader.h"

namespace content {

namespace {

using engine::Color;
using engine::Material;
using engine::SceneObject;

// Holding the hook inside the function means it is constructed on first use, so it can be set from
// any point of the program's start-up.
RaceLoaderHook& Hook() {
  static RaceLoaderHook hook;
  return hook;
}

// The ground's levels of detail: every grid point near the camera, every second beyond 200 m,
// every fourth beyond 600 m (well into the fog, where a cell is a few pixels wide).
struct GroundLevel {
  int step;
  float beyond;
};
// Ordered from near to far with the full-detail level first: BuildSurroundings uses the first
// entry as the renderer's main mesh and the others as its further levels.
constexpr GroundLevel kGroundLevels[] = {{1, 0.f}, {2, 200.f}, {4, 600.f}};

// The materials and meshes of a track, made once per run and shared by every load of its scene.
struct TrackLook {
  std::shared_ptr<Material> road, ground, painted, glow, pools;
  std::vector<std::shared_ptr<const engine::MeshData>> roadColliders, wallColliders;
  // The ground in squares, each at every level of detail, nearest first.
  std::vector<std::vector<engine::MeshRenderer::Lod>> groundChunks;
  std::shared_ptr<engine::Mesh> roadMesh, markings, kerbs, walls, deck, scenery, lights, lightPools;
};

// Repeating matters because surfaces run their texture coordinates past 1, as the road does along
// its length.
std::shared_ptr<engine::Texture> Tiled(engine::Image image) {
  auto t = engine::Texture::Create(std::move(image));
  t->repeat = true;
  return t;
}

// The first call for a track fills its slot and later calls return it untouched, so changes made
// to the data afterwards do not show. The track number is the index into the array and must lie in
// 0 to kTrackCount - 1.
const TrackLook& LookOf(const TrackData& data) {
  static std::shared_ptr<TrackLook> looks[kTrackCount];
  auto& look = looks[data.def.number];
  if (look) return *look;
  look = std::make_shared<TrackLook>();
  look->road = Material::Textured(Tiled(RoadTexture(data.def.theme)));
  // The ground's grain has no lines: its nearest mip level looks the same as a blend of two
  // (at most 6 levels of 255 apart, along the far ground) for about 1.4x less per pixel.
  static auto grain = [] {
    auto t = Tiled(GroundTexture());
    t->blendMipLevels = false;
    return t;
  }();
  // The grain texture is made once and shared by the ground of every track, while the material
  // around it belongs to this track.
  look->ground = Material::Textured(grain);
  look->ground->textureScale = {1, 1};
  look->ground->drawOrder = 1;  // under the road, walls and scenery
  look->painted = Material::Create(Color::White());
  look->glow = Material::Create(Color::White());
  look->glow->unlit = true;
  look->pools = Material::Create(Color::White());
  look->pools->unlit = true;
  look->pools->transparent = true;
  const TrackGeometry& g = data.geometry;
  look->roadMesh = engine::Mesh::Create(g.road);
  for (int cz = 0; cz < data.terrain.chunksZ(); ++cz)
    for (int cx = 0; cx < data.terrain.chunksX(); ++cx) {
      // One entry per square, z in the outer loop and x in the inner, holding its meshes at steps
      // 1, 2 and 4 with the distances 0, 200 and 600.
      auto& levels = look->groundChunks.emplace_back();
      for (const GroundLevel& l : kGroundLevels)
        levels.push_back({engine::Mesh::Create(data.terrain.BuildChunk(cx, cz, l.step)), l.beyond});
    }
  look->markings = engine::Mesh::Create(g.markings);
  look->kerbs = engine::Mesh::Create(g.kerbs);
  look->walls = engine::Mesh::Create(g.walls);
  look->deck = engine::Mesh::Create(g.deck);
  look->scenery = engine::Mesh::Create(data.scenery.solid);
  look->lights = engine::Mesh::Create(data.scenery.glow);
  look->lightPools = engine::Mesh::Create(data.scenery.pools);
  // Each piece is copied into shared, constant data, so the colliders of every load can point at
  // the same triangles.
  for (const engine::MeshData& piece : g.roadColliders)
    look->roadColliders.push_back(std::make_shared<const engine::MeshData>(piece));
  for (const engine::MeshData& piece : g.wallColliders)
    look->wallColliders.push_back(std::make_shared<const engine::MeshData>(piece));
  return *look;
}

// A mesh without indices gets no object at all, so a part that a track lacks, such as a bridge,
// leaves no "Bridge" object to find by name.
void Static(SceneObject* parent, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
            const std::shared_ptr<Material>& material) {
  if (mesh->data().indices.empty()) return;
  SceneObject* o = SceneObject::Create(name, parent);
  o->AddComponent<engine::MeshRenderer>(mesh, material)->isStatic = true;
}

// The track's static colliders, one object per piece: "Road Collider 0", ...
void AddColliders(SceneObject* track, const std::string& name,
                  const std::vector<std::shared_ptr<const engine::MeshData>>& pieces,
                  engine::Collider::Role role) {
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    auto* collider = SceneObject::Create(name + " Collider " + std::to_string(k), track)
                         ->AddComponent<engine::MeshCollider>();
    collider->SetMesh(pieces[k]);
    collider->SetRole(role);
  }
}

void BuildSurroundings(const TrackData& data) {
  const TrackTheme& t = data.def.theme;
  SceneObject* sun = SceneObject::Create("Directional Light");
  sun->transform().SetEulerAngles({t.sunPitch, t.sunYaw, 0});
  auto* light = sun->AddComponent<engine::Light>();
  light->color = t.sun;
  light->ambient = t.ambient;
  // The fog takes the horizon's colour, so distant ground fades into the sky instead of ending at
  // a visible edge.
  light->fogColor = t.skyHorizon;
  light->fogStart = t.fogStart;
  light->fogEnd = t.fogEnd;
  light->skyTop = t.skyTop;
  light->skyHorizon = t.skyHorizon;

  const TrackLook& look = LookOf(data);
  SceneObject* track = SceneObject::Create("Track");
  SceneObject* ground = SceneObject::Create("Ground", track);
  for (const auto& levels : look.groundChunks) {
    auto* r = SceneObject::Create("GroundChunk", ground)
                  ->AddComponent<engine::MeshRenderer>(levels.front().mesh, look.ground);
    // The first level is already the renderer's own mesh, so the list of further levels starts at
    // the second.
    r->lods.assign(levels.begin() + 1, levels.end());
  }
  Static(track, "Road", look.roadMesh, look.road);
  Static(track, "Markings", look.markings, look.painted);
  Static(track, "Kerbs", look.kerbs, look.painted);
  Static(track, "Walls", look.walls, look.painted);
  Static(track, "Bridge", look.deck, look.painted);
  Static(track, "Scenery", look.scenery, look.painted);
  Static(track, "Lights", look.lights, look.glow);
  Static(track, "LightPools", look.lightPools, look.pools);
  AddColliders(track, "Road", look.roadColliders, engine::Collider::Role::Ground);
  AddColliders(track, "Walls", look.wallColliders, engine::Collider::Role::Barrier);
}

// Waypoints are numbered in the order of the layout, both in their names and as children of the
// container.
void BuildWaypoints(const TrackData& data) {
  SceneObject* container = SceneObject::Create("Waypoints Container");
  const auto& wps = data.layout.waypoints;
  for (std::size_t k = 0; k < wps.size(); ++k) {
    SceneObject* w = SceneObject::Create("Waypoint " + std::to_string(k), container);
    w->SetTag("waypoint");
    // The object stands a little above the road (where a reset car is put), the box on the road.
    w->transform().SetPosition(wps[k].position + Vector3(0, kWaypointLift, 0));
    w->transform().SetRotation(wps[k].rotation);
    auto* box = w->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(wps[k].size);
    // The centre is relative to the lifted object, so the lift is taken off again and the box of
    // an upright waypoint starts 0.5 below the layout's position. With a height of 6 and a lift of
    // 1 the centre is at 1.5, and the box reaches from -0.5 to 5.5 around that position.
    box->SetCenter({0, wps[k].size.y / 2 - kWaypointLift - 0.5f, 0});
  }
}

// Grid slots are raised by kGridLift and turned to face their forward direction; route points are
// placed exactly as the layout gives them, with no rotation. Both keep the layout's order in their
// names.
void BuildGridAndRoute(const TrackData& data) {
  SceneObject* grid = SceneObject::Create("StartPositions");
  const auto& slots = data.layout.grid;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    SceneObject* s = SceneObject::Create("StartPosition " + std::to_string(k), grid);
    s->transform().SetPosition(slots[k].position + Vector3(0, kGridLift, 0));
    s->transform().SetRotation(engine::Quaternion::LookRotation(slots[k].forward));
  }
  SceneObject* route = SceneObject::Create("AIRoute");
  const auto& pts = data.layout.route;
  for (std::size_t k = 0; k < pts.size(); ++k)
    SceneObject::Create("Point " + std::to_string(k), route)->transform().SetPosition(pts[k]);
}

// The race points the chase camera at the player's car; until then it looks down the grid.
void BuildChaseCamera(const TrackData& data) {
  SceneObject* o = SceneObject::Create("ChaseCamera");
  // The layout needs at least one grid slot and the line at least one point, since neither is
  // checked here. The camera starts 12 units behind the last slot and 4 above it, aimed 1 above
  // the line's first point.
  const GridSlot& last = data.layout.grid.back();
  o->transform().SetPosition(last.position - last.forward * 12.f + Vector3(0, 4.f, 0));
  o->transform().LookAt(data.line[0].position + Vector3(0, 1.f, 0));
  auto* camera = o->AddComponent<engine::Camera>();
  camera->fieldOfView = 55.f;
  camera->farClip = 1500.f;
  auto* chase = o->AddComponent<vehicle::ChaseCamera>();
  chase->distance = 7.f;
  chase->height = 2.6f;
  chase->horizontalFieldOfView = 108.f;
  chase->maxFieldOfView = 80.f;
  chase->lookAhead = 6.f;
  chase->lookHeight = 0.6f;
}

}  // namespace

// Takes effect at the next BuildTrackScene and replaces the hook set before; passing an empty
// function brings back the default RaceLoader.
void SetRaceLoaderHook(RaceLoaderHook hook) {
  Hook() = std::move(hook);
}

void BuildTrackScene(int number) {
  const TrackData& data = TrackDataFor(number);
  BuildSurroundings(data);
  BuildWaypoints(data);
  BuildGridAndRoute(data);
  BuildChaseCamera(data);
  SceneObject* loader = SceneObject::Create("RaceLoader");
  // A set hook takes over completely: no RaceLoader is added beside it, so the hook has to add one
  // itself if the race should still load.
  if (Hook())
    Hook()(*loader);
  else
    loader->AddComponent<game::RaceLoader>();
}

}  // namespace content
