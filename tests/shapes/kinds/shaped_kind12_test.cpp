// Kind 12, the lobed ring: its border radius between the lobes, keeping a
// circle inside it, the six-a-lobe outline chained from its own first edge,
// the ring mesh laid out spoke by spoke, and a definition without lobes.
#include <gtest/gtest.h>

#include <cmath>

#include "kind_checks.h"
#include "shapes/kinds/shaped_kind12.h"
#include "support/log_capture.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;
using tools::kind_word_value;

// The lobe count is packed like kind 11's segments, as raw bits from bit 16 up.
KindDefinition lobed(float outer, float inner, float inset, uint32_t lobes) {
  return testing::definition_of(12, {outer, inner, inset, kind_word_value(lobes << 16)});
}

// Four lobes put a peak of radius 10 at each quarter turn. Midway between peaks the radius is less
// by the inset, 10 - 1 = 9, and a quarter of the way it is 9.5.
TEST_F(ShapeTest, Kind12BorderFallsBetweenTheLobes) {
  const KindDefinition d = lobed(10, 3, 1, 4);
  ShapedKind12 ring(&d, 1.0f);
  EXPECT_EQ(ring.get_kind(), 12);
  EXPECT_EQ(ring.lobe_count, 4u);
  expect_vec(ring.bounds, {10, 10, 0, 0});
  const float q = 1.5707964f;
  for (const float a : {0.0f, q, 2 * q, 3 * q}) EXPECT_NEAR(ring.border_radius(a), 10.0f, 1e-4f) << a;
  EXPECT_NEAR(ring.border_radius(q / 2), 9.0f, 1e-4f);
  EXPECT_NEAR(ring.border_radius(q / 4), 9.5f, 1e-4f);
  // The centre is pulled back along its own direction to the border radius less the disc's. At 45
  // degrees that is 9 - 1 = 8, or 5.6569 on both axes, and w comes back as 1 whatever it was.
  struct Case {
    Vec4 centre;
    bool moved;
    Vec4 to, normal;
  } cases[] = {
      {{9.5f, 0, 0, 1}, true, {9, 0, 0, 1}, {-1, 0, 0, 0}},
      {{5, 5, 0, 1}, false, {5, 5, 0, 1}, {7, 7, 7, 7}},
      {{6.5f, 6.5f, 0, 3}, true, {5.6569f, 5.6569f, 0, 1}, {-0.70711f, -0.70711f, 0, 0}},
      // On the axis: +x is the contact direction.
      {{0, 0, 2, 1}, true, {-0.5f, 0, 2, 1}, {-1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Vec4 p = c.centre, n{7, 7, 7, 7};
    // On the axis only a disc larger than the border can touch, hence 10.5, which carries the
    // centre past the axis to 10 - 10.5 = -0.5.
    EXPECT_EQ(ring.keep_disc_inside(&p, &n, nullptr, c.centre.x == 0 ? 10.5f : 1.0f), c.moved);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR((&p.x)[k], (&c.to.x)[k], 1e-3f);
      EXPECT_NEAR((&n.x)[k], (&c.normal.x)[k], 1e-3f);
    }
  }
}

TEST_F(ShapeTest, Kind12OutlineHasSixEdgesALobe) {
  const KindDefinition d = lobed(10, 3, 1, 3);
  ShapedKind12 ring(&d, 1.0f);
  // The two entries already held must not be joined to the outline, so the loop is checked from
  // index 2. The inner radius adds no edges.
  std::vector<ShapeEdgeRecord> list(2);
  ring.append_edge_records(list);
  ASSERT_EQ(list.size(), 2u + 18u);
  expect_vec(list[2].start, {10, 0, 0, 1});
  testing::expect_closed_loop(list, 2, 1, 18);
  for (size_t i = 2; i < list.size(); ++i) {
    expect_vec(list[i].normal, {0, 0, 1, 0});
    EXPECT_GT(list[i].start.x * list[i].end.y - list[i].start.y * list[i].end.x, 0.0f) << "counter-clockwise";
  }
}

// The outer circle, 62.83 round at spacing 3, takes 21 spokes, and the band from 4 to 10 takes two
// records on a spoke. That makes 42 records, 21 links along spokes plus 21 on either ring, and 21
// cells.
TEST_F(ShapeTest, Kind12MeshRunsSpokeBySpoke) {
  mesh_block_size_set(1);
  shape_tuning().weight_scale = 3.0f;
  const KindDefinition d = lobed(10, 4, 1, 3);
  ShapedKind12 ring(&d, 3.0f);
  MeshOut m;
  m.build(ring);
  // These counts are asserted because the checks below index straight into the arrays.
  ASSERT_EQ(m.record_count, 42);
  ASSERT_EQ(m.link_count, 63);
  ASSERT_EQ(m.cell_count, 21);
  expect_vec(m.records[0].position, {4, 0, 0, 1});
  EXPECT_EQ(m.records[0].weight, 1.0f);
  expect_vec(m.records[1].position, {10, 0, 0, 1});
  EXPECT_EQ(m.records[1].weight, 0.0f);
  auto index = [&](const ShapePartRecord* p) { return int32_t(p - m.records); };
  // Links come in three runs of 21: spokes, inner ring, outer ring. The remainder closes the ring,
  // taking spoke 20 back to record 0.
  for (int32_t e = 0; e < 21; ++e) {
    EXPECT_EQ(index(m.links[e].point_a), 2 * e);
    EXPECT_EQ(index(m.links[e].point_b), 2 * e + 1);
    EXPECT_EQ(index(m.links[21 + e].point_a), 2 * e);
    EXPECT_EQ(index(m.links[21 + e].point_b), (2 * e + 2) % 42);
    EXPECT_EQ(index(m.links[42 + e].point_a), 2 * e + 1);
  }
  // A cell lists the next spoke's inner and outer records, then its own outer and inner, so the
  // last cell begins with records 0 and 1.
  const ShapeQuadRecord &first = m.cells[0], &last = m.cells[20];
  EXPECT_EQ(index(first.corner0), 2);
  EXPECT_EQ(index(first.corner1), 3);
  EXPECT_EQ(index(first.corner2), 1);
  EXPECT_EQ(index(first.corner3), 0);
  EXPECT_EQ(index(last.corner0), 0);
  EXPECT_EQ(index(last.corner1), 1);
  EXPECT_EQ(index(last.corner2), 41);
  EXPECT_EQ(index(last.corner3), 40);
  m.release();
  // Counts are rounded up to a multiple of the subdivision: 2 * ceil(62.83 / 6) = 22 spokes of two
  // records.
  mesh_block_size_set(2);
  MeshOut even;
  even.build(ring);
  EXPECT_EQ(even.record_count, 44);
  even.release();
  mesh_block_size_set(1);
  // Bands 1 and 0 wide cannot hold two records on a spoke at spacing 3.
  for (const float inner : {9.0f, 10.0f}) {
    const KindDefinition narrow = lobed(10, inner, 1, 3);
    ShapedKind12 thin(&narrow, 3.0f);
    MeshOut none;
    none.build(thin);
    EXPECT_TRUE(none.untouched()) << inner;
  }
}

TEST_F(ShapeTest, Kind12WithoutLobesPlaysWithOne) {
  // Capturing has to begin before the ring is constructed, since the constructor logs the message.
  LogCapture log;
  KindDefinition d = lobed(10, 3, 1, 0);
  d.name = "star";
  ShapedKind12 ring(&d, 1.0f);
  EXPECT_EQ(LogCapture::count(log.take(), "definition \"star\": 0 sides"), 1u);
  EXPECT_EQ(ring.lobe_count, 1u);
  std::vector<ShapeEdgeRecord> list;
  ring.append_edge_records(list);
  ASSERT_EQ(list.size(), 6u);
  // A lobe count left at zero could divide the turn by zero, so the ends are checked to be finite.
  for (const ShapeEdgeRecord& e : list)
    for (float f : {e.end.x, e.end.y}) EXPECT_TRUE(std::isfinite(f));
}

}  // namespace
}  // namespace vantor
