// The box-lattice build on its own, each lattice point kept where it lies:
// the counts and sizes of small lattices, the order of the points (a point
// shared by faces made once, by the first face that reaches it), each
// lattice edge linked once with its line class, the cells clockwise seen
// from outside, and the refusals that write nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <utility>

#include "shape_fixture.h"
#include "shapes/kind_base.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

using testing::MeshOut;
using testing::ShapeTest;

// A lattice over the box whose points stay where the lattice puts them.
struct Lattice {
  int32_t counts[3] = {-1, -1, -1};
  ShapedKindDefault owner{1.0f, 1.0f, 1.0f};
  BoxLattice b;
  Lattice(float x, float y, float z, float spacing, float span = 2.0f, float scale = 1.0f) {
    b.shape = &owner;
    b.kind = 77;
    b.extent[0] = x;
    b.extent[1] = y;
    b.extent[2] = z;
    b.spacing = spacing;
    b.span = span;
    b.scale = scale;
    for (int a = 0; a < 3; ++a) b.counts[a] = &counts[a];
    b.place = [](const ShapedKind*, ShapePartRecord* r, const Vec4& p) {
      r->position = Vec4{p.x, p.y, p.z, 1.0f};
      r->normal = Vec4{0, 0, 0, 0};
    };
  }
  void build(MeshOut& m) {
    box_lattice_build(b, &m.records, &m.links, &m.cells, &m.record_count, &m.link_count, &m.cell_count);
  }
};

TEST_F(ShapeTest, SmallLatticesHaveTheirCounts) {
  struct Case {
    int32_t subdivision;
    float x, y, z, spacing;
    int32_t nx, ny, nz, records, links, cells;
  } cases[] = {
      {1, 1, 1, 1, 1, 2, 2, 2, 8, 12, 6},        // the box's corners, edges and faces
      {1, 1, 1.5f, 1, 1, 2, 3, 2, 12, 20, 10},   // no point but the two z faces'
      {1, 3, 2, 1, 1, 6, 4, 2, 48, 92, 46},      // a flat box
      {2, 3, 2, 1.5f, 0.5f, 12, 8, 6, 336, 668, 334},
      // (2 * 1.8 * 1/4) / 0.06 is 15 in floats; taken as 2 * (1.8 * (1/4 / 0.06)) it is just above.
      {4, 1.8f, 1, 1, 0.06f, 60, 36, 36, 10712, 21420, 10710},
  };
  for (const Case& c : cases) {
    mesh_block_size_set(c.subdivision);
    Lattice l(c.x, c.y, c.z, c.spacing);
    MeshOut m;
    l.build(m);
    EXPECT_EQ(l.counts[0], c.nx);
    EXPECT_EQ(l.counts[1], c.ny);
    EXPECT_EQ(l.counts[2], c.nz);
    EXPECT_EQ(m.record_count, c.records);
    EXPECT_EQ(m.link_count, c.links);
    EXPECT_EQ(m.cell_count, c.cells);
    // Every lattice point of the surface once, each a record.
    std::set<std::tuple<float, float, float>> seen;
    for (int32_t i = 0; i < m.record_count; ++i) {
      const Vec4& p = m.records[i].position;
      EXPECT_EQ(p.w, 1.0f) << i;
      EXPECT_TRUE(seen.insert({p.x, p.y, p.z}).second) << "point " << i << " twice";
      const bool on_box = std::fabs(p.x) == c.x || std::fabs(p.y) == c.y || std::fabs(p.z) == c.z;
      EXPECT_TRUE(on_box) << i;
    }
    m.release();
  }
}

