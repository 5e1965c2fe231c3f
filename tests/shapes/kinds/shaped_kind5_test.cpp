// Kind 5, the rounded box: the projection onto its faces, edges and corners
// (inside points out to their octant's corner), the start table, settling
// at a height, a table of probes whose answers lie at the edge radius from
// the inner box, random points on the surface, the lattice mesh projected
// onto it, and a definition whose radius does not fit refused with one line
// and played with a fitted radius.
#include <gtest/gtest.h>

#include <cmath>

#include "support/log_capture.h"
#include "platform/maths/random.h"
#include "../shape_fixture.h"
#include "shapes/kinds/shaped_kind5.h"

namespace vantor {
namespace {

using testing::definition_of;
using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

// Twice the default of expect_near, for checks where the compared values are themselves computed
// and not taken from a table.
constexpr float kTolerance = 2e-4f;

// Compares w as well, so a position (w 1) cannot pass for a direction (w 0). The default tolerance
// leaves room for expected values written with four decimals.
void expect_near(const Vec4& v, const Vec4& want, const char* what, float tolerance = 1e-4f) {
  EXPECT_NEAR(v.x, want.x, tolerance) << what;
  EXPECT_NEAR(v.y, want.y, tolerance) << what;
  EXPECT_NEAR(v.z, want.z, tolerance) << what;
  EXPECT_NEAR(v.w, want.w, tolerance) << what;
}

// The point lies at the edge radius from the inner box, the normal pointing
// from the nearest inner-box point to it.
void expect_on_box(const ShapedKind5& k, const Vec4& p, const Vec4& n, const char* what) {
  // The surface is the set of points at distance r from a box shrunk by r on every side. For half
  // extents 4, 3, 2 and r 0.5 the inner box reaches 3.5, 2.5, 1.5.
  const float r = k.edge_radius;
  const float in[3] = {k.half_extent_x - r, k.half_extent_y - r, k.half_extent_z - r};
  const float at[3] = {p.x, p.y, p.z};
  float nearest[3], gap = 0;
  for (int a = 0; a < 3; ++a) {
    // Clamping each coordinate gives the nearest inner-box point. For (4, 0.5, 0.2) that is (3.5,
    // 0.5, 0.2), leaving a gap of 0.5, equal to r. A point within the inner box has gap 0 and
    // fails.
    nearest[a] = std::fmax(-in[a], std::fmin(in[a], at[a]));
    gap += (at[a] - nearest[a]) * (at[a] - nearest[a]);
  }
  EXPECT_NEAR(std::sqrt(gap), r, kTolerance) << what << " at " << p.x << ", " << p.y << ", " << p.z;
  // The gap does not involve n, so these three lines tie the normal to the point: its direction
  // and its unit length both have to be right.
  EXPECT_NEAR(p.x, nearest[0] + r * n.x, kTolerance) << what;
  EXPECT_NEAR(p.y, nearest[1] + r * n.y, kTolerance) << what;
  EXPECT_NEAR(p.z, nearest[2] + r * n.z, kTolerance) << what;
  EXPECT_EQ(p.w, 1.0f) << what;
  EXPECT_EQ(n.w, 0.0f) << what;
}

TEST_F(ShapeTest, TheRoundedBoxProjection) {
  ShapedKind5 box(4, 3, 2, 0.5f, 1.0f);
  const float third = 0.57735f;
  // For the x-y edge, (10, 10) is 6.5 and 7.5 past the inner corner (3.5, 2.5). Divided by the
  // length 9.925 this gives the normal (0.6549, 0.7557), and 3.5 + 0.5 * 0.6549 = 3.8275. The
  // inside rows start from an inner corner too: the centre, with all coordinates 0, goes to the
  // all-negative one.
  struct Case {
    const char* what;
    Vec4 p, surface, normal;
  } cases[] = {
      {"+x face", {10, 0.5f, 0.2f, 0}, {4, 0.5f, 0.2f, 1}, {1, 0, 0, 0}},
      {"-x face", {-10, 0.5f, 0.2f, 0}, {-4, 0.5f, 0.2f, 1}, {-1, 0, 0, 0}},
      {"x-y edge", {10, 10, 0.2f, 0}, {3.8275f, 2.8778f, 0.2f, 1}, {0.6549f, 0.7557f, 0, 0}},
      {"inside", {0.5f, 0.2f, 0.1f, 0}, {3.7887f, 2.7887f, 1.7887f, 1}, {third, third, third, 0}},
      {"the centre", {0, 0, 0, 0}, {-3.7887f, -2.7887f, -1.7887f, 1}, {-third, -third, -third, 0}},
      {"inside, whole half extents out", {2, 1.5f, 0.5f, 0}, {3.5f + 0.5f * 0.9091f, 2.5f + 0.5f * 0.4041f,
                                                              1.5f + 0.5f * 0.1010f, 1},
       {0.9091f, 0.4041f, 0.1010f, 0}},
  };
  for (const Case& c : cases) {
    // Filled with 9s so that a component the projection fails to write, w included, shows up as a
    // mismatch.
    Vec4 s{9, 9, 9, 9}, n{9, 9, 9, 9};
    rounded_box_closest_point(&s, &box, c.p.x, c.p.y, c.p.z, &n);
    expect_near(s, c.surface, c.what);
    expect_near(n, c.normal, c.what);
  }
  Vec4 n{9, 9, 9, 9};
  int32_t hint = 41;
  const Vec4 edge{10, 10, 0.2f, 1};
  // The member query must agree with the projection's normal, return its output pointer and leave
  // the hint alone.
  EXPECT_EQ(box.surface_normal_at(&n, &edge, &hint), &n);
  expect_near(n, {0.6549f, 0.7557f, 0, 0}, "normal");
  EXPECT_EQ(hint, 41);
  // A lattice point of the +z face of the box 2, 2, 2 (radius 0.5).
  ShapedKind5 cube(2, 2, 2, 0.5f, 1.0f);
  Vec4 s;
  // x and y are within the inner box's 1.5, so only z is clamped: the offset is (0, 0, 0.5) and
  // the lattice point is already on the surface.
  rounded_box_closest_point(&s, &cube, 1, -1.5f, 2, &n);
  expect_near(s, {1, -1.5f, 2, 1}, "flat part");
  expect_near(n, {0, 0, 1, 0}, "flat part");
  // Here x is clamped too. The offset from (1.5, 0, 1.5) is (0.3, 0, 0.5), so a point of the
  // lattice's flat face is pulled in to about (1.757, 0, 1.929).
  rounded_box_closest_point(&s, &cube, 1.8f, 0, 2, &n);
  const float k = 1.0f / std::sqrt(0.3f * 0.3f + 0.5f * 0.5f);
  expect_near(n, {0.3f * k, 0, 0.5f * k, 0}, "onto the edge");
  expect_near(s, {1.5f + 0.5f * 0.3f * k, 0, 1.5f + 0.5f * 0.5f * k, 1}, "onto the edge");
}

TEST_F(ShapeTest, Kind5StartPointsAndSettling) {
  KindDefinition d = definition_of(5, {4, 3, 2, 0.5f});
  // The scale is kept in def_scale but does not stretch the box: the bounds stay 4, 3, 2.
  d.scale = 2.0f;
  ShapedKind5 box(&d, 1.0f);
  EXPECT_EQ(box.get_kind(), 5);
  EXPECT_EQ(box.def_scale, 2.0f);
  expect_vec(box.bounds, {4, 3, 2, 0});
  // The lattice counts stay 0 until a mesh is built.
  EXPECT_EQ(box.lattice_count_x, 0);
  for (int32_t index : {0, 9, 100, -1}) {
    Vec4 p;
    EXPECT_EQ(box.default_point(&p, index), &p);
    expect_vec(p, {0, 0, 2, 1}, "index 0's point");
  }
  const float a = shape_constants::kStartOffsetA, b = shape_constants::kStartOffsetB;
  Vec4 p, s, n;
  // Index 5 uses offset B on both axes and index 8 uses A, the reverse of the disc's table in kind
  // 9. The offsets are laid on the plane of the +z face and then projected, so one that reaches
  // the rounding still starts on the surface.
  box.default_point(&p, 5);
  rounded_box_closest_point(&s, &box, b, b, 2, &n);
  expect_vec(p, s, "index 5: (B, B) projected");
  box.default_point(&p, 8);
  rounded_box_closest_point(&s, &box, a, a, 2, &n);
  expect_vec(p, s, "index 8: (A, A) projected");

  // A height is added along the normal, so 0.25 above the +x face is x = 4.25. From (5, 4) the
  // offset to the inner corner is (1.5, 1.5), which gives the diagonal normal; the incoming w of 7
  // must become 1.
  struct Case {
    Vec4 p;
    float height;
    Vec4 want;
  } cases[] = {
      {{5, 0, 0, 1}, 0, {4, 0, 0, 1}},
      {{5, 0, 0, 1}, 0.25f, {4.25f, 0, 0, 1}},
      {{5, 4, 0, 7}, 0, {3.5f + 0.5f / std::sqrt(2.0f), 2.5f + 0.5f / std::sqrt(2.0f), 0, 1}},
  };
  for (const Case& c : cases) {
    Vec4 q = c.p, dir{1, 0, 0, 0}, vel{1, 0, 0, 0};
    int32_t hint = -1;
    box.place_on_surface(&q, &dir, &vel, nullptr, &hint, c.height);
    expect_near(q, c.want, "settled");
    // Along the +x face's normal (or into the edge's): no tangent part left.
    EXPECT_NEAR(std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z), c.p.y == 0 ? 0.0f : 1.0f, 1e-5f);
  }
  // With nothing left in the tangent plane both vectors become zero instead of being normalised
  // into NaN.
  Vec4 q{0, 0, 5, 1}, dir{0, 0, 1, 0}, vel{0, 0, 3, 0};
  int32_t hint = -1;
  box.place_on_surface(&q, &dir, &vel, nullptr, &hint, 0);
  expect_vec(dir, {0, 0, 0, 0}, "a direction along the normal");
  expect_vec(vel, {0, 0, 0, 0}, "a velocity along the normal");
  // The surface is closed, so there is no rim to touch and no outline to draw.
  EXPECT_FALSE(box.keep_disc_inside(&q, &n, nullptr, 1.0f));
  std::vector<ShapeEdgeRecord> outline;
  box.append_edge_records(outline);
  EXPECT_TRUE(outline.empty());
}

TEST_F(ShapeTest, Kind5AnswersLieOnTheSurface) {
  ShapedKind5 box(4, 3, 2, 0.75f, 1.0f);
  // 729 probes reach from inside the inner box to beyond every face. The offsets 4.02, 3.97 and
  // 4.01 keep each coordinate off zero, where the side to project to would hang on a sign.
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j)
      for (int k = 0; k < 9; ++k) {
        const Vec4 probe{(float(i) - 4.02f) * 1.4f, (float(j) - 3.97f) * 1.1f, (float(k) - 4.01f) * 0.8f, 1};
        Vec4 p = probe, d{0.3f, -1, 0.5f, 0}, v{2, 1, -3, 0}, n;
        int32_t hint = -1;
        // The normal is taken at the probe, before settling, so the check below also shows that
        // settling used this same normal.
        box.surface_normal_at(&n, &probe, &hint);
        EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0f, kTolerance);
        box.place_on_surface(&p, &d, &v, nullptr, &hint, 0);
        expect_on_box(box, p, n, "settled");
        EXPECT_NEAR(d.x * n.x + d.y * n.y + d.z * n.z, 0.0f, kTolerance);
        // Only the direction of the velocity changes: (2, 1, -3) keeps its length, the root of 14.
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), std::sqrt(14.0f), 1e-3f);
        // Settling a point already on the surface must leave it there; otherwise a resting body
        // would creep.
        Vec4 again = p, m;
        box.place_on_surface(&again, &d, &v, nullptr, &hint, 0);
        expect_near(again, p, "a second settle", kTolerance);
        Vec4 t{1, 0.3f, -0.2f, 0};
        box.make_tangent(&p, &t, &hint);
        box.surface_normal_at(&m, &p, &hint);
        EXPECT_NEAR(t.x * m.x + t.y * m.y + t.z * m.z, 0.0f, kTolerance);
      }
  mt19937_seed(&game_random(), 5);
  for (int i = 0; i < 200; ++i) {
    // The copy is moved on three draws by hand. If its next number equals the game generator's,
    // random_point took exactly three.
    RandomMt19937 copy = game_random();
    for (int draw = 0; draw < 3; ++draw) mt19937_next(&copy);
    Vec4 p, n;
    EXPECT_EQ(box.random_point(&p), &p);
    EXPECT_EQ(mt19937_next(&copy), mt19937_next(&game_random())) << "three draws a point";
    int32_t hint = -1;
    box.surface_normal_at(&n, &p, &hint);
    expect_on_box(box, p, n, "random");
  }
  // Covers the start table and one fallback index on either side of it.
  for (int32_t index = -1; index <= 9; ++index) {
    Vec4 p, n;
    box.default_point(&p, index);
    int32_t hint = -1;
    box.surface_normal_at(&n, &p, &hint);
    expect_on_box(box, p, n, "default");
  }
}

