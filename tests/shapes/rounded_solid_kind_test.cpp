// Kinds 8 and 18, the rounded pyramid and double pyramid: their regions
// (every point outside the solid held by exactly one part), the worked
// planes and queries, and for both kinds a table of probe points whose
// answers must keep the surface's invariants: unit normals, settled points
// at the rounding from the solid and unmoved by a second settle, tangents
// across the normal, random and default points on the surface, and a mesh
// whose every point lies on the surface with its normal, whose links join
// distinct points once and whose cells run along links.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "plain_part_forms.h"
#include "platform/maths/random.h"
#include "shape_fixture.h"
#include "shapes/kind_base.h"
#include "shapes/kinds/shaped_kind18.h"
#include "shapes/kinds/shaped_kind8.h"

namespace vantor {
namespace {

using testing::definition_of;
using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

// Slack for float rounding, used both as a distance from a plane and as an error in a length or a
// dot product. It has to stay well below the roundings tested (0.25 and 0.5), or a point settled
// at the wrong distance would pass.
constexpr float kTolerance = 2e-4f;

// The w parts are left out, so a point at w 0 and the same point at w 1 lie at the same distance
// from a plane. Where w matters the callers add that product themselves.
float dot3(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length4(const Vec4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w); }

// The polyhedron the surface rounds: its corners and its faces' outward
// planes, worked out here from the corners alone.
struct Solid {
  // Only x, y and z count here; the w stays 0.
  std::vector<Vec4> corners;
  // Each pair is a unit outward normal n and an offset d. The plane is where dot3(n, p) equals d,
  // and the solid lies where it is at most d.
  std::vector<std::pair<Vec4, float>> planes;

