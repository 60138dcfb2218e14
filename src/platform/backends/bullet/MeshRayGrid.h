#pragma once
// A grid over a static triangle mesh, seen from above, for ray tests. Bullet walks a mesh's
// tree from the root for every ray, and the long, thin strips a track's collider is made of give
// that tree large, overlapping boxes, so even a wheel's short ray visits hundreds of its nodes.
// Here a ray looks only at the triangles listed in the cells under it, and each goes through
// Bullet's own triangle test, so the hit is the one Bullet's walk would find. Built once per
// mesh (meshes are shared between loads of a scene).

#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine::bullet {

class MeshRayGrid {
 public:
  // The triangles of `shape`, taken in the order its tree hands them out, which is the order in
  // which its walk meets them: two triangles a ray meets at the same distance then settle the
  // tie as Bullet would.
  explicit MeshRayGrid(const btBvhTriangleMeshShape& shape);

  // Hands every triangle the segment from `a` to `b` (in the mesh's frame) could meet to
  // `callback`, each once, as Bullet's tree walk would hand it the triangles it meets.
  void Cast(const btVector3& a, const btVector3& b, btTriangleRaycastCallback& callback) const;

  // Hands every triangle whose bounds meet the box from `lo` to `hi` to `callback`, each once and
  // in the tree's order, as the tree's own walk would for contacts with the scenery; a triangle
  // whose plane passes well clear of the box is left out (it could make no contact).
  void ForBox(const btVector3& lo, const btVector3& hi, btTriangleCallback& callback) const;

  std::size_t triangleCount() const { return triangles_.size(); }

 private:
  // The bounds come first: most triangles a ray looks at are left out on them alone, from the
  // first cache line.
  struct Triangle {
    btVector3 min, max;
    btVector3 normal;  // not normalised, as Bullet's triangle test makes it
    btScalar planeD;   // normal . v[0]
    btScalar normalLength;
    // Seen from above: its three edges as lines a x + b z + c (metres, inside positive), when it
    // lies flat enough to show an area from above.
    btScalar edge[3][3];
    bool flat;
    int index;
    btVector3 v[3];
  };
  static Triangle Make(const btVector3& a, const btVector3& b, const btVector3& c, int index);
  static bool OutsideAnEdge(const Triangle& t, btScalar cx, btScalar cz, btScalar hx, btScalar hz);
  static bool PlaneMisses(const Triangle& t, const btVector3& lo, const btVector3& hi);
  // A ray's ends, bounds, size and footprint from above, as the quick test reads them.
  struct Segment {
    Segment(const btVector3& from, const btVector3& to);
    btVector3 a, b, lo, hi;
    btScalar scale, cx, cz, hx, hz;
  };
  static bool CannotHit(const Triangle& t, const Segment& s);
  void BuildCells();
  std::uint32_t NextStamp() const;
  void HandOn(btTriangleCallback& callback) const;
  template <class Visit>
  void ForCells(const Triangle& t, Visit visit) const;

  std::vector<Triangle> triangles_;
  btScalar x0_ = 0, z0_ = 0;
  int columns_ = 1, rows_ = 1;
  std::vector<std::uint32_t> cellStart_, cellTriangles_;  // cell c holds [start[c], start[c + 1])
  // Which cast last handed each triangle on, so a ray over several cells hands it once.
  mutable std::vector<std::uint32_t> handedBy_;
  mutable std::uint32_t casts_ = 0;
  mutable std::vector<std::uint32_t> candidates_;
};

}  // namespace engine::bullet
