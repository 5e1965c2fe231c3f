// Kind 9, the flat disc: the flat kinds' answers, keeping a circle inside
// the rim (a centre on the axis included), the 64 edges closing the circle,
// random points spread over the disc, the disc start table, and the ring
// mesh with its fan of cells round the centre.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "platform/maths/random.h"
#include "../shape_fixture.h"
#include "shapes/kinds/shaped_kind9.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

TEST_F(ShapeTest, Kind9IsFlatWithTheDiscStartTable) {
  // The definition's values are the outer and inner radius. The mesh spacing comes from the
  // constructor's second argument, and a disc made without a definition has scale 0.
  KindDefinition d = testing::definition_of(9, {10, 2});
  d.scale = 3.0f;
  ShapedKind9 disc(&d, 4.0f);
  EXPECT_EQ(disc.get_kind(), 9);
  EXPECT_EQ(disc.def_scale, 3.0f);
  EXPECT_EQ(disc.inner_radius, 2.0f);
  EXPECT_EQ(disc.mesh_spacing, 4.0f);
  expect_vec(disc.bounds, {10, 10, 0, 0});
  const ShapedKind9 made(6.0f, 1.0f, 2.0f);
  EXPECT_EQ(made.def_scale, 0.0f);
  expect_vec(made.bounds, {6, 6, 0, 0});

  Vec4 n;
  int32_t hint = 5;
  // The second point is far off the disc and above it: the normal does not depend on the position.
  for (const Vec4& p : {Vec4{0, 0, 0, 1}, Vec4{100, -300, 7, 0}}) {
    disc.surface_normal_at(&n, &p, &hint);
    expect_vec(n, {0, 0, 1, 0});
  }
  // Settling replaces z by the height and keeps x and y. The direction (0, 3, 4) loses its z and
  // is normalised to (0, 1, 0), while the velocity (3, 0, 4) is turned into the plane at its full
  // length of 5.
  Vec4 p{3, 4, 9, 1}, dir{0, 3, 4, 0}, vel{3, 0, 4, 0};
  disc.place_on_surface(&p, &dir, &vel, nullptr, &hint, 0.5f);
  expect_vec(p, {3, 4, 0.5f, 1});
  expect_vec(dir, {0, 1, 0, 0});
  expect_vec(vel, {5, 0, 0, 0});
  // The planar body answers the length it normalised by.
  Vec4 t{0, 0, 2, 0};
  EXPECT_EQ(disc.make_tangent(&p, &t, &hint), 0.0f);
  expect_vec(t, {0, 0, 0, 0});
  EXPECT_EQ(hint, 5);
  // The z part is dropped before measuring, so the length is 5 from (3, 4), whatever the 7.
  t = Vec4{3, 4, 7, 0};
  EXPECT_EQ(disc.make_tangent(&p, &t, &hint), 5.0f);
  expect_vec(t, {0.6f, 0.8f, 0, 0});

  const float a = shape_constants::kStartOffsetA, b = shape_constants::kStartOffsetB;
  struct Start {
    int32_t index;
    Vec4 want;
  } starts[] = {{0, {0, 0, 0, 1}}, {1, {a, 0, 0, 1}}, {2, {b, 0, 0, 1}},  {3, {0, a, 0, 1}},
                {4, {0, b, 0, 1}}, {5, {a, a, 0, 1}}, {6, {b, a, 0, 1}},  {7, {a, b, 0, 1}},
                {8, {b, b, 0, 1}}, {9, {0, 0, 0, 1}}, {-1, {0, 0, 0, 1}}, {INT32_MIN, {0, 0, 0, 1}}};
  // Indices 1 to 8 pair the two offsets on x and y; anything else, down to the smallest integer,
  // starts at the centre.
  for (const Start& s : starts) {
    Vec4 out{7, 7, 7, 7};
    EXPECT_EQ(disc.default_point(&out, s.index), &out);
    expect_vec(out, s.want, "start point");
  }
}

