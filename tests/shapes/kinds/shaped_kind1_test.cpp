// Kind 1, the cylinder wall: its normals and settles on either side, the
// end limits, the start lines, the two end circles and the ring mesh with
// and without its end rings.
#include <gtest/gtest.h>

#include <cmath>

#include "kind_checks.h"
#include "platform/maths/random.h"
#include "shapes/kinds/shaped_kind1.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;
using tools::kind_word_value;

// The third definition value carries a flag word. With bit 24 set the shape's inside reads 1 and
// its normals point toward the axis; with 0 they point away from it.
TEST_F(ShapeTest, Kind1WallFacesAwayFromTheAxisOrTowardIt) {
  const KindDefinition outer = testing::definition_of(1, {10, 6, 0});
  const KindDefinition inner = testing::definition_of(1, {10, 6, kind_word_value(1u << 24)});
  ShapedKind1 out(&outer, 2.0f), in(&inner, 2.0f);
  EXPECT_EQ(out.inside, 0);
  EXPECT_EQ(in.inside, 1);
  expect_vec(out.bounds, {10, 10, 6, 0});
  // The first point has x-y length 5, so its normal is (3/5, 4/5). Its z of 7 lies past the half
  // height of 6 and changes nothing. The second point is on the axis, where neither side has a
  // direction and the normal is all zero.
  struct Case {
    Vec4 at, outside, inside;
  } cases[] = {
      {{3, 4, 7, 1}, {0.6f, 0.8f, 0, 0}, {-0.6f, -0.8f, 0, 0}},
      {{0, 0, 2, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  int32_t hint = 3;
  for (const Case& c : cases) {
    Vec4 n;
    out.surface_normal_at(&n, &c.at, &hint);
    expect_vec(n, c.outside, "outside");
    in.surface_normal_at(&n, &c.at, &hint);
    expect_vec(n, c.inside, "inside");
  }
  // The hint went through four normal queries and must still hold the 3 it started with, since
  // this kind does not use it to answer.
  EXPECT_EQ(hint, 3);
  // Height 1: one past the radius outside, one short of it inside; the axis
  // stays where it is.
  for (auto [shape, want] : {std::pair{&out, 11.0f}, std::pair{&in, 9.0f}}) {
    // d runs along the normal and v lies in the wall, so v must keep both its direction and its
    // length of 5 on either side.
    Vec4 p{20, 0, 5, 1}, d{1, 0, 0, 0}, v{0, 3, 4, 0};
    shape->place_on_surface(&p, &d, &v, nullptr, &hint, 1.0f);
    expect_vec(p, {want, 0, 5, 1});
    expect_vec(v, {0, 3, 4, 0});
    // On the axis the normal is zero, so there is nothing to move along, even with a height of 1.
    Vec4 axis{0, 0, 1, 1}, radial{5, 0, 0, 0};
    shape->place_on_surface(&axis, &d, &radial, nullptr, &hint, 1.0f);
    expect_vec(axis, {0, 0, 1, 1});
  }
  // A velocity with no part in the wall ends as zero, not as the NaN that normalising an empty
  // remainder would give.
  Vec4 p{10, 0, 0, 1}, d{0, 1, 0, 0}, v{5, 0, 0, 0};
  out.place_on_surface(&p, &d, &v, nullptr, &hint, 0.0f);
  expect_vec(v, {0, 0, 0, 0});  // all of it along the normal
}

TEST_F(ShapeTest, Kind1KeepsBodiesBetweenTheEndCircles) {
  ShapedKind1 wall(10.0f, 10.0f, 2.0f);
  // The half height is 10 and the radius 1, so the centre may reach z = 9 either way. At -9.5 it
  // is moved to -9 and the normal points back to the middle. Exactly 9 counts as no contact.
  struct Case {
    float z;
    bool touched;
    float moved;
    Vec4 normal;
  } cases[] = {{-9.5f, true, -9.0f, {0, 0, 1, 0}},
               {9.5f, true, 9.0f, {0, 0, -1, 0}},
               {9.0f, false, 9.0f, {7, 7, 7, 7}},
               {-9.0f, false, -9.0f, {7, 7, 7, 7}}};
  for (const Case& c : cases) {
    // The 7s mark a normal nobody wrote: in the cases without contact they must survive.
    Vec4 p{10, 0, c.z, 1}, n{7, 7, 7, 7};
    EXPECT_EQ(wall.keep_disc_inside(&p, &n, nullptr, 1.0f), c.touched) << c.z;
    expect_vec(p, {10, 0, c.moved, 1});
    expect_vec(n, c.normal);
  }
}

TEST_F(ShapeTest, Kind1StartLinesAndEndCircles) {
  const KindDefinition inner = testing::definition_of(1, {10, 12, kind_word_value(1u << 24)});
  ShapedKind1 wall(&inner, 2.0f);
  const float b = shape_constants::kStartOffsetB;
  // Indices outside 1 to 8 fall back to the start at index 0.
  for (int32_t index : {0, 9, -1}) {
    Vec4 p;
    wall.default_point(&p, index);
    expect_vec(p, {0, 10, 0, 1});
  }
  Vec4 p;
  wall.default_point(&p, 2);
  expect_vec(p, {0, 10, b, 1});
  // For these starts only the distance from the axis is checked, not where round the wall they
  // stand.
  for (int32_t index = 3; index <= 8; ++index) {
    wall.default_point(&p, index);
    EXPECT_NEAR(std::hypot(p.x, p.y), 10.0f, 1e-4f) << index;
  }
  std::vector<ShapeEdgeRecord> list;
  wall.append_edge_records(list);
  // Two circles of 64 edges share the list in turn: even entries belong to the lower circle at z =
  // -12, odd ones to the upper at z = 12. That is why the loop checks step by 2.
  ASSERT_EQ(list.size(), 128u);
  expect_vec(list[0].start, {10, 0, -12, 1});
  testing::expect_closed_loop(list, 0, 2, 64);
  testing::expect_closed_loop(list, 1, 2, 64);
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].start.z, i % 2 == 0 ? -12.0f : 12.0f);
    expect_vec(list[i].normal, {0, 0, i % 2 == 0 ? -1.0f : 1.0f, 0});
  }
  // The lower circle turns counter-clockwise seen from +z, the upper one
  // the other way.
  EXPECT_GT(list[0].end.y, 0.0f);
  EXPECT_LT(list[1].end.y, 0.0f);
}

