// The plain forms the shapes' tests compare the fast paths against: the part
// search plane by plane, and the settle's tangents worked component by
// component in place.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/system/layer_constants.h"
#include "shapes/records/region_set.h"

namespace vantor::plain {

// Gives slow, direct answers for finding the part that holds a point, for its normal and for
// settling two tangents. The search tests a part's planes in turn and passes the chosen index back
// through the hint. The settle works on local copies, finishing the direction before it reads the
// velocity.
inline bool contains(const SurfaceRegion* part, const Vec4& p) {
  // A point exactly on a plane counts as inside, and a part without planes holds every point.
  for (const RegionPlane& plane : part->planes)
    if (plane.normal.x * p.x + plane.normal.y * p.y + plane.normal.z * p.z + plane.normal.w * p.w > plane.offset)
      return false;
  return true;
}

inline const SurfaceRegion* part_for(const RegionSet& set, const Vec4& p, int32_t* hint) {
  const int32_t h = *hint;
  // The hinted part wins even where a lower index also holds the point: if 0 and 2 overlap, hint 2
  // gives 2 and hint -1 gives 0.
  if (h >= 0 && size_t(h) < set.regions.size() && set.regions[size_t(h)] && contains(set.regions[size_t(h)], p))
    return set.regions[size_t(h)];
  for (size_t i = 0; i < set.regions.size(); ++i)
    if (set.regions[i] && contains(set.regions[i], p)) {
      *hint = int32_t(i);
      return set.regions[i];
    }
  *hint = -1;
  return nullptr;
}

inline Vec4 surface_normal_at(const RegionSet& set, const Vec4& p, int32_t* hint) {
  // Stays +x when no part holds the point.
  Vec4 out{1, 0, 0, 0};
  if (const SurfaceRegion* part = part_for(set, p, hint)) part->surface_normal_at(&out, &p);
  return out;
}

inline void remove_normal_part(const Vec4& n, Vec4* v) {
  // The grouping fixes the rounding, which a bit for bit comparison depends on.
  const float s = ((v->x * n.x + v->y * n.y) + v->z * n.z) + v->w * n.w;
  v->x = v->x - s * n.x;
  v->y = v->y - s * n.y;
  v->z = v->z - s * n.z;
  v->w = v->w - s * n.w;
}

// The direction, then the velocity, each in place.
inline void settle_tangents(const Vec4* n, Vec4* d, Vec4* v) {
  Vec4 t = *d;
  remove_normal_part(*n, &t);
  const float dl = std::sqrt(((t.x * t.x + t.y * t.y) + t.z * t.z) + t.w * t.w);
  // A direction too short to normalise is stored as it is, not zeroed.
  if (dl > kNormalizeEpsilon) {
    const float inv = 1.0f / dl;
    t.x *= inv, t.y *= inv, t.z *= inv, t.w *= inv;
  }
  *d = t;
  Vec4 u = *v;
  // Taken before the normal part goes, so the velocity keeps its full length.
  const float l = std::sqrt(((u.x * u.x + u.y * u.y) + u.z * u.z) + u.w * u.w);
  remove_normal_part(*n, &u);
  const float ul = std::sqrt(((u.x * u.x + u.y * u.y) + u.z * u.z) + u.w * u.w);
  // Written as a negation so that a NaN length also gives zero.
  if (!(std::fabs(ul) > kNormalizeEpsThreshold)) {
    u = Vec4{};
  } else {
    const float inv = 1.0f / ul;
    u.x *= inv, u.y *= inv, u.z *= inv, u.w *= inv;
  }
  *v = Vec4{u.x * l, u.y * l, u.z * l, u.w * l};
}

}  // namespace vantor::plain