TEST_F(ShapeTest, Kind5MeshIsTheLatticeProjectedOntoTheBox) {
  mesh_block_size_set(2);
  ShapedKind5 cube(2, 2, 2, 0.5f, 4.0f);
  MeshOut m;
  m.build(cube);
  ASSERT_EQ(cube.lattice_count_x, 2);
  // Two lattice points per axis leave just the corners of a cube: 8 points, 12 links, 6 cells.
  ASSERT_EQ(m.record_count, 8);
  EXPECT_EQ(m.link_count, 12);
  EXPECT_EQ(m.cell_count, 6);
  const float third = 1.0f / std::sqrt(3.0f);
  for (int32_t i = 0; i < 8; ++i) {
    // The expected corner is taken from the signs of the record's own position, so the test does
    // not depend on the record order. Each coordinate is 1.5 + 0.5 * 0.577, about 1.789.
    const ShapePartRecord& r = m.records[i];
    const Vec4 sign{r.position.x > 0 ? 1.0f : -1.0f, r.position.y > 0 ? 1.0f : -1.0f, r.position.z > 0 ? 1.0f : -1.0f,
                    0};
    expect_near(r.normal, {sign.x * third, sign.y * third, sign.z * third, 0}, "a corner's normal");
    expect_near(r.position,
                {sign.x * (1.5f + 0.5f * third), sign.y * (1.5f + 0.5f * third), sign.z * (1.5f + 0.5f * third), 1},
                "a rounded corner");
  }
  m.release();
  mesh_block_size_set(4);
  ShapedKind5 box(4, 3, 2, 0.75f, 1.0f);
  MeshOut big;
  big.build(box);
  ASSERT_FALSE(big.untouched());
  for (int32_t i = 0; i < big.record_count; ++i)
    expect_on_box(box, big.records[i].position, big.records[i].normal, "mesh point");
  for (int32_t i = 0; i < big.link_count; ++i) {
    EXPECT_TRUE(big.points_into_records(big.links[i].point_a) && big.points_into_records(big.links[i].point_b));
    EXPECT_NE(big.links[i].point_a, big.links[i].point_b);
  }
  big.release();
}