  // A face is named by three of its corners, which must not lie on one line, or the cross product
  // has no length to divide by. Their order is free because the sign is settled afterwards against
  // the origin.
  Solid(std::vector<Vec4> c, const std::vector<std::array<int, 3>>& faces) : corners(std::move(c)) {
    for (const auto& f : faces) {
      const Vec4 &a = corners[size_t(f[0])], &b = corners[size_t(f[1])], &d = corners[size_t(f[2])];
      const Vec4 u{b.x - a.x, b.y - a.y, b.z - a.z, 0}, v{d.x - a.x, d.y - a.y, d.z - a.z, 0};
      Vec4 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x, 0};
      const float k = 1.0f / length4(n);
      n = Vec4{n.x * k, n.y * k, n.z * k, 0};
      // For the base of the 3, 2, 1.5 pyramid, corners 1, 2 and 3 give the normal (0, 0, 1), whose
      // product with a corner is -1.5. The negative sign means it points inwards, so it becomes
      // (0, 0, -1) and the offset 1.5. This needs the origin strictly inside the solid.
      if (dot3(n, a) < 0) n = Vec4{-n.x, -n.y, -n.z, 0};  // the solid holds the origin
      planes.push_back({n, dot3(n, a)});
    }
  }
  // One plane passed by more than the tolerance is enough, as the solid is convex. A point on the
  // boundary counts as inside, which the foot test in expect_on_surface relies on.
  bool outside(const Vec4& p) const {
    for (const auto& [n, d] : planes)
      if (dot3(n, p) > d + kTolerance) return true;
    return false;
  }
  // The point lies on the surface at the rounding with this outward normal:
  // its foot is a point of the solid's boundary where the normal supports
  // the solid.
  void expect_on_surface(const Vec4& p, const Vec4& n, float rounding, const char* what) const {
    EXPECT_NEAR(length4(n), 1.0f, kTolerance) << what;
    // Going back along the normal by the rounding must end on the sharp solid. A wrong distance or
    // a wrong direction both move this foot off the boundary, and the checks below catch that.
    const Vec4 foot{p.x - rounding * n.x, p.y - rounding * n.y, p.z - rounding * n.z, 0};
    EXPECT_FALSE(outside(foot)) << what << " at " << p.x << ", " << p.y << ", " << p.z;
    // The largest signed distance to a plane is negative inside the solid and zero on its
    // boundary, so this rejects a foot buried in the solid, which outside() accepts. A NaN foot
    // also passes outside(), but fmax skips NaN, so the start value stays and the check fails.
    float highest = -1e9f;
    for (const auto& [m, d] : planes) highest = std::fmax(highest, dot3(m, foot) - d);
    EXPECT_NEAR(highest, 0.0f, kTolerance) << what;
    // No corner may lie in front of the plane through the foot across n. On a face this leaves one
    // direction, on an edge or a corner a range of them. At the apex (0, 0, z) the normal (0, 0,
    // 1) passes, while (1, 0, 0) fails because two base corners lie at positive x.
    for (const Vec4& c : corners)
      EXPECT_LE(dot3(n, Vec4{c.x - foot.x, c.y - foot.y, c.z - foot.z, 0}), kTolerance) << what;
  }
};

// Corner 0 is the apex and the four others are the base at -z. Three base corners are enough for
// its plane. The order of the faces plays no part, since the checks run over all the planes.
Solid pyramid(float x, float y, float z) {
  return Solid({{0, 0, z, 0}, {-x, -y, -z, 0}, {x, -y, -z, 0}, {-x, y, -z, 0}, {x, y, -z, 0}},
               {{0, 1, 2}, {0, 4, 3}, {0, 3, 1}, {0, 2, 4}, {1, 2, 3}});
}

// Corners 0 and 1 are the two apexes, and 2 to 5 go round the middle rectangle at z 0, so
// neighbours in that round share an edge and make a face with either apex.
Solid double_pyramid(float x, float y, float z) {
  return Solid({{0, 0, z, 0}, {0, 0, -z, 0}, {x, y, 0, 0}, {-x, y, 0, 0}, {-x, -y, 0, 0}, {x, -y, 0, 0}},
               {{0, 4, 5}, {0, 2, 3}, {0, 3, 4}, {0, 5, 2}, {1, 4, 5}, {1, 2, 3}, {1, 3, 4}, {1, 5, 2}});
}

// Counts the holders instead of stopping at the first, so that a gap (0) and an overlap (2 or
// more) both show. An overlap would let the hint decide which part answers.
int held_by(const RegionSet& set, const Vec4& p) {
  int n = 0;
  for (const SurfaceRegion* part : set.regions) n += region_contains(part, &p) ? 1 : 0;
  return n;
}

// The 18 parts are 5 faces, 8 edges and 5 corners. The definition's first three values are the
// half sizes and the fourth is the rounding, so the fallback radius is (3 + 0.5) * 2 = 7.
TEST_F(ShapeTest, Kind8HoldsItsEighteenPartsAndSettlesAtTheRounding) {
  const KindDefinition d = definition_of(8, {3, 2, 1.5f, 0.5f});
  ShapedKind8 shape(&d, 1.0f);
  EXPECT_EQ(shape.get_kind(), 8);
  expect_vec(shape.bounds, {3, 2, 1.5f, 0});
  ASSERT_EQ(shape.region_set.regions.size(), 18u);
  EXPECT_EQ(shape.region_set.surface_radius, 0.5f);
  EXPECT_EQ(shape.region_set.bound_radius, (3.0f + 0.5f) * 2.0f);
  for (int i = 0; i < 18; ++i) {
    const SurfaceRegion* p = shape.region_set.regions[size_t(i)];
    const bool face = dynamic_cast<const FaceRegion*>(p) != nullptr;
    const bool edge = dynamic_cast<const EdgeRegion*>(p) != nullptr;
    EXPECT_EQ(face, i < 5) << i;
    EXPECT_EQ(edge, i >= 5 && i < 13) << i;
    // The counts fit one plane for each edge of a face plus one for the face itself: 5 for the
    // rectangular base at index 4 and 4 for a triangle. Three edges meet at a base corner (13 to
    // 16) and four at the apex (17).
    EXPECT_EQ(p->planes.size(), i == 4 ? 5u : (i >= 13 && i < 17 ? 3u : 4u)) << i;
  }
  // The cross product of two edges of this face is (0, -18, 12), which points along (0, -3, 2); k
  // brings that to unit length.
  const Vec4 n0 = static_cast<const FaceRegion*>(shape.region_set.regions[0])->normal;
  const float k = 1.0f / std::sqrt(9.0f + 4.0f);
  expect_vec(n0, {0, -3 * k, 2 * k, 0}, "the -y face's normal");
  struct Case {
    const char* what;
    Vec4 p, want;
  } cases[] = {
      {"above the apex", {0, 0, 5, 0}, {0, 0, 2, 0}},
      {"below the base", {0.5f, -1, -4, 0}, {0.5f, -1, -2, 0}},
      // The face's centre, one out along its normal and then the rounding.
      {"in front of the -y face", {0, -4.0f / 3 - 3 * k, -0.5f + 2 * k, 0}, {0, -4.0f / 3 - 1.5f * k, -0.5f + k, 0}},
      {"the origin", {0, 0, 0, 0}, {7, 0, 0, 1}},
  };
  // The points start at w 0 and keep it when a part settles them: above the apex, z goes to 1.5 +
  // 0.5 = 2. The origin is held by no part and has no direction, so it goes along +x to radius 7,
  // and that path writes w 1.
  for (const Case& c : cases) {
    Vec4 p = c.p, n;
    int32_t hint = -1;
    region_set_surface_point(&shape.region_set, &p, &n, &hint);
    EXPECT_NEAR(p.x, c.want.x, 1e-5f) << c.what;
    EXPECT_NEAR(p.y, c.want.y, 1e-5f) << c.what;
    EXPECT_NEAR(p.z, c.want.z, 1e-5f) << c.what;
    EXPECT_NEAR(p.w, c.want.w, 1e-5f) << c.what;
  }
}

TEST_F(ShapeTest, Kind18HasTheWorkedPlanesAndAnswers) {
  const KindDefinition d = definition_of(18, {2, 1, 1.5f, 0.25f});
  ShapedKind18 shape(&d, 1.0f);
  EXPECT_EQ(shape.get_kind(), 18);
  EXPECT_EQ(shape.base_half_x, 2.0f);
  EXPECT_EQ(shape.apex_height, 1.5f);
  ASSERT_EQ(shape.region_set.regions.size(), 26u);
  EXPECT_EQ(shape.region_set.bound_radius, 2.0f * 2.25f);
  // The order is 8 faces, 12 edges, then 6 corners. The probes and the plane table below name
  // parts by these indexes, so a new order in the shape needs new numbers there.
  for (int i = 0; i < 26; ++i) {
    const SurfaceRegion* p = shape.region_set.regions[size_t(i)];
    EXPECT_EQ(dynamic_cast<const FaceRegion*>(p) != nullptr, i < 8) << i;
    EXPECT_EQ(dynamic_cast<const EdgeRegion*>(p) != nullptr, i >= 8 && i < 20) << i;
    EXPECT_EQ(dynamic_cast<const VertexRegion*>(p) != nullptr, i >= 20) << i;
    EXPECT_EQ(p->planes.size(), 4u) << i;
  }
  // A part holds a point when the product of normal and point is at most the offset, for each of
  // its planes. Plane 3 of part 0 is the face's own plane turned round: 0.8321 y - 0.5547 z <=
  // -0.8321 keeps the points on or beyond the face.
  struct Plane {
    int part, index;
    Vec4 normal;
    float offset;
  } planes[] = {
      {0, 0, {-0.6695f, 0.4120f, 0.6180f, 0}, 0.9270f}, {0, 1, {0.6695f, 0.4120f, 0.6180f, 0}, 0.9270f},
      {0, 2, {0, -0.5547f, -0.8321f, 0}, 0.5547f},      {0, 3, {0, 0.8321f, -0.5547f, 0}, -0.8321f},
      {8, 0, {0, 0.5547f, 0.8321f, 0}, -0.5547f},       {8, 1, {0, 0.5547f, -0.8321f, 0}, -0.5547f},
      {8, 2, {-1, 0, 0, 0}, 2},                         {8, 3, {1, 0, 0, 0}, 2},
      {20, 0, {1, 0, 0, 0}, -2},                        {20, 1, {0, 1, 0, 0}, -1},
      {20, 2, {0.7428f, 0.3714f, -0.5571f, 0}, -1.8570f}, {20, 3, {0.7428f, 0.3714f, 0.5571f, 0}, -1.8570f},
  };
  // The table is rounded to four places, hence the looser compare. The normal's w must be exactly
  // zero, so that a point's w has no say in which part holds it.
  for (const Plane& c : planes) {
    const RegionPlane& p = shape.region_set.regions[size_t(c.part)]->planes[size_t(c.index)];
    EXPECT_NEAR(p.normal.x, c.normal.x, 1e-4f) << c.part << "/" << c.index;
    EXPECT_NEAR(p.normal.y, c.normal.y, 1e-4f) << c.part << "/" << c.index;
    EXPECT_NEAR(p.normal.z, c.normal.z, 1e-4f) << c.part << "/" << c.index;
    EXPECT_EQ(p.normal.w, 0.0f);
    EXPECT_NEAR(p.offset, c.offset, 1e-4f) << c.part << "/" << c.index;
  }
  struct Region {
    Vec4 p;
    int part;
  } regions[] = {{{0, -1.5f, 1.05f, 1}, 0},  {{0, -1.5f, -1.05f, 1}, 4}, {{0, -5, 0, 1}, 8},
                 {{-3, -2, 0, 1}, 20},        {{0, 0, 3, 1}, 25}};
  // One sample each for an upper face, a lower face, a middle edge, a middle corner and an apex.
  // Being held once and by the named part together fix both the regions and their order.
  for (const Region& r : regions) {
    EXPECT_EQ(held_by(shape.region_set, r.p), 1) << r.part;
    EXPECT_TRUE(region_contains(shape.region_set.regions[size_t(r.part)], &r.p)) << r.part;
  }

  Vec4 n;
  int32_t hint = -1;
  const Vec4 on_face{0, -1.5f, 1.05f, 1};
  shape.surface_normal_at(&n, &on_face, &hint);
  EXPECT_EQ(hint, 0);
  EXPECT_NEAR(n.y, -0.8321f, 1e-4f);
  EXPECT_NEAR(n.z, 0.5547f, 1e-4f);
  // The hint still names part 0 from the question before. That part does not hold the origin and
  // neither does another, so the hint must be overwritten with -1 and the normal falls back to +x.
  const Vec4 inside{0, 0, 0, 1};
  shape.surface_normal_at(&n, &inside, &hint);
  EXPECT_EQ(hint, -1);
  expect_vec(n, {1, 0, 0, 0});

  Vec4 p = on_face, dir{0, 1, 0, 0}, second{0, 2, 0, 0};
  hint = -1;
  // The point is 0.9985 in front of the face and moves back to 0.25, from y -1.5 to -0.8772.
  // Taking the normal's part out of (0, 1, 0) leaves (0, 0.3077, 0.4615). The direction is brought
  // to length 1, while the second vector gets back its own length of 2.
  shape.place_on_surface(&p, &dir, &second, nullptr, &hint, 123.0f);
  const Vec4 want_p{0, -0.8772f, 0.6348f, 1}, want_dir{0, 0.5547f, 0.8321f, 0}, want_second{0, 1.1094f, 1.6641f, 0};
  for (const auto& [got, want] : {std::pair{p, want_p}, std::pair{dir, want_dir}, std::pair{second, want_second}}) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
    EXPECT_NEAR(got.w, want.w, 1e-4f);
  }
}