TEST_F(ShapeTest, Kind1MeshWrapsItsRingsAndAddsEndRingsOnRequest) {
  // The block size is set outside the shape and feeds the counts below, so it has to be set before
  // the mesh is built.
  mesh_block_size_set(1);
  ShapedKind1 unit(1.0f, 1.0f, 1.0f);
  for (const bool option : {false, true}) {
    MeshOut m;
    unit.build_mesh(&m.records, &m.links, &m.triangles, &m.cells, &m.record_count, &m.link_count, &m.triangle_count,
                    &m.cell_count, option);
    // Two rows of 7 points give 14 records, and 14 links round plus 7 between the rows give 21.
    // The option adds two rings of 7 points with 14 links of their own, but no cells.
    EXPECT_EQ(m.record_count, option ? 28 : 14);
    EXPECT_EQ(m.link_count, option ? 35 : 21);
    EXPECT_EQ(m.cell_count, 7);
    for (int32_t i = 0; i < 14; ++i) EXPECT_NEAR(m.records[i].weight, 0.0f, 1e-6f) << i;
    // The added points follow the wall's own: 14 to 20 face down, 21 to 27 face up.
    for (int32_t i = 14; i < m.record_count; ++i) {
      EXPECT_EQ(m.records[i].weight, 1.0f);
      EXPECT_EQ(m.records[i].normal.z, i < 21 ? -1.0f : 1.0f);
    }
    m.release();
  }
  mesh_block_size_set(2);
  // Inside: every point mirrored through the axis with the same normal,
  // the cells turning the other way, the same links.
  const KindDefinition outer_def = testing::definition_of(1, {5, 3, 0});
  const KindDefinition inner_def = testing::definition_of(1, {5, 3, kind_word_value(1u << 24)});
  ShapedKind1 outer(&outer_def, 1.0f), inner(&inner_def, 1.0f);
  MeshOut o, i;
  o.build(outer);
  i.build(inner);
  ASSERT_EQ(o.record_count, i.record_count);
  expect_vec(o.records[0].position, {5, 0, -3, 1});
  expect_vec(i.records[0].position, {-5, 0, -3, 1});
  // Equal normals at mirrored points are what makes the inner wall face inward: at (-5, 0, -3) the
  // normal (1, 0, 0) points to the axis.
  for (int32_t k = 0; k < o.record_count; ++k) {
    EXPECT_NEAR(i.records[k].position.x, -o.records[k].position.x, 1e-5f);
    EXPECT_NEAR(i.records[k].position.y, -o.records[k].position.y, 1e-5f);
    expect_vec(i.records[k].normal, o.records[k].normal);
  }
  for (int32_t k = 0; k < o.link_count; ++k) {
    // Each mesh has its own record array, so the pointers are turned into indices before they are
    // compared.
    EXPECT_EQ(i.links[k].point_a - i.records, o.links[k].point_a - o.records);
    EXPECT_EQ(i.links[k].point_b - i.records, o.links[k].point_b - o.records);
  }
  for (int32_t k = 0; k < o.cell_count; ++k) {
    // Corner 0 matches the other mesh's corner 3, and corner 2 its corner 1, which is the same
    // cell walked backwards.
    EXPECT_EQ(i.cells[k].corner0 - i.records, o.cells[k].corner3 - o.records);
    EXPECT_EQ(i.cells[k].corner2 - i.records, o.cells[k].corner1 - o.records);
  }
  o.release();
  i.release();
}

}  // namespace
}  // namespace vantor
