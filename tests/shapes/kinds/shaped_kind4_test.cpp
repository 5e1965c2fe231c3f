// Kind 4, the twisted strip: flat without a twist, its ends and sides
// keeping a body on it, its start places and its 256-edge outline.
#include <gtest/gtest.h>

#include <cmath>

#include "kind_checks.h"
#include "shapes/kinds/shaped_kind4.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

TEST_F(ShapeTest, Kind4WithoutATwistIsFlat) {
  ShapedKind4 strip(10.0f, 5.0f, 0.0f, 1.0f);
  for (const Vec4& p : {Vec4{0, 0, 0, 1}, Vec4{7, -3, 2, 1}})
    expect_vec(testing::normal_of(strip, p), {0, 0, 1, 0});
  expect_vec(strip.bounds, {10, 10, 10, 0});
  Vec4 s;
  strip.default_point(&s, 0);
  expect_vec(s, {0, 0, 0, 1});
  strip.default_point(&s, 42);
  expect_vec(s, {0, 0, 0, 1});
}

TEST_F(ShapeTest, Kind4EndsAndSidesKeepABodyOnTheStrip) {
  ShapedKind4 strip(10.0f, 5.0f, 1.0f, 1.0f);
  // Exactly the radius from an end and a side: no contact.
  Vec4 p{9, 0, 0, 1}, n;
  EXPECT_FALSE(strip.keep_disc_inside(&p, &n, nullptr, 1.0f));
  // Past an end and a side: moved twice, the push their normalised sum.
  Vec4 q;
  strip.strip_point(&q, 12, 6);
  EXPECT_TRUE(strip.keep_disc_inside(&q, &n, nullptr, 1.0f));
  EXPECT_NEAR(q.x, 9.0f, 1e-5f);
  Vec4 across{0, testing::normal_of(strip, q).z, -testing::normal_of(strip, q).y, 0};
  EXPECT_NEAR(testing::dot4(q, across), 4.0f, 1e-4f);
  EXPECT_NEAR(testing::length4(n), 1.0f, 1e-5f);
  EXPECT_LT(n.x, 0.0f);
  EXPECT_LT(testing::dot4(n, across), 0.0f);
}

TEST_F(ShapeTest, Kind4SidePushTakesTheBodyToTheMiddleThenOutToTheRim) {
  // Flat strip: across is +y. From far outside, the body ends exactly the
  // radius from the rim, whatever the distance it came from.
  ShapedKind4 strip(10.0f, 5.0f, 0.0f, 1.0f);
  for (const float y : {14.655f, 12.924f, -14.655f}) {
    Vec4 p{0, y, 0, 1}, n;
    EXPECT_TRUE(strip.keep_disc_inside(&p, &n, nullptr, 0.1f));
    EXPECT_EQ(p.y, y > 0.0f ? 5.0f - 0.1f : 0.1f - 5.0f) << y;
  }
}

TEST_F(ShapeTest, Kind4OutlineRunsRoundTheStrip) {
  ShapedKind4 strip(10.0f, 5.0f, 1.0f, 1.0f);
  std::vector<ShapeEdgeRecord> list;
  strip.append_edge_records(list);
  ASSERT_EQ(list.size(), 256u);
  // Each of the four runs chains; together they go round the border.
  for (size_t side = 0; side < 4; ++side)
    for (size_t k = 1; k < 64; ++k) {
      const ShapeEdgeRecord &a = list[(k - 1) * 4 + side], &b = list[k * 4 + side];
      if (side == 0 || side == 3) {
        EXPECT_LE(testing::distance3(b.end, a.start), 1e-4f);
      } else {
        EXPECT_LE(testing::distance3(a.end, b.start), 1e-4f);
      }
    }
  for (const ShapeEdgeRecord& e : list) EXPECT_NEAR(testing::length4(e.normal), 1.0f, 1e-5f);
  MeshOut m;
  m.build(strip);
  ASSERT_FALSE(m.untouched());
  EXPECT_NEAR(m.records[0].weight, 0.0f, 1e-6f);
  m.release();
}

}  // namespace
}  // namespace vantor