// Pairs a shape with the sharp solid it should round. The two are built separately, so an error in
// the shape's planes is not copied into the check.
struct SolidCase {
  const char* name;
  std::unique_ptr<RoundedSolidKind> shape;
  Solid solid;
};

// The first three values of each definition must equal the arguments of pyramid() or
// double_pyramid() beside it. The rounding is not part of Solid; the tests pass it to
// expect_on_surface.
std::vector<SolidCase> solids() {
  std::vector<SolidCase> out;
  const KindDefinition d8 = definition_of(8, {3, 2, 1.5f, 0.5f});
  const KindDefinition d18 = definition_of(18, {2, 1, 1.5f, 0.25f});
  out.push_back({"kind 8", std::make_unique<ShapedKind8>(&d8, 1.0f), pyramid(3, 2, 1.5f)});
  out.push_back({"kind 18", std::make_unique<ShapedKind18>(&d18, 0.5f), double_pyramid(2, 1, 1.5f)});
  return out;
}

// Probes over and past the box, off every region boundary.
std::vector<Vec4> probes(const RoundedSolidKind& s, float w) {
  std::vector<Vec4> p;
  // There are 343 points, and the factors run from about -1.8 to 1.8 half sizes on each axis. The
  // uneven centres 3.03, 2.97 and 3.01 matter: with 3 the middle probes would lie on the planes of
  // symmetry, where two parts can hold one point.
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j)
      for (int k = 0; k < 7; ++k)
        p.push_back(Vec4{(float(i) - 3.03f) * s.base_half_x * 0.6f, (float(j) - 2.97f) * s.base_half_y * 0.6f,
                         (float(k) - 3.01f) * s.apex_height * 0.6f, w});
  return p;
}

