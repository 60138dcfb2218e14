#include "platform/backends/bullet/MeshRayGrid.h"

#include <algorithm>
#include <cmath>

namespace engine::bullet {
namespace {

// Bullet's triangle test accepts hits a hair outside a triangle's edges; every bound here is
// widened by far more than that, so no triangle it would hit is left out.
constexpr btScalar kSlack = 0.05f;
// Cells of this many metres: a wheel's ray falls in one or two, each holding a handful of
// triangles.
constexpr btScalar kCell = 2.f;
// How far a box's contacts are looked for beyond its bounds, at the least (Bullet's own reach is
// its contact breaking threshold, 2 cm).
constexpr btScalar kPlaneSlack = 0.1f;

btVector3 Lower(const btVector3& a, const btVector3& b) {
  return {btMin(a.x(), b.x()), btMin(a.y(), b.y()), btMin(a.z(), b.z())};
}
btVector3 Upper(const btVector3& a, const btVector3& b) {
  return {btMax(a.x(), b.x()), btMax(a.y(), b.y()), btMax(a.z(), b.z())};
}
bool Overlap(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax) {
  return aMin.x() <= bMax.x() && aMax.x() >= bMin.x() && aMin.y() <= bMax.y() && aMax.y() >= bMin.y() &&
         aMin.z() <= bMax.z() && aMax.z() >= bMin.z();
}

}  // namespace

MeshRayGrid::MeshRayGrid(const btBvhTriangleMeshShape& shape) {
  struct Taker final : btTriangleCallback {
    explicit Taker(std::vector<Triangle>& out) : out(out) {}
    void processTriangle(btVector3* t, int, int index) override {
      out.push_back(Make(t[0], t[1], t[2], index));
    }
    std::vector<Triangle>& out;
  } taker(triangles_);
  const btVector3 everywhere(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  shape.processAllTriangles(&taker, -everywhere, everywhere);
  BuildCells();
}

MeshRayGrid::Triangle MeshRayGrid::Make(const btVector3& a, const btVector3& b, const btVector3& c,
                                        int index) {
  Triangle t{};
  t.v[0] = a, t.v[1] = b, t.v[2] = c;  // before anything is worked out from them
  t.index = index;
  const btVector3 slack(kSlack, kSlack, kSlack);
  t.min = Lower(Lower(a, b), c) - slack;
  t.max = Upper(Upper(a, b), c) + slack;
  t.normal = (b - a).cross(c - a);
  t.planeD = a.dot(t.normal);
  t.normalLength = t.normal.length();
  // Seen from above, with each edge's inside on the triangle's side whichever way it winds.
  const btScalar up = t.normal.y();
  t.flat = btFabs(up) > 0.05f * t.normalLength;
  for (int k = 0; t.flat && k < 3; ++k) {
    const btVector3 &p = t.v[k], &q = t.v[(k + 1) % 3];
    btScalar ex = p.z() - q.z(), ez = q.x() - p.x(), len = btSqrt(ex * ex + ez * ez);
    if (len < 1e-6f) {
      t.flat = false;
      break;
    }
    const btScalar sign = up > 0 ? -1.f : 1.f;
    ex = ex / len * sign;
    ez = ez / len * sign;
    t.edge[k][0] = ex;
    t.edge[k][1] = ez;
    t.edge[k][2] = -(ex * p.x() + ez * p.z());
  }
  return t;
}

// Whether a rectangle seen from above (centre, half sizes) lies wholly outside one of a flat
// triangle's edges, by more than the slack.
bool MeshRayGrid::OutsideAnEdge(const Triangle& t, btScalar cx, btScalar cz, btScalar hx, btScalar hz) {
  if (!t.flat) return false;
  for (const auto& e : t.edge)
    if (e[0] * cx + e[1] * cz + e[2] + btFabs(e[0]) * hx + btFabs(e[1]) * hz < -kSlack) return true;
  return false;
}

// Visits the cells a triangle goes into: those of its bounds that its shape from above meets (a
// road strip on the diagonal would otherwise fill a square of cells).
template <class Visit>
void MeshRayGrid::ForCells(const Triangle& t, Visit visit) const {
  int c0 = std::clamp(static_cast<int>((t.min.x() - x0_) / kCell), 0, columns_ - 1),
      c1 = std::clamp(static_cast<int>((t.max.x() - x0_) / kCell), 0, columns_ - 1),
      r0 = std::clamp(static_cast<int>((t.min.z() - z0_) / kCell), 0, rows_ - 1),
      r1 = std::clamp(static_cast<int>((t.max.z() - z0_) / kCell), 0, rows_ - 1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (!OutsideAnEdge(t, x0_ + (c + 0.5f) * kCell, z0_ + (r + 0.5f) * kCell, kCell / 2, kCell / 2))
        visit(static_cast<std::size_t>(r * columns_ + c));
}

void MeshRayGrid::BuildCells() {
  if (triangles_.empty()) return;
  btVector3 lo = triangles_[0].min, hi = triangles_[0].max;
  for (const Triangle& t : triangles_) lo = Lower(lo, t.min), hi = Upper(hi, t.max);
  x0_ = lo.x();
  z0_ = lo.z();
  columns_ = std::max(1, static_cast<int>(std::ceil((hi.x() - lo.x()) / kCell)));
  rows_ = std::max(1, static_cast<int>(std::ceil((hi.z() - lo.z()) / kCell)));
  // Counted first, then filled: one allocation for all the cells' lists.
  cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
  for (const Triangle& t : triangles_) ForCells(t, [&](std::size_t cell) { ++cellStart_[cell + 1]; });
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellTriangles_.resize(cellStart_.back());
  std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (std::uint32_t i = 0; i < triangles_.size(); ++i)
    ForCells(triangles_[i], [&](std::size_t cell) { cellTriangles_[fill[cell]++] = i; });
  handedBy_.assign(triangles_.size(), 0);
}

// A quick test that leaves out only triangles the ray plainly misses, by a wide margin next to
// the rounding of Bullet's own test, which then decides every other one as it would.
MeshRayGrid::Segment::Segment(const btVector3& from, const btVector3& to)
    : a(from), b(to), lo(Lower(from, to)), hi(Upper(from, to)) {
  scale = btMax(btMax(btFabs(lo.x()), btFabs(hi.x())),
                btMax(btMax(btFabs(lo.y()), btFabs(hi.y())), btMax(btFabs(lo.z()), btFabs(hi.z()))));
  cx = (lo.x() + hi.x()) / 2, cz = (lo.z() + hi.z()) / 2, hx = (hi.x() - lo.x()) / 2,
  hz = (hi.z() - lo.z()) / 2;
}

inline bool MeshRayGrid::CannotHit(const Triangle& t, const Segment& s) {
  if (!Overlap(s.lo, s.hi, t.min, t.max)) return true;
  // Both ends on the same side of the triangle's plane, well clear of it.
  btScalar tolerance = 1e-4f * (t.normalLength * 2.f * s.scale + btFabs(t.planeD));
  btScalar da = t.normal.dot(s.a) - t.planeD, db = t.normal.dot(s.b) - t.planeD;
  if ((da > tolerance && db > tolerance) || (da < -tolerance && db < -tolerance)) return true;
  // Seen from above, the ray's footprint lies wholly outside one of the edges.
  return OutsideAnEdge(t, s.cx, s.cz, s.hx, s.hz);
}

void MeshRayGrid::Cast(const btVector3& a, const btVector3& b, btTriangleRaycastCallback& callback) const {
  if (triangles_.empty()) return;
  // What every candidate's quick test reads of the ray, worked out once for the cast.
  const Segment segment(a, b);
  const btVector3 &lo = segment.lo, &hi = segment.hi;
  int c0 = static_cast<int>(std::floor((lo.x() - kSlack - x0_) / kCell)),
      c1 = static_cast<int>(std::floor((hi.x() + kSlack - x0_) / kCell)),
      r0 = static_cast<int>(std::floor((lo.z() - kSlack - z0_) / kCell)),
      r1 = static_cast<int>(std::floor((hi.z() + kSlack - z0_) / kCell));
  c0 = std::max(c0, 0), r0 = std::max(r0, 0), c1 = std::min(c1, columns_ - 1), r1 = std::min(r1, rows_ - 1);
  if (c0 > c1 || r0 > r1) return;  // beside the whole mesh
  const std::uint32_t stamp = NextStamp();
  candidates_.clear();
  // A ray within one cell (most wheel rays) meets each of its triangles once anyway.
  const bool single = c0 == c1 && r0 == r1;
  auto visit = [&](int r, int c) {
    const std::size_t cell = static_cast<std::size_t>(r * columns_ + c);
    for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
      const std::uint32_t i = cellTriangles_[k];
      if (!single) {
        if (handedBy_[i] == stamp) continue;
        handedBy_[i] = stamp;
      }
      if (!CannotHit(triangles_[i], segment)) candidates_.push_back(i);
    }
  };
  const btScalar dx = b.x() - a.x();
  const bool along = (c1 - c0 + 1) * (r1 - r0 + 1) > 4 && btFabs(dx) > 1e-4f;
  for (int c = c0; c <= c1; ++c) {
    int rLo = r0, rHi = r1;
    if (along) {
      // A longer ray: in this column, only the rows its path (widened by the slack) crosses.
      auto zAt = [&](btScalar x) {
        return a.z() + (std::clamp(x, lo.x(), hi.x()) - a.x()) * (b.z() - a.z()) / dx;
      };
      btScalar za = zAt(x0_ + c * kCell - kSlack), zb = zAt(x0_ + (c + 1) * kCell + kSlack);
      rLo = std::max(r0, static_cast<int>(std::floor((btMin(za, zb) - 2 * kSlack - z0_) / kCell)));
      rHi = std::min(r1, static_cast<int>(std::floor((btMax(za, zb) + 2 * kSlack - z0_) / kCell)));
    }
    for (int r = rLo; r <= rHi; ++r) visit(r, c);
  }
  HandOn(callback);
}

// Whether the triangle's plane passes wholly clear of the box, by more than kPlaneSlack: then
// nothing inside the box can come near enough to the triangle for a contact (Bullet keeps
// contacts only within a couple of centimetres). A car's box over the road meets many road
// triangles' bounds on a slope or a banking, and each would cost a GJK test.
bool MeshRayGrid::PlaneMisses(const Triangle& t, const btVector3& lo, const btVector3& hi) {
  const btVector3 centre = (lo + hi) * btScalar(0.5), half = (hi - lo) * btScalar(0.5);
  const btScalar reach = btFabs(t.normal.x()) * half.x() + btFabs(t.normal.y()) * half.y() +
                         btFabs(t.normal.z()) * half.z() + kPlaneSlack * t.normalLength;
  return btFabs(t.normal.dot(centre) - t.planeD) > reach;
}

void MeshRayGrid::ForBox(const btVector3& lo, const btVector3& hi, btTriangleCallback& callback) const {
  if (triangles_.empty()) return;
  int c0 = std::max(0, static_cast<int>(std::floor((lo.x() - x0_) / kCell))),
      c1 = std::min(columns_ - 1, static_cast<int>(std::floor((hi.x() - x0_) / kCell))),
      r0 = std::max(0, static_cast<int>(std::floor((lo.z() - z0_) / kCell))),
      r1 = std::min(rows_ - 1, static_cast<int>(std::floor((hi.z() - z0_) / kCell)));
  if (c0 > c1 || r0 > r1) return;
  const std::uint32_t stamp = NextStamp();
  const btScalar cx = (lo.x() + hi.x()) / 2, cz = (lo.z() + hi.z()) / 2, hx = (hi.x() - lo.x()) / 2,
                 hz = (hi.z() - lo.z()) / 2;
  candidates_.clear();
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const std::size_t cell = static_cast<std::size_t>(r * columns_ + c);
      for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const std::uint32_t i = cellTriangles_[k];
        if (handedBy_[i] == stamp) continue;
        handedBy_[i] = stamp;
        const Triangle& t = triangles_[i];
        if (Overlap(lo, hi, t.min, t.max) && !OutsideAnEdge(t, cx, cz, hx, hz) && !PlaneMisses(t, lo, hi))
          candidates_.push_back(i);
      }
    }
  HandOn(callback);
}

std::uint32_t MeshRayGrid::NextStamp() const {
  if (++casts_ == 0) {  // the counter wrapped: start the marks again
    std::fill(handedBy_.begin(), handedBy_.end(), 0);
    casts_ = 1;
  }
  return casts_;
}

// Hands the candidates on in the tree's order, as its walk would meet them.
void MeshRayGrid::HandOn(btTriangleCallback& callback) const {
  if (candidates_.size() > 1) std::sort(candidates_.begin(), candidates_.end());
  for (std::uint32_t i : candidates_) {
    const Triangle& t = triangles_[i];
    btVector3 v[3] = {t.v[0], t.v[1], t.v[2]};
    callback.processTriangle(v, 0, t.index);
  }
}

}  // namespace engine::bullet
