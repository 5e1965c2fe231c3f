// Kind 16, the sheared trapezoid: its frame, keeping a circle inside its
// slanted sides and edges, its four edges and the rows of its mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "kind_checks.h"
#include "shapes/kinds/shaped_kind16.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

TEST_F(ShapeTest, Kind16RectangleAndShearedFrames) {
  const KindDefinition square = testing::definition_of(16, {3, 3, 2, 0});
  ShapedKind16 rect(&square, 1.0f);
  expect_vec(rect.bounds, {3, 2, 0, 0});
  EXPECT_EQ(rect.center_x, 0.0f);
  Vec4 p{3.5f, 0, 0.75f, 1}, n;
  EXPECT_TRUE(rect.keep_disc_inside(&p, &n, nullptr, 1.0f));
  EXPECT_NEAR(p.x, 2.0f, 1e-5f);
  EXPECT_EQ(p.z, 0.75f);  // at the body's own height
  expect_vec(n, {-1, 0, 0, 0});
  // On the centre line the left side is tested; well inside, nothing.
  p = Vec4{0, 0, 0, 1};
  EXPECT_FALSE(rect.keep_disc_inside(&p, &n, nullptr, 1.0f));

  const KindDefinition d = testing::definition_of(16, {6, 9, 5, 2});
  ShapedKind16 shape(&d, 1.0f);
  EXPECT_NEAR(shape.cut_centre(5), shape.center_x + 2.0f, 1e-5f);
  EXPECT_NEAR(shape.cut_centre(-5), shape.center_x - 2.0f, 1e-5f);
  EXPECT_NEAR(shape.cut_half_width(5), 6.0f, 1e-5f);
  EXPECT_NEAR(shape.cut_half_width(-5), 9.0f, 1e-5f);
  // Past the left side and below the lower edge: both pushes.
  p = Vec4{shape.center_x - 2 - 9 - 3, -6, 0, 1};
  EXPECT_TRUE(shape.keep_disc_inside(&p, &n, nullptr, 1.0f));
  EXPECT_NEAR(p.y, -4.0f, 1e-5f);
  EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y), 1.0f, 1e-5f);
  EXPECT_GT(n.x, 0.0f);
  EXPECT_GT(n.y, 0.0f);
  Vec4 s;
  shape.default_point(&s, 0);
  expect_vec(s, {0, 0, 0, 1});
  shape.default_point(&s, 3);
  expect_vec(s, {shape_constants::kStartOffsetB, shape_constants::kStartOffsetB, 0, 1});
}

TEST_F(ShapeTest, Kind16EdgesAndMeshRows) {
  const KindDefinition d = testing::definition_of(16, {6, 9, 5, 2});
  ShapedKind16 shape(&d, 1.0f);
  std::vector<ShapeEdgeRecord> list;
  shape.append_edge_records(list);
  ASSERT_EQ(list.size(), 4u);
  const float c = shape.center_x;
  expect_vec(list[0].start, {c + 2 - 6, 5, 0, 1});
  expect_vec(list[1].end, {c - 2 + 9, -5, 0, 1});
  for (const ShapeEdgeRecord& e : list) expect_vec(e.normal, {0, 0, 1, 0});
  MeshOut m;
  m.build(shape);
  ASSERT_FALSE(m.untouched());
  expect_vec(m.records[0].position, {c - 2 - 9, -5, 0, 1});
  EXPECT_NEAR(m.records[0].weight, 0.0f, 1e-5f);
  m.release();
}

}  // namespace
}  // namespace vantor