TEST_F(ShapeTest, EveryPointOutsideTheSolidsLiesInExactlyOnePart) {
  for (SolidCase& c : solids())
    for (const Vec4& p : probes(*c.shape, 1.0f))
      EXPECT_EQ(held_by(c.shape->region_set, p), c.solid.outside(p) ? 1 : 0)
          << c.name << " at " << p.x << ", " << p.y << ", " << p.z;
}

TEST_F(ShapeTest, TheSolidsQueriesKeepTheSurfaceInvariants) {
  for (SolidCase& c : solids()) {
    RoundedSolidKind& s = *c.shape;
    const float r = s.region_set.surface_radius;
    for (float w : {0.0f, 1.0f})
      for (const Vec4& probe : probes(s, w)) {
        // No part holds an inside point. It would go to the fallback sphere, which is not the
        // rounded surface, so the checks below do not apply to it.
        if (!c.solid.outside(probe)) continue;
        // The direction is deliberately not of unit length and the velocity has a length of about
        // 3.74, so the checks can tell the one that is normalised from the one that keeps its
        // length.
        Vec4 p = probe, d{0.3f, -1, 0.5f, 0}, v{2, 1, -3, 0}, n;
        const float speed = length4(v);
        int32_t hint = -1;
        // Asked before the settle. The settle moves the point along this normal, so n is also the
        // normal expected at the settled point.
        s.surface_normal_at(&n, &p, &hint);
        s.place_on_surface(&p, &d, &v, nullptr, &hint, 0.75f);
        ASSERT_GE(hint, 0) << c.name;
        c.solid.expect_on_surface(p, n, r, c.name);
        // The w product is added because a normal can carry a w part when the point and the corner
        // or edge it is measured from differ in w.
        EXPECT_NEAR(dot3(d, n) + d.w * n.w, 0.0f, kTolerance) << c.name;
        EXPECT_NEAR(length4(d), 1.0f, kTolerance) << c.name;
        EXPECT_NEAR(length4(v), speed, 1e-3f) << c.name;
        // A second settle (a fresh hint) leaves the point where it is.
        Vec4 again = p, m;
        int32_t fresh = -1;
        region_set_surface_point(&s.region_set, &again, &m, &fresh);
        EXPECT_NEAR(length4(Vec4{again.x - p.x, again.y - p.y, again.z - p.z, again.w - p.w}), 0.0f, kTolerance)
            << c.name;
        Vec4 t{1, 0.3f, -0.2f, 0};
        // The hint is the one the settle left, and the result is checked against m, the normal
        // from the second settle, so the two calls must agree on the surface at p.
        s.make_tangent(&p, &t, &hint);
        EXPECT_NEAR(dot3(t, m) + t.w * m.w, 0.0f, kTolerance) << c.name;
        EXPECT_NEAR(length4(t), 1.0f, kTolerance) << c.name;
      }
  }
}

