// Kind 7, the twisted band: how an even and an odd twist close the mesh,
// the normal on the band itself, the rims that keep a body on it and its
// start place on the centre circle.
#include <gtest/gtest.h>

#include <cmath>

#include "kind_checks.h"
#include "shapes/kinds/shaped_kind7.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

TEST_F(ShapeTest, Kind7TwistClosesTheRowsOnThemselvesOrReversed) {
  for (const int32_t twist : {2, 1}) {
    ShapedKind7 band(10.0f, 3.0f, twist, 1.0f);
    MeshOut m;
    m.build(band);
    ASSERT_FALSE(m.untouched());
    // Rows of per_row points round the ring; the closing link of row t
    // reaches row t (even) or row across - 1 - t (odd).
    int32_t across = 0, per_row = 0;
    for (per_row = 1; per_row <= m.record_count; ++per_row)
      if (m.record_count % per_row == 0 && m.link_count == per_row * (2 * (m.record_count / per_row) - 1)) break;
    across = m.record_count / per_row;
    for (int32_t t = 0; t < across; ++t) {
      const ShapeLinkRecord& closing = m.links[t * per_row + per_row - 1];
      EXPECT_EQ(closing.point_a - m.records, t * per_row + per_row - 1);
      const int32_t row = twist % 2 == 0 ? t : across - 1 - t;
      EXPECT_EQ(closing.point_b - m.records, row * per_row) << twist << " row " << t;
    }
    // Row 0 is the rim at -W.
    EXPECT_NEAR(m.records[0].weight, 0.0f, 1e-6f);
    m.release();
  }
}

TEST_F(ShapeTest, Kind7NormalsAndRims) {
  ShapedKind7 band(10.0f, 3.0f, 1, 1.0f);
  expect_vec(band.bounds, {13, 13, 10, 0});
  Vec4 start;
  for (int32_t index : {0, 9, -1}) {
    band.default_point(&start, index);
    expect_vec(start, {10, 0, 0, 1});
  }
  // A point on the band gets the negated band normal; off it, the one
  // facing it.
  Vec4 raw;
  band.band_normal(&raw, &start);
  const Vec4 on = testing::normal_of(band, start);
  expect_vec(on, {-raw.x, -raw.y, -raw.z, 0});
  const Vec4 above{start.x + raw.x, start.y + raw.y, start.z + raw.z, 1};
  expect_vec(testing::normal_of(band, above), raw);
  expect_vec(testing::normal_of(band, Vec4{0, 0, 5, 1}), {0, 0, 0, 0});
  // At angle 0 the band runs along z: exactly at a rim is no contact.
  Vec4 p{10, 0, 2, 1}, n{7, 7, 7, 7};
  EXPECT_FALSE(band.keep_disc_inside(&p, &n, nullptr, 1.0f));
  expect_vec(n, {7, 7, 7, 7});
  p = Vec4{10, 0, 2.5f, 1};
  EXPECT_TRUE(band.keep_disc_inside(&p, &n, nullptr, 1.0f));
  EXPECT_NEAR(p.z, 2.0f, 1e-5f);
  expect_vec(n, {0, 0, -1, 0});
  // From far past a rim the body ends exactly the radius inside it: it is
  // taken to the centre line first, then out.
  ShapedKind7 wide(10.0f, 5.0f, 1, 1.0f);
  for (const float z : {14.655f, -14.655f}) {
    p = Vec4{10, 0, z, 1};
    EXPECT_TRUE(wide.keep_disc_inside(&p, &n, nullptr, 0.1f));
    EXPECT_EQ(p.z, z > 0.0f ? 5.0f - 0.1f : 0.1f - 5.0f) << z;
  }
}

}  // namespace
}  // namespace vantor