TEST_F(ShapeTest, Kind5RefusesARadiusThatDoesNotFitAndPlaysWithAFittedOne) {
  struct Case {
    // A radius that is zero, negative or NaN becomes 1/64 of the smallest half extent, one that is
    // too large 63/64 of it: 0.03125 and 1.96875 here. The valid 0.001 lies below that lower value
    // and is still kept. A bad half extent becomes 1, and a radius of 0.5 still fits that.
    const char* what;
    float a, b, c, r;
    bool refused;
    float played_a, played_r;
  } cases[] = {
      {"valid", 4, 3, 2, 0.5f, false, 4, 0.5f},
      {"a small valid radius", 4, 3, 2, 0.001f, false, 4, 0.001f},
      {"radius 0", 4, 3, 2, 0, true, 4, 2.0f / 64},
      {"negative radius", 4, 3, 2, -1, true, 4, 2.0f / 64},
      {"NaN radius", 4, 3, 2, NAN, true, 4, 2.0f / 64},
      {"radius the smallest half extent", 4, 3, 2, 2, true, 4, 2.0f * 63 / 64},
      {"radius above every half extent", 4, 3, 2, 9, true, 4, 2.0f * 63 / 64},
      {"negative half extent", -4, 3, 2, 0.5f, true, 1, 0.5f},
      {"NaN half extent", NAN, 3, 2, 0.5f, true, 1, 0.5f},
  };
  for (const Case& c : cases) {
    KindDefinition d = definition_of(5, {c.a, c.b, c.c, c.r});
    d.name = "odd box";
    // The capture has to exist before the box, because the constructor writes the line.
    LogCapture log;
    ShapedKind5 box(&d, 1.0f);
    const std::string lines = log.take();
    EXPECT_EQ(lines.find("\"odd box\"") != std::string::npos, c.refused) << c.what << ": " << lines;
    if (c.refused) {
      // The first newline being the last character means exactly one line.
      EXPECT_EQ(lines.find('\n'), lines.size() - 1) << c.what << ": one line";
    }
    EXPECT_EQ(box.half_extent_x, c.played_a) << c.what;
    EXPECT_FLOAT_EQ(box.edge_radius, c.played_r) << c.what;
    EXPECT_EQ(box.bounds.x, c.played_a) << c.what;
    // Whatever came in, the box plays: every answer finite and on its surface.
    for (const Vec4& p : {Vec4{0, 0, 0, 1}, Vec4{9, 0.1f, 0.2f, 1}, Vec4{-9, -9, 9, 1}}) {
      // EXPECT_NEAR fails on NaN, so the surface check also proves the answers finite.
      Vec4 s, n;
      rounded_box_closest_point(&s, &box, p.x, p.y, p.z, &n);
      expect_on_box(box, s, n, c.what);
    }
  }
}

}  // namespace
}  // namespace vantor