TEST_F(ShapeTest, TheSolidsSettleIgnoresTheHeightAndTurnsMotionIntoTheSurface) {
  for (SolidCase& c : solids()) {
    RoundedSolidKind& s = *c.shape;
    const Vec4 start{0.2f, -5, 0.1f, 1};
    Vec4 results[2];
    for (int i = 0; i < 2; ++i) {
      Vec4 p = start, d{1, 0, 0, 0}, v{};
      int32_t hint = -1;
      // The two runs differ only in the last argument, 0 and 9. The velocity is zero, which has no
      // direction to rescale, and it must come back as exact zeros and not as NaN.
      s.place_on_surface(&p, &d, &v, nullptr, &hint, i == 0 ? 0.0f : 9.0f);
      results[i] = p;
      expect_vec(v, {0, 0, 0, 0}, "a still body stays still");
      // The second time, along the normal: no tangent part is left.
      Vec4 n;
      s.surface_normal_at(&n, &p, &hint);
      // A velocity wholly along the normal leaves only rounding noise once the normal's part is
      // removed. Scaling that noise back to the old length would give a full-speed motion in a
      // random direction, so the answer has to be about zero.
      Vec4 along = n;
      Vec4 q = p;
      s.place_on_surface(&q, &d, &along, nullptr, &hint, 0.0f);
      EXPECT_NEAR(length4(along), 0.0f, kTolerance) << c.name;
    }
    expect_vec(results[0], results[1], "the height plays no part");
    // The same hint word finds the part directly the second time.
    int32_t hint = -1;
    Vec4 n;
    s.surface_normal_at(&n, &start, &hint);
    const int32_t found = hint;
    s.surface_normal_at(&n, &start, &hint);
    EXPECT_EQ(hint, found);
    // Called with null pointers, so for these solids the answer has to come without reading them.
    EXPECT_FALSE(s.keep_disc_inside(nullptr, nullptr, nullptr, 1.0f));
    // Starts with two records, so the check shows that nothing is added and that what the caller
    // had is kept.
    std::vector<ShapeEdgeRecord> outline(2);
    s.append_edge_records(outline);
    EXPECT_EQ(outline.size(), 2u);
  }
}

}  // namespace
namespace plain {
// The plain forms of the solids' settle and normal: the part search plane by
// plane, the tangents worked on in place.
inline void settle(const RoundedSolidKind& s, Vec4* p, Vec4* d, Vec4* v, int32_t* hint) {
  // Stays zero when no part holds the point. The tangents are then worked with a zero normal,
  // which has no part to take out of them.
  Vec4 n{};
  if (const SurfaceRegion* part = part_for(s.region_set, *p, hint)) {
    part->settle(p, &n, s.region_set.surface_radius);
  } else {
    // The w takes part in the length, so a point at w 1 lands closer than bound_radius in x, y and
    // z; only a vector too short to normalise is sent along +x.
    Vec4 u = *p;
    if (vec4_normalize_eps(&u) == 0.0f) u = Vec4{1, 0, 0, 0};
    const float k = s.region_set.bound_radius;
    *p = Vec4{u.x * k, u.y * k, u.z * k, 1.0f};
  }
  // The direction goes first and the velocity second. When both pointers name one vector the order
  // shows in the result, and the test below compares that case too.
  plain::settle_tangents(&n, d, v);
}
inline Vec4 surface_normal_at(const RoundedSolidKind& s, const Vec4& p, int32_t* hint) {
  return surface_normal_at(s.region_set, p, hint);
}
}  // namespace plain
namespace {

TEST_F(ShapeTest, TheSolidsSettleAndNormalMatchThePlainFormsBitForBit) {
  // A fixed start makes each run draw the same cases. The state runs on through both solids and
  // both passes, so they see different points. The shift drops the low bits, which repeat quickly
  // in a generator of this kind.
  uint32_t state = 2718u;
  const auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  // Mostly spread over and past the box, now and then a plain zero.
  const auto coordinate = [&](float half) {
    const uint32_t k = next();
    if (k % 29 == 0) return 0.0f;
    // The remainder gives -1 to 1 in steps of 1e-4, then up to 1.5 half sizes: for a half size of
    // 3, values from -4.5 to 4.5.
    return (float(int32_t(k % 20001u) - 10000) * 1e-4f) * half * 1.5f;
  };
  // The plain SSE bodies and, where the CPU has it, the AVX2 ones.
  const bool has_avx2 = __builtin_cpu_supports("avx2") != 0;
  int kept_bits[4] = {};  // settles asked again that kept the point's bits, by feature
  for (const bool avx2 : {false, true}) {
    for (SolidCase& c : solids()) {
      RoundedSolidKind& s = *c.shape;
      // The flag is raised only where the CPU has the instructions, since running them elsewhere
      // would stop the program. Without AVX2 both passes take the plain path.
      s.region_set.avx2_paths = avx2 && has_avx2;
      const int32_t parts = int32_t(s.region_set.regions.size());
      int32_t kept = -1;
      for (int i = 0; i < 3000; ++i) {
        // Braced lists are evaluated left to right, so the draws go to x, y, z in a fixed order.
        // Parentheses would leave that order to the compiler.
        const Vec4 p{coordinate(s.base_half_x), coordinate(s.base_half_y), coordinate(s.apex_height),
                     i % 7 == 0 ? 0.0f : 1.0f};
        const Vec4 d{coordinate(1), coordinate(1), coordinate(1), 0.0f};
        const Vec4 v{coordinate(2), coordinate(2), coordinate(2), i % 11 == 0 ? 0.5f : 0.0f};
        // A fresh hint, the last answer, a stale part or one past the set.
        const int32_t hints[] = {-1, kept, int32_t(next() % uint32_t(parts)), parts + 3};
        const int32_t hint = hints[next() % 4];
        Vec4 gp = p, gd = d, gv = v, wp = p, wd = d, wv = v;
        int32_t gh = hint, wh = hint;
        s.place_on_surface(&gp, &gd, &gv, nullptr, &gh, 0.5f);
        plain::settle(s, &wp, &wd, &wv, &wh);
        ASSERT_EQ(gh, wh) << c.name << " case " << i;
        // Bytes are compared rather than values, so 0 and -0 count as different.
        ASSERT_EQ(std::memcmp(&gp, &wp, sizeof gp), 0) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&gd, &wd, sizeof gd), 0) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&gv, &wv, sizeof gv), 0) << c.name << " case " << i;
        // With the normal at the settled point: the two questions' bits.
        Vec4 sp = p, sd = d, sv = v, sn;
        int32_t sh = hint;
        const bool still = s.settle_with_normal(&sp, &sd, &sv, 0.5f, &sh, &sn);
        // Asks at the settled point with the hint the plain settle left, so wh may now name
        // another part than gh. The compare of gh has to come before this line.
        const Vec4 ws = plain::surface_normal_at(s, wp, &wh);
        ASSERT_EQ(sh, wh) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&sp, &wp, sizeof sp), 0) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&sd, &wd, sizeof sd), 0) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&sv, &wv, sizeof sv), 0) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&sn, &ws, sizeof sn), 0) << c.name << " case " << i;
        // Its word that nothing would move is the set's (tested there).
        Vec4 tp = p, tn, ts;
        int32_t th = hint;
        ASSERT_EQ(still, region_set_settle_normal(&s.region_set, &tp, &tn, &th, &ts)) << c.name << " case " << i;
        // Asked again from where it left the point, with the hint it left:
        // a settled point on a face mostly keeps its bits, one on a corner or
        // edge at w 0 now and then.
        {
          Vec4 rp = sp, rd = sd, rv = sv, rn;
          int32_t rh = sh;
          const bool again = s.settle_with_normal(&rp, &rd, &rv, 0.5f, &rh, &rn);
          Vec4 qp = sp, qd = sd, qv = sv;
          int32_t qh = sh;
          plain::settle(s, &qp, &qd, &qv, &qh);
          // Saved before the normal's question, which may change qh. The count below needs the
          // part that settled the point, not the one that gave the normal.
          const int32_t by = qh;
          const Vec4 qn = plain::surface_normal_at(s, qp, &qh);
          ASSERT_EQ(rh, qh) << c.name << " case " << i;
          ASSERT_EQ(std::memcmp(&rp, &qp, sizeof rp), 0) << c.name << " case " << i;
          ASSERT_EQ(std::memcmp(&rd, &qd, sizeof rd), 0) << c.name << " case " << i;
          ASSERT_EQ(std::memcmp(&rv, &qv, sizeof rv), 0) << c.name << " case " << i;
          ASSERT_EQ(std::memcmp(&rn, &qn, sizeof rn), 0) << c.name << " case " << i;
          Vec4 up = sp, un, us;
          int32_t uh = sh;
          ASSERT_EQ(again, region_set_settle_normal(&s.region_set, &up, &un, &uh, &us)) << c.name << " case " << i;
          // The test on by keeps the fallback's -1 from being used as an index.
          if (again && by >= 0) ++kept_bits[s.region_set.entries[size_t(by)].feature];
        }
        // Asked again unmoved, given the normal: the tangents alone, turned
        // as the plain form turns them.
        Vec4 ud = d, uv = v, pd = d, pv = v;
        ASSERT_TRUE(s.settle_unmoved(&ud, &uv, &sn));
        plain::settle_tangents(&sn, &pd, &pv);
        ASSERT_EQ(std::memcmp(&ud, &pd, sizeof ud), 0) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&uv, &pv, sizeof uv), 0) << c.name << " case " << i;
        // The direction and the velocity one vector: the velocity's turn reads
        // the turned direction.
        Vec4 ap = p, ad = d, an, bp = p, bd = d;
        int32_t ah = hint, bh = hint;
        s.settle_with_normal(&ap, &ad, &ad, 0.5f, &ah, &an);
        plain::settle(s, &bp, &bd, &bd, &bh);
        // The settle's own hint, kept because the next line may change bh. place_on_surface asks
        // no second question, so its hint is compared with this one.
        const int32_t settled_hint = bh;
        const Vec4 bn = plain::surface_normal_at(s, bp, &bh);
        ASSERT_EQ(ah, bh) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&ap, &bp, sizeof ap), 0) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&ad, &bd, sizeof ad), 0) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&an, &bn, sizeof an), 0) << c.name << " case " << i;
        Vec4 cp = p, cd = d;
        int32_t ch = hint;
        s.place_on_surface(&cp, &cd, &cd, nullptr, &ch, 0.5f);
        ASSERT_EQ(ch, settled_hint) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&cp, &bp, sizeof cp), 0) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&cd, &bd, sizeof cd), 0) << c.name << " case " << i;
        Vec4 gn;
        int32_t nh = hint, ph = hint;
        s.surface_normal_at(&gn, &p, &nh);
        const Vec4 wn = plain::surface_normal_at(s, p, &ph);
        ASSERT_EQ(nh, ph) << c.name << " case " << i;
        ASSERT_EQ(std::memcmp(&gn, &wn, sizeof gn), 0) << c.name << " case " << i;
        // Carries the settling part to the next case as its possible last answer; it can be -1
        // after a fallback.
        kept = gh;
      }
    }
  }
  // Without these floors the test would also pass if the second settles never reported an unmoved
  // point. The two solids and two passes give 12000 cases in all.
  EXPECT_GT(kept_bits[PartEntry::kFace], 1000);
  EXPECT_GT(kept_bits[PartEntry::kCorner] + kept_bits[PartEntry::kEdge], 100);
}

