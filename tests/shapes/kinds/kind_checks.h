// The invariants every play-field kind keeps, checked on a shape: unit
// normals, settles that land on the surface at the height asked and stay
// there, tangents, contained circles, points of the surface, closed outlines
// and meshes whose links and cells hang together.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../shape_fixture.h"
#include "core/bases/shaped_kind.h"

namespace vantor::testing {

inline float dot4(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float length4(const Vec4& v) { return std::sqrt(dot4(v, v)); }
inline float distance3(const Vec4& a, const Vec4& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}
inline Vec4 minus(const Vec4& a, const Vec4& b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }

// Where a point lands when settled at the height (a fresh hint each time).
inline Vec4 settled(ShapedKind& shape, Vec4 p, float height = 0.0f) {
  Vec4 d{1.0f, 0.3f, 0.2f, 0.0f}, v{0.1f, 0.2f, 0.3f, 0.0f};
  int32_t hint = -1;
  shape.place_on_surface(&p, &d, &v, nullptr, &hint, height);
  return p;
}

inline Vec4 normal_of(ShapedKind& shape, const Vec4& p) {
  Vec4 n;
  int32_t hint = -1;
  shape.surface_normal_at(&n, &p, &hint);
  return n;
}

// The point lies on the surface: settling it again (at no height) moves its
// x, y and z by at most the tolerance.
inline void expect_on_surface(ShapedKind& shape, const Vec4& p, float tolerance, const std::string& what) {
  const Vec4 s = settled(shape, p);
  EXPECT_LE(distance3(s, p), tolerance) << what << " at " << p.x << ", " << p.y << ", " << p.z << ", " << p.w;
}

// Settling each point: the normal there is unit (w 0) and faces the way
// `outward` says; a second settle leaves the point where the first put it;
// the height is the distance from the point settled at no height (along
// the normal there, for the kinds that raise along it); the direction comes out unit and tangent, the velocity tangent
// with its length kept; an aligned vector is unit and tangent.
inline void expect_settles(ShapedKind& shape, const std::vector<Vec4>& points, float height,
                           const std::function<bool(const Vec4& at, const Vec4& normal)>& outward,
                           float tolerance = 1e-3f, bool along_normal = true) {
  for (const Vec4& start : points) {
    const std::string at = std::to_string(start.x) + ", " + std::to_string(start.y) + ", " + std::to_string(start.z);
    Vec4 p = start, d{0.6f, -0.3f, 0.7f, 0.0f}, v{0.4f, 0.5f, -0.2f, 0.0f};
    const float speed = length4(v);
    int32_t hint = -1;
    shape.place_on_surface(&p, &d, &v, nullptr, &hint, height);
    const Vec4 base = settled(shape, start);
    const Vec4 n = normal_of(shape, base);
    EXPECT_NEAR(length4(n), 1.0f, 1e-4f) << at;
    EXPECT_EQ(n.w, 0.0f) << at;
    if (outward) {
      EXPECT_TRUE(outward(base, n)) << "normal faces outward at " << at;
    }
    EXPECT_LE(distance3(settled(shape, p, height), p), tolerance) << "a second settle at " << at;
    const Vec4 rise = minus(p, base);
    const Vec4 np = normal_of(shape, p);
    EXPECT_NEAR(distance3(p, base), std::fabs(height), tolerance) << at;
    if (along_normal) {
      EXPECT_NEAR(rise.x * np.x + rise.y * np.y + rise.z * np.z, height, tolerance) << "along the normal at " << at;
    }
    EXPECT_NEAR(length4(d), 1.0f, 1e-4f) << at;
    EXPECT_NEAR(dot4(d, np), 0.0f, 2e-3f) << "direction tangent at " << at;
    EXPECT_NEAR(dot4(v, np), 0.0f, 2e-3f) << "velocity tangent at " << at;
    EXPECT_NEAR(length4(v), speed, 1e-4f) << "speed kept at " << at;
    Vec4 t{0.3f, 0.9f, -0.4f, 0.0f};
    shape.make_tangent(&p, &t, &hint);
    EXPECT_NEAR(length4(t), 1.0f, 1e-4f) << at;
    EXPECT_NEAR(dot4(t, np), 0.0f, 2e-3f) << "aligned vector tangent at " << at;
  }
}

// keep_disc_inside answers true exactly when it moved the position, writes a
// unit wall normal then, and a circle it moved is inside at once after.
inline void expect_contains(ShapedKind& shape, const std::vector<Vec4>& centres, float radius, bool second_is_clear = true) {
  int moved = 0;
  for (const Vec4& c : centres) {
    Vec4 p = c, n{7, 7, 7, 7};
    const bool touched = shape.keep_disc_inside(&p, &n, nullptr, radius);
    const bool changed = p.x != c.x || p.y != c.y || p.z != c.z || p.w != c.w;
    EXPECT_EQ(touched, changed) << c.x << ", " << c.y << ", " << c.z;
    if (!touched) continue;
    ++moved;
    EXPECT_NEAR(length4(n), 1.0f, 1e-4f) << c.x << ", " << c.y << ", " << c.z;
    if (second_is_clear) {
      Vec4 q = p, m;
      EXPECT_FALSE(shape.keep_disc_inside(&q, &m, nullptr, radius * 0.999f))
          << "after " << c.x << ", " << c.y << ", " << c.z;
    }
  }
  EXPECT_GT(moved, 0) << "no centre reached the border";
}

// Points the shape gives (random or start points) lie on its surface.
inline void expect_points_on_surface(ShapedKind& shape, const std::vector<Vec4>& points, float tolerance,
                                     const char* what) {
  for (const Vec4& p : points) expect_on_surface(shape, p, tolerance, what);
}

// The outline's edges form closed loops: within each run of `per_loop`
// edges taken `stride` apart from `first`, every edge starts where the one
// before it ended, and the last ends where the first starts.
inline void expect_closed_loop(const std::vector<ShapeEdgeRecord>& list, size_t first, size_t stride, size_t count,
                               float tolerance = 1e-3f) {
  ASSERT_LE(first + (count - 1) * stride, list.size() - 1);
  for (size_t k = 0; k < count; ++k) {
    const ShapeEdgeRecord& e = list[first + k * stride];
    const ShapeEdgeRecord& next = list[first + ((k + 1) % count) * stride];
    EXPECT_LE(distance3(e.end, next.start), tolerance) << "edge " << first + k * stride;
    EXPECT_EQ(e.start.w, 1.0f);
    EXPECT_EQ(e.end.w, 1.0f);
    EXPECT_EQ(e.normal.w, 0.0f);
  }
}

struct MeshChecks {
  float surface_tolerance = 1e-3f;
  // Records that are not on the surface (closing points of some kinds).
  std::function<bool(const ShapePartRecord& record, int32_t index)> off_surface;
  // Records no link touches (the centres of fans): a cell's sides to them
  // are not links.
  std::function<bool(const ShapePartRecord& record, int32_t index)> unlinked;
  // Records that may share a place with another one.
  std::function<bool(const ShapePartRecord& record, int32_t index)> shared;
  bool self_links = false;  // degenerate rings may link a point to itself
};

// Every record on the surface with a unit normal; every link between two
// records of the array, no pair linked twice on grid lines; every cell's
// corners in the array and each two corners in turn linked (or the same
// point); no two records at one place.
inline void expect_mesh(ShapedKind& shape, const MeshOut& m, const MeshChecks& checks = {}) {
  ASSERT_FALSE(m.untouched());
  ASSERT_GT(m.record_count, 0);
  ASSERT_GT(m.link_count, 0);
  ASSERT_GT(m.cell_count, 0);
  EXPECT_EQ(m.triangles, reinterpret_cast<ShapeTriangleRecord*>(1));
  std::set<std::tuple<long, long, long>> places;
  for (int32_t i = 0; i < m.record_count; ++i) {
    const ShapePartRecord& r = m.records[i];
    EXPECT_NEAR(length4(r.normal), 1.0f, 1e-4f) << "record " << i;
    EXPECT_EQ(r.normal.w, 0.0f) << "record " << i;
    EXPECT_GE(r.weight, -1e-5f) << "record " << i;  // a border point may round a little below
    EXPECT_LE(r.weight, 1.0f) << "record " << i;
    if (!checks.off_surface || !checks.off_surface(r, i))
      expect_on_surface(shape, r.position, checks.surface_tolerance, "record " + std::to_string(i));
    if (checks.shared && checks.shared(r, i)) continue;
    const auto key = std::make_tuple(std::lround(r.position.x * 1e4f), std::lround(r.position.y * 1e4f),
                                     std::lround(r.position.z * 1e4f));
    EXPECT_TRUE(places.insert(key).second) << "record " << i << " shares its place";
  }
  using Pair = std::pair<const ShapePartRecord*, const ShapePartRecord*>;
  std::set<Pair> linked, on_lines;
  for (int32_t i = 0; i < m.link_count; ++i) {
    const ShapeLinkRecord& l = m.links[i];
    ASSERT_TRUE(m.points_into_records(l.point_a) && m.points_into_records(l.point_b)) << "link " << i;
    if (!checks.self_links) {
      EXPECT_NE(l.point_a, l.point_b) << "link " << i;
    }
    if (checks.unlinked) {
      EXPECT_FALSE(checks.unlinked(*l.point_a, int32_t(l.point_a - m.records))) << "link " << i;
      EXPECT_FALSE(checks.unlinked(*l.point_b, int32_t(l.point_b - m.records))) << "link " << i;
    }
    EXPECT_GE(l.line_phase, -1) << "link " << i;
    EXPECT_LT(l.line_phase, mesh_block_size) << "link " << i;
    const Pair p = std::minmax<const ShapePartRecord*>(l.point_a, l.point_b);
    linked.insert(p);
    if (l.line_phase >= 0 && l.point_a != l.point_b) {
      EXPECT_TRUE(on_lines.insert(p).second) << "link " << i << " twice";
    }
  }
  for (int32_t i = 0; i < m.cell_count; ++i) {
    const ShapeQuadRecord& c = m.cells[i];
    const ShapePartRecord* q[4] = {c.corner0, c.corner1, c.corner2, c.corner3};
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(m.points_into_records(q[k])) << "cell " << i;
    int edges = 0;
    for (int k = 0; k < 4; ++k) {
      const ShapePartRecord *a = q[k], *b = q[(k + 1) % 4];
      if (a == b) continue;
      ++edges;
      // A fan's two sides to its centre are cell sides only.
      const bool to_centre = checks.unlinked && (checks.unlinked(*a, int32_t(a - m.records)) ||
                                                 checks.unlinked(*b, int32_t(b - m.records)));
      if (!to_centre) {
        EXPECT_EQ(linked.count(std::minmax<const ShapePartRecord*>(a, b)), 1u) << "cell " << i << " side " << k;
      }
    }
    EXPECT_GE(edges, checks.self_links ? 0 : 3) << "cell " << i;
  }
}

// The three outputs of a build that ran out of memory at each array in
// turn: none written, and one log line each time.
inline void expect_no_memory_writes_nothing(ShapedKind& shape) {
  for (int32_t array = 0; array < 3; ++array) {
    mesh_arrays_fail_next_for_testing(array);
    MeshOut none;
    none.build(shape);
    EXPECT_TRUE(none.untouched()) << "array " << array;
  }
  mesh_arrays_fail_next_for_testing(-1);
}

}  // namespace vantor::testing
