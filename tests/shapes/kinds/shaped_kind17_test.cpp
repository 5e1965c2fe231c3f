// Kind 17, the polygon: the nearest point of a line, keeping a circle
// inside the sides, the sides as edges, the ring mesh round its centre and
// a side count outside what a field can have.
#include <gtest/gtest.h>

#include <cmath>

#include "kind_checks.h"
#include "shapes/kinds/shaped_kind17.h"
#include "support/log_capture.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;
using tools::kind_word_value;

KindDefinition polygon(uint32_t sides, float outer, float inner, float offset) {
  return testing::definition_of(17, {kind_word_value(sides), outer, inner, offset});
}

TEST_F(ShapeTest, Kind17NearestPointOfALine) {
  const Vec4 a{0, 0, 0, 1}, b{4, 0, 0, 1};
  struct Case {
    Vec4 p, want;
  } cases[] = {{{1, 3, 0, 1}, {1, 0, 0, 1}}, {{-2, -1, 5, 1}, {-2, 0, 0, 1}}, {{9, 0, 0, 1}, {9, 0, 0, 1}}};
  for (const Case& c : cases) {
    Vec4 out;
    EXPECT_EQ(line_nearest_point(&out, &a, &b, &c.p), &out);
    expect_vec(out, c.want);
  }
}

TEST_F(ShapeTest, Kind17KeepsACircleInsideItsSides) {
  const KindDefinition d = polygon(4, 10, 2, 0.7853982f);  // a square, sides at 7.071
  ShapedKind17 square(&d, 1.0f);
  const float half = 10.0f * 0.70710678f;
  // Clear of the sides nothing moves; past one, the circle ends at the
  // radius inside; past two, the push is their diagonal.
  Vec4 p{half - 1.01f, 0, 0, 1}, n{7, 7, 7, 7};
  EXPECT_FALSE(square.keep_disc_inside(&p, &n, nullptr, 1.0f));
  expect_vec(n, {0, 0, 0, 0});
  p = Vec4{half + 3.0f, 2, 0.5f, 1};
  EXPECT_TRUE(square.keep_disc_inside(&p, &n, nullptr, 1.0f));
  EXPECT_NEAR(p.x, half - 1.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  EXPECT_EQ(p.z, 0.5f);  // at the body's own height
  EXPECT_NEAR(n.x, -1.0f, 1e-5f);
  EXPECT_NEAR(n.y, 0.0f, 1e-5f);
  p = Vec4{20, 20, 0, 1};
  EXPECT_TRUE(square.keep_disc_inside(&p, &n, nullptr, 1.0f));
  EXPECT_NEAR(p.x, half - 1.0f, 1e-4f);
  EXPECT_NEAR(p.y, half - 1.0f, 1e-4f);
  EXPECT_NEAR(n.x, -0.70711f, 1e-4f);
  EXPECT_NEAR(n.y, -0.70711f, 1e-4f);
}

TEST_F(ShapeTest, Kind17SidesAreItsEdges) {
  const KindDefinition d = polygon(6, 10, 2, 0.2f);
  ShapedKind17 hexagon(&d, 1.0f);
  std::vector<ShapeEdgeRecord> list;
  hexagon.append_edge_records(list);
  ASSERT_EQ(list.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    expect_vec(list[k].start, hexagon.corner(int32_t(k) + 1));
    expect_vec(list[k].end, hexagon.corner(int32_t(k)));
    expect_vec(list[k].normal, {0, 0, 1, 0});
    if (k > 0) expect_vec(list[k].end, list[k - 1].start);
  }
  EXPECT_LE(testing::distance3(list[5].start, list[0].end), 1e-4f);
}

TEST_F(ShapeTest, Kind17MeshRingsRunRoundTheSides) {
  const KindDefinition d = polygon(5, 10, 2, 0.0f);
  ShapedKind17 pentagon(&d, 1.0f);
  MeshOut m;
  m.build(pentagon);
  ASSERT_FALSE(m.untouched());
  const int32_t u = m.record_count - 1;
  EXPECT_EQ(m.link_count, 2 * u);
  EXPECT_EQ(m.cell_count, u);
  expect_vec(m.records[u].position, {0, 0, 0, 1});
  EXPECT_EQ(m.records[u].weight, 1.0f);
  // The outermost ring of every column lies on its side with weight 0.
  int32_t outer = 0;
  for (int32_t i = 0; i < u; ++i) {
    const ShapePartRecord& r = m.records[i];
    if (r.weight < 1e-4f) ++outer;
  }
  EXPECT_GT(outer, 0);
  testing::MeshChecks checks;
  checks.unlinked = [&](const ShapePartRecord&, int32_t index) { return index == u; };
  testing::expect_mesh(pentagon, m, checks);
  m.release();
  // One column a side: only the closing links and cells.
  mesh_block_size_set(1);
  const KindDefinition narrow = polygon(12, 1.9f, 0.5f, 0.0f);
  ShapedKind17 small(&narrow, 1.0f);
  MeshOut one;
  one.build(small);
  ASSERT_FALSE(one.untouched());
  EXPECT_EQ(one.record_count, 12 * 1 * 2 + 1);
  testing::MeshChecks one_checks;
  one_checks.unlinked = [&](const ShapePartRecord&, int32_t index) { return index == 24; };
  testing::expect_mesh(small, one, one_checks);
  one.release();
}

TEST_F(ShapeTest, Kind17SideCountsOutsideWhatAFieldHasAreHeldInside) {
  struct Case {
    int32_t given, kept;
  } cases[] = {{0, 1}, {-4, 1}, {5000, shape_constants::kPolygonSidesMost}};
  for (const Case& c : cases) {
    LogCapture log;
    KindDefinition d = polygon(uint32_t(c.given), 10, 2, 0);
    d.name = "gon";
    ShapedKind17 shape(&d, 1.0f);
    EXPECT_EQ(shape.segments, c.kept);
    EXPECT_EQ(LogCapture::count(log.take(), "definition \"gon\": " + std::to_string(c.given) + " sides"), 1u);
  }
  LogCapture log;
  const KindDefinition d = polygon(7, 10, 2, 0);
  ShapedKind17 shape(&d, 1.0f);
  EXPECT_EQ(log.take().find("sides"), std::string::npos);
}

}  // namespace
}  // namespace vantor
