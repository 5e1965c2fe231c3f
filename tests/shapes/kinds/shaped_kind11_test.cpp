// Kind 11, the notched wall: the nearest wall point with its profile, the
// rims that keep a body between them (leaning on the notches' slopes), the
// start points, the zigzag outline and the wall mesh on the box's sides.
#include <gtest/gtest.h>

#include <cmath>

#include "kind_checks.h"
#include "shapes/kinds/shaped_kind11.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;
using tools::kind_word_value;

// The segment count travels as raw bits inside a float, placed from bit 16 up; 4 segments are
// packed as 4 << 16 and must read back as edge_segments 4.
KindDefinition wall(float w, float h, float d, float r, float notch, uint32_t segments) {
  return testing::definition_of(11, {w, h, d, r, notch, kind_word_value(segments << 16)});
}

// Leaves w to the caller. The 2e-3 margin covers expected values written with only three or four
// decimals.
void expect_near3(const Vec4& v, float x, float y, float z, const char* what) {
  EXPECT_NEAR(v.x, x, 2e-3f) << what;
  EXPECT_NEAR(v.y, y, 2e-3f) << what;
  EXPECT_NEAR(v.z, z, 2e-3f) << what;
}

TEST_F(ShapeTest, Kind11BoundaryPointsFollowTheWallAndItsNotches) {
  const KindDefinition d = wall(10, 20, 30, 4, 1, 4);
  ShapedKind11 k(&d, 2.0f);
  EXPECT_EQ(k.edge_segments, 4u);
  expect_vec(k.bounds, {10, 20, 30, 0});
  struct Case {
    float x, y, z;
    Vec4 at, normal;
    float profile;
  } cases[] = {
      {12, 0, 3, {10, 0, 3, 1}, {1, 0, 0, 0}, 0.4615f},
      {12, 0, 25, {10, 0, 25, 1}, {1, 0, 0, 0}, 0.1538f},
      {12, 0, 35, {8.219f, 0, 29.33f, 1}, {0.5547f, 0, 0.8321f, 0}, 0.0f},
      {12, 25, 3, {10, 19.5385f, 3, 1}, {1, 0, 0, 0}, 0.4615f},
      {12, 19.9f, 6.5f, {10, 19, 6.5f, 1}, {1, 0, 0, 0}, 1.0f},
      {0, 0, 0, {-8.828f, 0, -28.828f, 1}, {-0.70711f, 0, -0.70711f, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    Vec4 at, n;
    // Starts outside the 0 to 1 range, so a profile that is not written fails the comparison.
    float profile = -1.0f;
    kind11_boundary_point(&k, &at, c.x, c.y, c.z, &n, true, &profile);
    expect_near3(at, c.at.x, c.at.y, c.at.z, "point");
    EXPECT_EQ(at.w, 1.0f);
    expect_near3(n, c.normal.x, c.normal.y, c.normal.z, "normal");
    EXPECT_EQ(n.w, 0.0f);
    EXPECT_NEAR(profile, c.profile, 1e-3f) << c.x << ", " << c.y << ", " << c.z;
  }
  Vec4 zero, p9;
  k.default_point(&zero, 0);
  // An index past either end falls back to the start point of index 0.
  for (int32_t index : {9, -1}) {
    k.default_point(&p9, index);
    expect_vec(p9, zero);
  }
}

// A disc of radius 1 is pushed in from the rim. The joint at z = 13 has profile 0, so the rim
// stands at 20 and the centre stops at 19.
TEST_F(ShapeTest, Kind11RimsLeanOnTheNotchSlopes) {
  const KindDefinition d = wall(10, 20, 30, 4, 1, 4);
  ShapedKind11 k(&d, 2.0f);
  // At a segment joint the rim is flat: straight down from the top.
  Vec4 p{10, 19.8f, 13, 1}, n{7, 7, 7, 7};
  EXPECT_TRUE(k.keep_disc_inside(&p, &n, nullptr, 1.0f));
  EXPECT_FLOAT_EQ(p.y, 19.0f);
  expect_vec(n, {0, -1, 0, 0});
  // Either half of a segment leans the other way along the side.
  float along[2];
  int i = 0;
  // These two stand 1.5 either side of the notch's middle at z = 6.5, where the rim is at 20 - 5 /
  // 6.5 = 19.23, below the disc's centre. The rim slopes down toward the middle, so its inward
  // normal tilts to -z before it and to +z after it.
  for (const float z : {5.0f, 8.0f}) {
    Vec4 q{10, 19.8f, z, 1}, m;
    EXPECT_TRUE(k.keep_disc_inside(&q, &m, nullptr, 1.0f));
    EXPECT_NEAR(std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z), 1.0f, 1e-5f);
    EXPECT_LT(m.y, 0.0f);
    along[i++] = m.z;
  }
  EXPECT_LT(along[0], 0.0f);
  EXPECT_GT(along[1], 0.0f);
  // Without contact the normal must be left as it was, which the sevens reveal.
  Vec4 clear{10, 0, 5, 1}, untouched{7, 7, 7, 7};
  EXPECT_FALSE(k.keep_disc_inside(&clear, &untouched, nullptr, 1.0f));
  expect_vec(untouched, {7, 7, 7, 7});
}

TEST_F(ShapeTest, Kind11OutlineZigzagsAlongTheSidesAndRoundsTheCorners) {
  for (const uint32_t n : {0u, 1u, 3u}) {
    const KindDefinition d = wall(10, 4, 6, 2, 1, n);
    ShapedKind11 k(&d, 2.0f);
    // One entry is already held, so the count and the loop from 1 show that edges are appended
    // after it.
    std::vector<ShapeEdgeRecord> list(1);
    k.append_edge_records(list);
    // A segment gives two edges, down into the notch and back, on four sides of two rims: 16 * n.
    // The other 64 round the corners and are all that n = 0 leaves.
    ASSERT_EQ(list.size(), 1u + 16u * n + 64u) << n;
    for (size_t i = 1; i < list.size(); ++i) {
      EXPECT_EQ(list[i].normal.y, 0.0f);
      EXPECT_EQ(list[i].normal.w, 0.0f);
      EXPECT_EQ(list[i].start.w, 1.0f);
    }
    if (n == 1) {
      // The middle of a straight side is pulled in toward y = 0.
      EXPECT_NEAR(list[1].end.y, -(4.0f - 1.0f), 1e-4f);
      EXPECT_NEAR(list[1].end.x, 0.0f, 1e-4f);
      EXPECT_NEAR(list[1].start.y, -4.0f, 1e-4f);
    }
  }
  // With no notch depth the zigzag flattens, so edges start exactly at the half height.
  const KindDefinition flat = wall(10, 4, 6, 2, 0, 2);
  ShapedKind11 k(&flat, 2.0f);
  std::vector<ShapeEdgeRecord> list;
  k.append_edge_records(list);
  for (const ShapeEdgeRecord& e : list) EXPECT_EQ(std::fabs(e.start.y), 4.0f);
}

// Spacing 2 gives 20 / 2 = 10, 8 / 2 = 4 and 12 / 2 = 6 points. One row round the box shares its
// corners, 2 * (9 + 5) = 28, hence 28 * 4 = 112 records, 112 links round plus 84 up, and 84 cells.
TEST_F(ShapeTest, Kind11MeshCoversTheFourSides) {
  mesh_block_size_set(1);
  const KindDefinition d = wall(10, 4, 6, 2, 1, 4);
  ShapedKind11 k(&d, 2.0f);
  MeshOut m;
  m.build(k);
  EXPECT_EQ(k.grid_count_x, 10);
  EXPECT_EQ(k.grid_count_y, 4);
  EXPECT_EQ(k.grid_count_z, 6);
  ASSERT_EQ(m.record_count, 112);
  ASSERT_EQ(m.link_count, 196);
  ASSERT_EQ(m.cell_count, 84);
  expect_near3(m.records[0].position, -9.414f, -4, -5.414f, "corner arc");
  expect_near3(m.records[0].normal, -0.70711f, 0, -0.70711f, "corner normal");
  // The second x-side point (0, 0, 1) sits on the side, lifted off the rim
  // by its profile.
  const ShapePartRecord* side = nullptr;
  // Searches by position and keeps the lowest y of that column. Here segments are 2 long from z =
  // -4, so z = -3.6 has profile 0.4 and the rim point rises from -4 to -3.6.
  for (int32_t i = 0; i < m.record_count; ++i) {
    const Vec4& p = m.records[i].position;
    if (std::fabs(p.x + 10) < 1e-4f && std::fabs(p.z + 3.6f) < 1e-4f && (!side || p.y < side->position.y))
      side = &m.records[i];
  }
  ASSERT_NE(side, nullptr);
  EXPECT_NEAR(side->position.y, -3.6f, 1e-4f);
  expect_vec(side->normal, {-1, 0, 0, 0});
  for (int32_t i = 0; i < m.record_count; ++i) {
    // A notch 1 deep keeps the rims between 3 and 4 from the middle, so this picks out rim
    // records, whose weight must be 0.
    if (std::fabs(m.records[i].position.y) > 3.0f) {
      EXPECT_NEAR(m.records[i].weight, 0.0f, 1e-5f) << i;
    }
  }
  testing::expect_mesh(k, m);
  m.release();
  // A full height of 1 at spacing 2 leaves a single row, too few for a cell; the build writes
  // nothing, yet the count is still readable afterwards.
  const KindDefinition low = wall(10, 0.5f, 6, 2, 1, 4);
  ShapedKind11 thin(&low, 2.0f);
  MeshOut none;
  none.build(thin);
  EXPECT_TRUE(none.untouched());
  EXPECT_EQ(thin.grid_count_y, 1);
}

}  // namespace
}  // namespace vantor
