// Kind 2, the sphere, and kind 3, the torus: their normals where they have
// no direction, their start places, their closed surfaces and the counts
// and closing of their meshes.
#include <gtest/gtest.h>

#include <cmath>

#include "kind_checks.h"
#include "platform/maths/random.h"
#include "shapes/kinds/shaped_kind2.h"
#include "shapes/kinds/shaped_kind3.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

TEST_F(ShapeTest, Kind2SphereStartsAndCounts) {
  ShapedKind2 sphere(8.0f, 0.3f, 1.0f);
  expect_vec(sphere.bounds, {8, 8, 8, 0});
  expect_vec(testing::normal_of(sphere, Vec4{0, 0, 0, 0}), {0, 0, 0, 0});
  for (int32_t index : {0, 9, -1}) {
    Vec4 p;
    sphere.default_point(&p, index);
    expect_vec(p, {0, 8, 0, 1});
  }
  Vec4 p{1, 2, 3, 1}, n{7, 7, 7, 7};
  EXPECT_FALSE(sphere.keep_disc_inside(&p, &n, nullptr, 100.0f));
  expect_vec(p, {1, 2, 3, 1});
  std::vector<ShapeEdgeRecord> list;
  sphere.append_edge_records(list);
  EXPECT_TRUE(list.empty());
  // Two draws a point.
  mt19937_seed(&game_random(), 2);
  RandomMt19937 copy = game_random();
  mt19937_next(&copy);
  mt19937_next(&copy);
  sphere.random_point(&p);
  EXPECT_EQ(mt19937_next(&copy), mt19937_next(&game_random()));

  MeshOut m;
  m.build(sphere);
  ASSERT_FALSE(m.untouched());
  const int32_t rows_around = m.record_count - 2;
  const int32_t around = (m.link_count - rows_around * 2) / 1;
  EXPECT_EQ(m.link_count, around + 2 * rows_around);
  EXPECT_EQ(m.cell_count, rows_around + around);
  expect_vec(m.records[rows_around].position, {0, 0, 8, 0});
  expect_vec(m.records[rows_around + 1].position, {0, 0, -8, 0});
  m.release();
}

TEST_F(ShapeTest, Kind2TinySphereIsOnePointARow) {
  mesh_block_size_set(1);
  ShapedKind2 tiny(0.1f, -1.0f, 1.0f);  // rows past the poles: one point a row
  MeshOut m;
  m.build(tiny);
  ASSERT_FALSE(m.untouched());
  const int32_t rows = m.record_count - 2;
  EXPECT_EQ(m.link_count, 2 * rows + 1);
  EXPECT_EQ(m.cell_count, rows + 1);
  EXPECT_EQ(m.links[0].point_a, m.links[0].point_b);  // a row's closing link to itself
  m.release();
}

TEST_F(ShapeTest, Kind3TorusNormalsStartsAndClosedGrid) {
  ShapedKind3 torus(8.0f, 3.0f, 1.0f);
  expect_vec(torus.bounds, {11, 11, 3, 0});
  Vec4 n = testing::normal_of(torus, Vec4{0, 0, 2, 0});
  EXPECT_NEAR(n.x, -8.0f / std::sqrt(68.0f), 1e-5f);
  EXPECT_NEAR(n.z, 2.0f / std::sqrt(68.0f), 1e-5f);
  expect_vec(testing::normal_of(torus, Vec4{8, 0, 0, 1}), {1, 0, 0, 0});
  // Whatever the point's w, the normal points from the nearest circle point.
  expect_vec(testing::normal_of(torus, Vec4{12, 0, 3, 1}), testing::normal_of(torus, Vec4{12, 0, 3, 0}));
  for (int32_t index : {0, 9, -1}) {
    Vec4 p;
    torus.default_point(&p, index);
    expect_vec(p, {11, 0, 0, 1});
  }
  // A direction along the normal becomes +z.
  Vec4 p{14, 0, 0, 1}, d{1, 0, 0, 0}, v{};
  int32_t hint = -1;
  torus.place_on_surface(&p, &d, &v, nullptr, &hint, 0.0f);
  expect_vec(p, {11, 0, 0, 1});
  expect_vec(d, {0, 0, 1, 0});

  mesh_block_size_set(1);
  ShapedKind3 tiny(0.1f, 0.1f, 1.0f);
  MeshOut m;
  m.build(tiny);
  ASSERT_EQ(m.record_count, 1);
  ASSERT_EQ(m.link_count, 2);
  ASSERT_EQ(m.cell_count, 1);
  EXPECT_EQ(m.links[0].point_a, m.links[0].point_b);
  EXPECT_EQ(m.cells[0].corner0, m.cells[0].corner3);
  m.release();
}

}  // namespace
}  // namespace vantor
