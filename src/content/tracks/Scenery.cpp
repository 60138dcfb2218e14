/*
 * Fills the surroundings of a circuit with pieces, looking for free ground along the centre line
 * and giving up on a piece when no room is found. One Placer runs through the four Place functions
 * and carries the random generator, the growing meshes and the list of occupied discs. The order
 * of the calls matters: the steps share one random sequence, and later pieces keep off the discs
 * that earlier ones took.
 */
#include "content/tracks/Scenery.h"

#include <cmath>
#include <vector>

#include "content/tracks/RaceLayout.h"
#include "content/tracks/TrackDimensions.h"

namespace content {

namespace {

struct Placer {
  const TrackDef& track;
  const CentreLine& line;
  const Terrain& terrain;
  ContentRandom rng;
  SceneryMeshes meshes;
  struct Disc {
    float x, z, r;
  };
  std::vector<Disc> taken;

  // Whether a disc of radius r at p keeps clear of every road and of everything placed.
  bool Free(Vector3 p, float r) const {
    for (int i : line.Near(p, r + 12.f))
      if (FlatDistance(line[i].position, p) < HalfCorridor(line[i].halfWidth) + r + 1.f) return false;
    for (const Disc& d : taken)
      if (std::hypot(d.x - p.x, d.z - p.z) < d.r + r) return false;
    return true;
  }
  // A frame on the ground at p facing `facing` (on the ground plane).
  Frame Ground(Vector3 p, Vector3 facing) const {
    Frame f;
    f.origin = {p.x, terrain.HeightAt(p.x, p.z), p.z};
    f.forward = Vector3(facing.x, 0, facing.z).Normalized();
    f.right = {f.forward.z, 0, -f.forward.x};
    return f;
  }
  // A spot beside the road at a random distance, `gap` to `gap + spread` beyond the walls.
  bool Spot(float r, float gap, float spread, Vector3& p, CentreSample& s) {
    // After twelve failures p and s still hold the last rejected try, so callers must use them
    // only when this returns true.
    for (int attempt = 0; attempt < 12; ++attempt) {
      s = line.At(rng.Range(0.f, line.length()));
      float side = rng.Chance(0.5f) ? 1.f : -1.f;
      float off = HalfCorridor(s.halfWidth) + r + gap + rng.Range(0.f, spread);
      p = s.position + s.right * (side * off);
      if (Free(p, r)) return true;
    }
    return false;
  }
  void Take(Vector3 p, float r) { taken.push_back({p.x, p.z, r}); }
  // Rounds to the nearest whole piece: 0.5 per 100 m on a 1300 m track is 6.5, so 7.
  int CountFor(float per100m) { return static_cast<int>(std::lround(per100m * line.length() / 100.f)); }
};

void PlaceGantryAndStands(Placer& pl) {
  const CentreSample& start = pl.line[0];
  float span = 2 * HalfCorridor(start.halfWidth) + 1.2f;
  Frame gantry = pl.Ground(start.position, start.flatForward);
  // The terrain along the road lies below its surface, so the gantry takes its height from the
  // road.
  gantry.origin.y = start.position.y;
  AddStartGantry(pl.meshes, gantry, span, pl.track.theme);
  for (float side : {-1.f, 1.f}) pl.Take(start.position + start.right * (side * span / 2), 1.f);
  // The main grandstand looks onto the grid; the others onto straights further round.
  for (int k = 0; k < pl.track.scenery.stands; ++k) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      // The first stand tries from 28 m before the start line to 29 m past it in steps of 3 m; the
      // others draw a random distance.
      float d = k == 0 ? -28.f + attempt * 3.f : pl.rng.Range(0.f, pl.line.length());
      CentreSample s = pl.line.At(d);
      if (std::fabs(s.curvature) > 1.f / 250.f && k > 0) continue;
      float side = (k + attempt) % 2 ? 1.f : -1.f;
      Vector3 p = s.position + s.right * (side * (HalfCorridor(s.halfWidth) + 6.5f));
      Vector3 a = p + s.flatForward * 13.f, b = p - s.flatForward * 13.f;
      if (!pl.Free(p, 6.f) || !pl.Free(a, 6.f) || !pl.Free(b, 6.f)) continue;
      AddGrandstand(pl.meshes, pl.Ground(p + s.right * (side * -2.f), s.right * -side), 32.f, pl.track.theme,
                    pl.rng);
      pl.Take(p, 7.f), pl.Take(a, 7.f), pl.Take(b, 7.f);
      break;
    }
  }
}