TEST_F(ShapeTest, Kind9KeepsACircleInsideTheRim) {
  ShapedKind9 disc(10.0f, 2.0f, 4.0f);
  // The centre may go as far as 10 minus the radius. (6, 8) with radius 1 is at distance 10, so it
  // is scaled by 9/10 to (5.4, 7.2). Exactly touching counts as contact here, unlike at the
  // cylinder's ends. On the axis there is no outward direction and +x stands in: radius 12 gives x
  // = 10 - 12 = -2.
  struct Case {
    const char* what;
    Vec4 centre;
    float radius;
    bool touched;
    Vec4 moved, normal;
  } cases[] = {
      {"against the rim", {6, 8, 2, 1}, 1, true, {5.4f, 7.2f, 2, 1}, {-0.6f, -0.8f, 0, 7}},
      {"clear of it", {3, 4, 0, 1}, 1, false, {3, 4, 0, 1}, {7, 7, 7, 7}},
      {"just touching", {9, 0, 0, 1}, 1, true, {9, 0, 0, 1}, {-1, 0, 0, 7}},
      {"past it", {0, -30, 1, 0}, 2, true, {0, -8, 1, 0}, {0, 1, 0, 7}},
      {"on the axis", {0, 0, 3, 1}, 12, true, {-2, 0, 3, 1}, {-1, 0, 0, 7}},
      {"on the axis, as wide as the disc", {0, 0, 0, 1}, 10, true, {0, 0, 0, 1}, {-1, 0, 0, 7}},
  };
  for (const Case& c : cases) {
    // z and w of the centre pass through unchanged, and the normal's w keeps its 7 even on
    // contact, so callers must not rely on it being set.
    Vec4 p = c.centre, n{7, 7, 7, 7};
    EXPECT_EQ(disc.keep_disc_inside(&p, &n, nullptr, c.radius), c.touched) << c.what;
    expect_vec(p, c.moved, c.what);
    expect_vec(n, c.normal, c.what);
  }
  // A position that is not a number reaches no rim, and nothing is written.
  Vec4 p{NAN, 0, 0, 1}, n{7, 7, 7, 7};
  EXPECT_FALSE(disc.keep_disc_inside(&p, &n, nullptr, 1.0f));
  EXPECT_TRUE(std::isnan(p.x));
  // x is replaced by 0 for this comparison because NaN equals nothing, not even itself.
  expect_vec(Vec4{0, p.y, p.z, p.w}, {0, 0, 0, 1}, "position left as it was");
  expect_vec(n, {7, 7, 7, 7}, "normal left as it was");
}

TEST_F(ShapeTest, Kind9OutlineClosesTheCircleInSixtyFourEdges) {
  ShapedKind9 disc(10.0f, 2.0f, 4.0f);
  std::vector<ShapeEdgeRecord> list(3);  // what the list held stays
  disc.append_edge_records(list);
  ASSERT_EQ(list.size(), 3u + 64u);
  // The list runs against the edges' own direction: the first edge ends at (10, 0) and each later
  // one ends where its predecessor started.
  expect_vec(list[3].end, {10, 0, 0, 1});
  for (size_t i = 3; i < list.size(); ++i) {
    const ShapeEdgeRecord& e = list[i];
    expect_vec(e.normal, {0, 0, 1, 0});
    EXPECT_NEAR(std::hypot(e.start.x, e.start.y), 10.0f, 1e-4f);
    EXPECT_EQ(e.start.w, 1.0f);
    // Clockwise: from the larger angle to the smaller.
    EXPECT_GT(e.end.x * e.start.y - e.end.y * e.start.x, 0.0f) << i;
    if (i + 1 < list.size()) expect_vec(list[i + 1].end, e.start, "each edge ends where the one before starts");
  }
  // The last start comes back to the first end, which closes the circle, though only to within
  // rounding.
  EXPECT_NEAR(list.back().start.x, 10.0f, 1e-4f);
  EXPECT_NEAR(list.back().start.y, 0.0f, 1e-4f);
}

TEST_F(ShapeTest, Kind9RandomPointsSpreadOverTheDisc) {
  ShapedKind9 disc(10.0f, 2.0f, 4.0f);
  // The fixed seed makes the count below the same on every run.
  mt19937_seed(&game_random(), 9);
  int inner_half = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    // Two draws on the copy must bring it level with the game's generator, so a point costs
    // exactly two.
    RandomMt19937 copy = game_random();
    mt19937_next(&copy);
    mt19937_next(&copy);
    Vec4 p;
    EXPECT_EQ(disc.random_point(&p), &p);
    EXPECT_EQ(mt19937_next(&copy), mt19937_next(&game_random())) << "two draws a point";
    const float r = std::hypot(p.x, p.y);
    EXPECT_LE(r, 10.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(p.w, 1.0f);
    // A radius drawn evenly from 0 to 10 would put about 71 percent of the points inside 7.07 and
    // crowd the centre. An even spread over the area puts half of them there.
    inner_half += r < 10.0f / std::sqrt(2.0f) ? 1 : 0;
  }
  // Half the area lies inside radius R / sqrt 2.
  EXPECT_NEAR(double(inner_half) / n, 0.5, 0.03);
}