TEST_F(ShapeTest, TheSolidsRandomAndDefaultPointsLieOnTheSurface) {
  for (SolidCase& c : solids()) {
    RoundedSolidKind& s = *c.shape;
    // The generator is shared by the game, so it is seeded here and each solid starts from the
    // same draws.
    mt19937_seed(&game_random(), 77);
    int inside = 0;
    for (int i = 0; i < 300; ++i) {
      // Replayed: the draws give z, y, then x of a point of the box.
      RandomMt19937 copy = game_random();
      const float k = shape_tuning().random_scale;
      const float sz = std::fma(float(mt19937_next(&copy)), k, -1.0f);
      const float sy = std::fma(float(mt19937_next(&copy)), k, -1.0f);
      const float sx = std::fma(float(mt19937_next(&copy)), k, -1.0f);
      const Vec4 trial{s.base_half_x * sx, s.base_half_y * sy, s.apex_height * sz, 1};
      // A trial point inside the solid is held by no part, yet random_point must still answer with
      // a point on the surface. The count makes sure that this case came up.
      inside += c.solid.outside(trial) ? 0 : 1;
      Vec4 p;
      EXPECT_EQ(s.random_point(&p), &p);
      // Both generators must give the same next number, which holds only if random_point took
      // exactly three. The compare itself takes a fourth from the shared one, and the copy is made
      // anew for the next point.
      EXPECT_EQ(mt19937_next(&copy), mt19937_next(&game_random())) << "three draws a point";
      Vec4 n;
      int32_t hint = -1;
      s.surface_normal_at(&n, &p, &hint);
      ASSERT_GE(hint, 0) << c.name << ": a random point off the surface";
      c.solid.expect_on_surface(p, n, s.region_set.surface_radius, c.name);
    }
    EXPECT_GT(inside, 0) << c.name << ": some trial points fell inside the solid";
    // Index 0's point is the reference: -1, 9 and 100 must give the same one, while 1 to 8 need
    // only lie on the surface.
    Vec4 zero;
    s.default_point(&zero, 0);
    for (int32_t index : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 100}) {
      Vec4 p, n;
      EXPECT_EQ(s.default_point(&p, index), &p);
      int32_t hint = -1;
      s.surface_normal_at(&n, &p, &hint);
      c.solid.expect_on_surface(p, n, s.region_set.surface_radius, c.name);
      if (index < 1 || index > 8) expect_vec(p, zero, "outside the table: index 0's point");
    }
  }
}

