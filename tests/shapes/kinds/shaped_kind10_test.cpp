// Kind 10, the capsule ends: the axis segment's normals, the rim planes
// that keep a body on its dome, its start places, its two rims and the
// counts of its mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "kind_checks.h"
#include "shapes/kinds/shaped_kind10.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

TEST_F(ShapeTest, Kind10AxisNormalsAndRimPlanes) {
  ShapedKind10 domes(5.0f, 0.3f, 4.0f, 1.0f);
  expect_vec(domes.bounds, {5, 5, 9, 0});
  expect_vec(testing::normal_of(domes, Vec4{0, 0, 2, 1}), {0, 0, 0, 0});
  expect_vec(testing::settled(domes, Vec4{0, 0, 2, 0}), {0, 0, 2, 1});
  struct Case {
    float z;
    bool touched;
    float to;
    float normal_z;
  } cases[] = {{0, true, 5, 1},       {4.5f, true, 5, 1},    {6, false, 6, 7},
               {-4.5f, true, -5, -1}, {-6, false, -6, 7},   {-0.5f, true, -5, -1}};
  for (const Case& c : cases) {
    Vec4 p{1, 0, c.z, 1}, n{7, 7, 7, 7};
    EXPECT_EQ(domes.keep_disc_inside(&p, &n, nullptr, 1.0f), c.touched) << c.z;
    EXPECT_EQ(p.z, c.to) << c.z;
    EXPECT_EQ(n.z, c.normal_z) << c.z;
  }
  for (int32_t index : {3, 4}) {
    Vec4 s;
    domes.default_point(&s, index);
    EXPECT_EQ(s.z, -4.0f) << index;  // turned about z only: on the lower rim
  }
  Vec4 s;
  domes.default_point(&s, 0);
  expect_vec(s, {0, 5, -4, 1});
}

TEST_F(ShapeTest, Kind10RimsAndMeshCounts) {
  ShapedKind10 domes(5.0f, 0.3f, 4.0f, 1.0f);
  std::vector<ShapeEdgeRecord> list;
  domes.append_edge_records(list);
  ASSERT_EQ(list.size(), 128u);
  expect_vec(list[0].start, {5, 0, 4, 1});
  expect_vec(list[64].start, {5, 0, -4, 1});
  expect_vec(list[0].normal, list[64].normal);
  testing::expect_closed_loop(list, 0, 1, 64);
  testing::expect_closed_loop(list, 64, 1, 64);
  // Eight points a ring, four rings a dome.
  mesh_block_size_set(4);
  ShapedKind10 small(1.0f, 0.8f, 2.0f, 1.0f);
  MeshOut m;
  m.build(small);
  ASSERT_EQ(m.record_count, 68);
  EXPECT_EQ(m.link_count, 128);
  EXPECT_EQ(m.cell_count, 80);
  m.release();
}

}  // namespace
}  // namespace vantor