TEST_F(ShapeTest, Kind9MeshIsRingsWithAFanRoundTheCentre) {
  mesh_block_size_set(2);
  // The tuning is read through shared settings, so it is set before the build; the counts below
  // hold for these values only.
  shape_tuning().angular_density = 0.5f;
  shape_tuning().weight_scale = 1.5f;
  ShapedKind9 disc(10.0f, 2.0f, 2.0f);
  MeshOut m;
  m.build(disc);
  ASSERT_EQ(m.record_count, 65);  // 16 spokes of 4 rings, and the centre
  // 16 spokes with 3 links each make 48, and 4 rings of 16 make 64 more; the last 16 close the
  // innermost ring. The cells are 48 between the rings and 16 in the fan.
  ASSERT_EQ(m.link_count, 128);
  ASSERT_EQ(m.cell_count, 64);
  EXPECT_EQ(m.triangles, reinterpret_cast<ShapeTriangleRecord*>(1));
  const ShapePartRecord* centre = &m.records[64];
  // The centre's w is 0, while the ring points have w 1.
  expect_vec(centre->position, {0, 0, 0, 0});
  expect_vec(centre->normal, {0, 0, 1, 0});
  EXPECT_EQ(centre->weight, 1.0f);
  // Records go spoke by spoke, 4 to a spoke from the inside out, at radii 2, 4.67, 7.33 and 10.
  // The weight falls from 1 at the inner ring to 0 at the rim.
  for (int32_t e = 0; e < 16; ++e)
    for (int32_t j = 0; j < 4; ++j) {
      const ShapePartRecord& p = m.records[e * 4 + j];
      EXPECT_NEAR(std::hypot(p.position.x, p.position.y), 2.0f + float(j) * 8.0f / 3.0f, 1e-4f);
      EXPECT_EQ(p.position.w, 1.0f);
      expect_vec(p.normal, {0, 0, 1, 0});
      if (j == 0) {
        EXPECT_EQ(p.weight, 1.0f);
      } else if (j == 3) {
        EXPECT_NEAR(p.weight, 0.0f, 1e-6f);
      }
    }
  auto index = [&](const ShapePartRecord* p) { return p - m.records; };
  for (int32_t i = 0; i < 48; ++i) EXPECT_EQ(index(m.links[i].point_b) - index(m.links[i].point_a), 1) << i;
  // The last spoke links back to spoke 0 through the remainder by 16.
  for (int32_t e = 0; e < 16; ++e) {
    const ShapeLinkRecord& inner = m.links[112 + e];
    EXPECT_EQ(index(inner.point_a), 4 * e);
    EXPECT_EQ(index(inner.point_b), 4 * ((e + 1) % 16));
    EXPECT_EQ(inner.line_phase, -1);
  }
  // Pairs are stored with the lower pointer first, so a link is found whichever way round a cell
  // walks it.
  std::set<std::pair<const ShapePartRecord*, const ShapePartRecord*>> linked;
  for (int32_t i = 0; i < m.link_count; ++i) {
    ASSERT_TRUE(m.points_into_records(m.links[i].point_a) && m.points_into_records(m.links[i].point_b));
    EXPECT_NE(m.links[i].point_a, centre);
    EXPECT_NE(m.links[i].point_b, centre);
    linked.insert(std::minmax<const ShapePartRecord*>(m.links[i].point_a, m.links[i].point_b));
  }
  // A fan cell is a triangle in a four-corner record: corners 2 and 3 are both the centre. The
  // last one, cell 63, joins spoke 15 back to spoke 0.
  const ShapeQuadRecord& first_fan = m.cells[48];
  EXPECT_EQ(index(first_fan.corner0), 4);
  EXPECT_EQ(index(first_fan.corner1), 0);
  EXPECT_EQ(first_fan.corner2, centre);
  EXPECT_EQ(first_fan.corner3, centre);
  EXPECT_EQ(index(m.cells[63].corner0), 0);
  EXPECT_EQ(index(m.cells[63].corner1), 60);
  for (int32_t i = 0; i < m.cell_count; ++i) {
    const ShapeQuadRecord& c = m.cells[i];
    const ShapePartRecord* q[4] = {c.corner0, c.corner1, c.corner2, c.corner3};
    for (int k = 0; k < 4; ++k) {
      ASSERT_TRUE(m.points_into_records(q[k]));
      // No link reaches the centre, so cell sides that touch it have no match to look for.
      if (q[k] == centre || q[(k + 1) % 4] == centre) continue;
      EXPECT_EQ(linked.count(std::minmax<const ShapePartRecord*>(q[k], q[(k + 1) % 4])), 1u) << i;
    }
    // Clockwise seen from +z.
    const Vec4 &a = q[0]->position, &b = q[1]->position, &d = q[2]->position;
    // Three corners are enough for the turning sense, also in the fan, where the fourth repeats
    // the third.
    EXPECT_LT((b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x), 0.0f) << "cell " << i;
  }
  m.release();

  // An inner radius of 0 puts every spoke's first point on the axis; one
  // equal to the outer radius leaves too few rings.
  ShapedKind9 full(10.0f, 0.0f, 2.0f);
  MeshOut f;
  f.build(full);
  ASSERT_EQ(f.record_count, 16 * 6 + 1);
  // These 16 points share the axis but remain separate records with w 1, beside the centre record
  // at the end.
  for (int32_t e = 0; e < 16; ++e) expect_vec(f.records[e * 6].position, {0, 0, 0, 1});
  f.release();
  ShapedKind9 one_ring(10.0f, 10.0f, 2.0f), bad_spacing(10.0f, 2.0f, -1.0f);
  // With no mesh made the outputs keep their initial values, so there is nothing to release.
  for (ShapedKind9* none : {&one_ring, &bad_spacing}) {
    MeshOut nothing;
    nothing.build(*none);
    EXPECT_TRUE(nothing.untouched());
  }
}

}  // namespace
}  // namespace vantor