TEST_F(ShapeTest, TheSolidsMeshLiesOnTheSurfaceWithEveryLinkOnceAndEveryCellAlongLinks) {
  for (SolidCase& c : solids()) {
    RoundedSolidKind& s = *c.shape;
    MeshOut m;
    m.build(s);
    ASSERT_FALSE(m.untouched()) << c.name;
    const int64_t nx = s.grid_count_x, ny = s.grid_count_y, nz = s.grid_count_z;
    EXPECT_EQ(nx % 4, 0);
    // The points of a box grid that lie on its outside, with shared rows counted once. For 4 by 3
    // by 3 that is 24 + 8 + 2 = 34, the 36 grid points less the 2 within. The cells number 2 * (6
    // + 6 + 4) = 32.
    EXPECT_EQ(m.record_count, 2 * nx * ny + 2 * nx * (nz - 2) + 2 * (ny - 2) * (nz - 2)) << c.name;
    EXPECT_EQ(m.cell_count, 2 * ((nx - 1) * (ny - 1) + (nx - 1) * (nz - 1) + (ny - 1) * (nz - 1))) << c.name;
    EXPECT_EQ(m.triangles, reinterpret_cast<ShapeTriangleRecord*>(1));
    for (int32_t i = 0; i < m.record_count; ++i) {
      const ShapePartRecord& r = m.records[i];
      c.solid.expect_on_surface(r.position, r.normal, s.region_set.surface_radius, c.name);
      EXPECT_EQ(r.weight, 1.0f);
    }
    // Keys hold the two addresses in order, smaller first, so a link from a to b and one from b to
    // a count as the same link.
    std::set<std::pair<const ShapePartRecord*, const ShapePartRecord*>> linked;
    for (int32_t i = 0; i < m.link_count; ++i) {
      const ShapeLinkRecord& l = m.links[i];
      ASSERT_TRUE(m.points_into_records(l.point_a) && m.points_into_records(l.point_b)) << c.name << " link " << i;
      EXPECT_NE(l.point_a, l.point_b);
      EXPECT_TRUE(l.line_phase >= 0 && l.line_phase < 4);
      const auto key = std::minmax<const ShapePartRecord*>(l.point_a, l.point_b);
      EXPECT_TRUE(linked.insert(key).second) << c.name << ": link " << i << " twice";
    }
    for (int32_t i = 0; i < m.cell_count; ++i) {
      const ShapeQuadRecord& cell = m.cells[i];
      const ShapePartRecord* q[4] = {cell.corner0, cell.corner1, cell.corner2, cell.corner3};
      // Walks the corners in a ring, with the remainder closing it from corner 3 to corner 0.
      // Corners stored in a crossed order would ask for a diagonal, which is not among the links.
      // This needs the full set, so it comes after the loop over the links.
      for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(m.points_into_records(q[k])) << c.name;
        EXPECT_EQ(linked.count(std::minmax<const ShapePartRecord*>(q[k], q[(k + 1) % 4])), 1u)
            << c.name << " cell " << i;
      }
    }
    m.release();
  }
}

}  // namespace
}  // namespace vantor