TEST_F(ShapeTest, LatticeLinksJoinNeighboursOnceAndCellsRunClockwiseFromOutside) {
  mesh_block_size_set(2);
  Lattice l(3, 2, 1.5f, 0.5f);
  MeshOut m;
  l.build(m);
  ASSERT_EQ(m.link_count, 668);
  const float step[3] = {6.0f / 11, 4.0f / 7, 3.0f / 5};
  std::set<std::pair<const ShapePartRecord*, const ShapePartRecord*>> linked;
  for (int32_t i = 0; i < m.link_count; ++i) {
    const ShapeLinkRecord& k = m.links[i];
    ASSERT_TRUE(m.points_into_records(k.point_a) && m.points_into_records(k.point_b)) << i;
    const Vec4 &a = k.point_a->position, &b = k.point_b->position;
    // One lattice step along one axis.
    int moved = 0;
    const float d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    for (int axis = 0; axis < 3; ++axis) {
      if (std::fabs(d[axis]) < 1e-4f) continue;
      ++moved;
      EXPECT_NEAR(d[axis], step[axis], 1e-5f) << i;
    }
    EXPECT_EQ(moved, 1) << i;
    EXPECT_TRUE(linked.insert(std::minmax<const ShapePartRecord*>(k.point_a, k.point_b)).second) << i;
  }
  // The -y face's rows along x from k = 1: line classes 1, 0, 1, 0 in rows
  // of eleven, after the two z faces' links.
  for (int32_t n = 0; n < 44; ++n) EXPECT_EQ(m.links[344 + n].line_phase, (n / 11 + 1) % 2) << n;
  for (int32_t i = 0; i < m.cell_count; ++i) {
    const ShapeQuadRecord& c = m.cells[i];
    const Vec4 &p0 = c.corner0->position, &p1 = c.corner1->position, &p2 = c.corner2->position,
               &p3 = c.corner3->position;
    for (const auto& [a, b] : {std::pair{c.corner0, c.corner1}, std::pair{c.corner1, c.corner2},
                               std::pair{c.corner2, c.corner3}, std::pair{c.corner3, c.corner0}})
      EXPECT_EQ(linked.count(std::minmax<const ShapePartRecord*>(a, b)), 1u) << i;
    const Vec4 u{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z, 0}, v{p2.x - p1.x, p2.y - p1.y, p2.z - p1.z, 0};
    const Vec4 turn{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x, 0};
    const Vec4 centre{(p0.x + p2.x) * 0.5f, (p0.y + p2.y) * 0.5f, (p0.z + p2.z) * 0.5f, 0};
    (void)p3;
    // Clockwise seen from outside: the right-hand turn points inwards.
    EXPECT_LT(turn.x * centre.x + turn.y * centre.y + turn.z * centre.z, 0.0f) << "cell " << i;
  }
  m.release();
}

TEST_F(ShapeTest, APointSharedByFacesComesFromTheFirstFaceThatReachesIt) {
  // With a span of 3 the last lattice line lies beyond the box's far face:
  // the point at (nx - 1, 0, 0) keeps the -z face's x.
  mesh_block_size_set(1);
  Lattice l(1, 1, 1, 1, 3.0f, 2.0f);
  MeshOut m;
  l.build(m);
  ASSERT_EQ(l.counts[0], 3);
  const Vec4& corner = m.records[2].position;  // the -z face's first row, last point
  EXPECT_FLOAT_EQ(corner.x, 2.0f * (2 * 1.5f - 1));
  EXPECT_FLOAT_EQ(corner.y, -2.0f);
  EXPECT_FLOAT_EQ(corner.z, -2.0f);
  // The -z face's points come first, row by row.
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(m.records[j * 3 + i].position.x, 2.0f * (float(i) * 1.5f - 1));
      EXPECT_FLOAT_EQ(m.records[j * 3 + i].position.y, 2.0f * (float(j) * 1.5f - 1));
    }
  m.release();
  // Counts are multiples of the subdivision; line class 0 every fourth line.
  mesh_block_size_set(4);
  Lattice four(3, 2, 1, 1);
  MeshOut m4;
  four.build(m4);
  for (int a = 0; a < 3; ++a) EXPECT_EQ(four.counts[a] % 4, 0);
  for (int32_t j = 0; j < four.counts[1]; ++j) EXPECT_EQ(m4.links[j * (four.counts[0] - 1)].line_phase, j % 4) << j;
  m4.release();
}

TEST_F(ShapeTest, ALatticeTooSmallOrTooLargeWritesNothingButTheCounts) {
  struct Case {
    float x, y, z, spacing;
  } cases[] = {{0, 1, 1, 1},  {1, -1, 1, 1},       {1, 1, 1, -1},        {1, 1, 1, 0},
               {1, 1, 1, NAN}, {1e6f, 1e6f, 1, 1}, {1e30f, 1, 1, 1e-30f}};
  for (const Case& c : cases) {
    Lattice l(c.x, c.y, c.z, c.spacing);
    MeshOut m;
    l.build(m);
    EXPECT_TRUE(m.untouched()) << c.x << " " << c.spacing;
    EXPECT_NE(l.counts[0], -1) << "the counts are stored first";
  }
}

}  // namespace
}  // namespace vantor