void PlaceLamps(Placer& pl) {
  float per = pl.track.scenery.lampsPer100m;
  if (per <= 0) return;
  float step = 100.f / per;
  int k = 0;
  // k also advances past skipped lamps, which keeps the sides alternating by position. At 4 lamps
  // per 100 m the step is 25 m: left at 12.5 m, right at 37.5 m.
  for (float d = step / 2; d < pl.line.length(); d += step, ++k) {
    CentreSample s = pl.line.At(d);
    float side = k % 2 ? 1.f : -1.f;
    Vector3 p = s.position + s.right * (side * (HalfCorridor(s.halfWidth) + 0.5f));
    bool clear = true;
    for (const auto& disc : pl.taken) clear = clear && std::hypot(disc.x - p.x, disc.z - p.z) > disc.r + 0.5f;
    if (!clear || NearOtherPart(pl.line, p, d, 30.f, 0.3f)) continue;
    Frame f = pl.Ground(p, s.right * -side);
    // On the ground beside the road, or on the road's own level where the road is raised.
    float foot = f.origin.y;
    // Ground 0.5 m below the road keeps the foot there and gives a pool height of 0.5; a road 4 m
    // up, or ground above the road, puts the foot at road level and the pool height at 0.
    f.origin.y = s.position.y - foot > 1.5f ? s.position.y : std::min(foot, s.position.y);
    AddLamp(pl.meshes, f, pl.track.theme, s.position.y - f.origin.y);
  }
}

void PlaceBuildings(Placer& pl) {
  bool city = pl.track.scenery.rim <= 0;
  for (int k = 0, n = pl.CountFor(pl.track.scenery.buildingsPer100m); k < n; ++k) {
    Vector3 size{pl.rng.Range(10.f, 20.f), city ? pl.rng.Range(10.f, 34.f) : pl.rng.Range(6.f, 12.f),
                 pl.rng.Range(10.f, 16.f)};
    // Half the diagonal, so the disc covers the corners whichever way the block faces: 20 by 16 m
    // gives about 12.8 m.
    float r = std::hypot(size.x, size.z) / 2;
    Vector3 p;
    CentreSample s;
    if (!pl.Spot(r, city ? 2.f : 8.f, city ? 14.f : 40.f, p, s)) continue;
    AddBuilding(pl.meshes, pl.Ground(p, s.flatForward), size, pl.track.theme, pl.rng);
    pl.Take(p, r);
  }
}

void PlaceNature(Placer& pl) {
  const SceneryMix& mix = pl.track.scenery;
  for (int k = 0, n = pl.CountFor(mix.rocksPer100m); k < n; ++k) {
    float size = pl.rng.Range(1.f, 4.f);
    Vector3 p;
    CentreSample s;
    if (!pl.Spot(size, 3.f, 60.f, p, s)) continue;
    AddRock(pl.meshes, pl.Ground(p, s.flatForward), size, pl.track.theme, pl.rng);
    pl.Take(p, size);
  }
  for (int k = 0, n = pl.CountFor(mix.treesPer100m); k < n; ++k) {
    Vector3 p;
    CentreSample s;
    if (!pl.Spot(1.5f, 1.5f, k % 3 ? 25.f : 90.f, p, s)) continue;
    AddTree(pl.meshes, pl.Ground(p, s.flatForward), mix.trees, pl.track.theme, pl.rng);
    pl.Take(p, 1.5f);
  }
  for (int k = 0, n = static_cast<int>(pl.line.length() / 220.f); k < n; ++k) {
    Vector3 p;
    CentreSample s;
    if (!pl.Spot(4.5f, 1.f, 4.f, p, s)) continue;
    // Spot does not return the side it picked, so it is read back from the sign of p's lateral
    // offset.
    float side = pl.line.Lateral(pl.line.Nearest(p), p) > 0 ? 1.f : -1.f;
    AddBillboard(pl.meshes, pl.Ground(p, s.right * -side), pl.track.theme, pl.rng);
    pl.Take(p, 4.5f);
  }
}

}  // namespace

SceneryMeshes BuildScenery(const TrackDef& track, const CentreLine& line, const Terrain& terrain) {
  Placer pl{track, line, terrain, ContentRandom(static_cast<std::uint64_t>(track.number) + 1000u), {}, {}};
  PlaceGantryAndStands(pl);
  PlaceLamps(pl);
  PlaceBuildings(pl);
  PlaceNature(pl);
  // A member of a local is not moved implicitly; without std::move the meshes would be copied.
  return std::move(pl.meshes);
}

}  // namespace content
