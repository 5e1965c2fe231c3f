// The default rectangle: its flat normal, settling and alignment, keeping a
// body inside with the wall normals, the draws of its random points, its
// four edges and its counted grid mesh.
#include <cmath>

#include "platform/maths/random.h"
#include "../shape_fixture.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_records.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

TEST_F(ShapeTest, TheRectangleFacesUpEverywhereAndSettlesFlat) {
  ShapedKindDefault shape(10.0f, 6.0f, 1.0f);
  Vec4 n{9, 9, 9, 9};
  int32_t hint = 5;
  for (const Vec4& p : {Vec4{0, 0, 0, 1}, Vec4{100, -50, 7, 0}}) {
    EXPECT_EQ(shape.surface_normal_at(&n, &p, &hint), &n);
    expect_vec(n, {0, 0, 1, 0});
  }
  EXPECT_EQ(hint, 5);

  struct Case {
    Vec4 velocity, want;
  } cases[] = {{{0, 0, 5, 0}, {0, 0, 0, 0}},
               {{3, 0, 4, 0}, {5, 0, 0, 0}},
               {{0, 3, 0, 4}, {0, 3, 0, 4}},
               // Too short to normalise: zero, not the short vector scaled.
               {{1e-8f, 0, 1, 0}, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    Vec4 p{1, 2, 3, 1}, d{1, 1, 1, 0}, v = c.velocity;
    shape.place_on_surface(&p, &d, &v, nullptr, &hint, 0.75f);
    expect_vec(p, {1, 2, 0.75f, 1}, "position");
    expect_vec(d, {float(1 / std::sqrt(2.0)), float(1 / std::sqrt(2.0)), 0, 0}, "direction");
    expect_vec(v, c.want, "velocity");
  }
  Vec4 up{0, 0, 1, 0};
  const Vec4 p{0, 0, 0, 1};
  shape.make_tangent(&p, &up, &hint);
  expect_vec(up, {0, 0, 0, 0});  // too short after the normal goes: left as it is
  Vec4 v{3, 4, 5, 0};
  shape.make_tangent(&p, &v, &hint);
  expect_vec(v, {0.6f, 0.8f, 0, 0});
  EXPECT_EQ(hint, 5);
}

TEST_F(ShapeTest, ABodyIsKeptInsideWithTheWallNormalOfEachSide) {
  ShapedKindDefault shape(10.0f, 6.0f, 1.0f);
  const float k = float(1.0 / std::sqrt(2.0));
  struct Case {
    Vec4 p;
    bool touched;
    Vec4 moved, wall;
  } cases[] = {
      {{0, 0, 0.5f, 1}, false, {0, 0, 0.5f, 1}, {0, 0, 0, 0}},
      {{9, 0, 0, 1}, false, {9, 0, 0, 1}, {0, 0, 0, 0}},  // exactly touching: not moved
      {{-9.5f, 0, 2, 1}, true, {-9, 0, 2, 1}, {1, 0, 0, 0}},
      {{9.5f, 1, 0, 1}, true, {9, 1, 0, 1}, {-1, 0, 0, 0}},
      {{0, -5.5f, 0, 1}, true, {0, -5, 0, 1}, {0, 1, 0, 0}},
      {{0, 5.5f, 0, 0}, true, {0, 5, 0, 0}, {0, -1, 0, 0}},
      {{-12, -8, 0, 1}, true, {-9, -5, 0, 1}, {k, k, 0, 0}},
      {{12, 8, 0, 1}, true, {9, 5, 0, 1}, {-k, -k, 0, 0}},
      {{12, -8, 0, 1}, true, {9, -5, 0, 1}, {-k, k, 0, 0}},
  };
  for (const Case& c : cases) {
    Vec4 p = c.p, q{7, 7, 7, 7};
    EXPECT_EQ(shape.keep_disc_inside(&p, &q, nullptr, 1.0f), c.touched) << c.p.x << ", " << c.p.y;
    expect_vec(p, c.moved, "position");
    expect_vec(q, c.wall, "wall");
  }
  // The push constant and the corner divisor are the title's: with U = -2 and
  // D = 4 the high corner gives (U k, -k) and the high side alone (0, U).
  shape_tuning().default_normal_z = -2.0f;
  shape_tuning().corner_divisor = 4.0;
  Vec4 p{12, 8, 0, 1}, q;
  EXPECT_TRUE(shape.keep_disc_inside(&p, &q, nullptr, 1.0f));
  expect_vec(q, {-1.0f, -0.5f, 0, 0});
  p = Vec4{0, 8, 0, 1};
  EXPECT_TRUE(shape.keep_disc_inside(&p, &q, nullptr, 1.0f));
  expect_vec(q, {0, -2, 0, 0});
}

TEST_F(ShapeTest, RandomPointsTakeTwoDrawsTheFirstForY) {
  ShapedKindDefault shape(10.0f, 6.0f, 1.0f);
  mt19937_seed(&game_random(), 1234);
  RandomMt19937 copy = game_random();
  const uint32_t a = mt19937_next(&copy), b = mt19937_next(&copy), c = mt19937_next(&copy);
  const double r = double(shape_constants::kRandomScale);
  Vec4 out;
  EXPECT_EQ(shape.random_point(&out), &out);
  EXPECT_EQ(out.x, 10.0f * float(std::fma(double(float(b)), r, -1.0)));
  EXPECT_EQ(out.y, 6.0f * float(std::fma(double(float(a)), r, -1.0)));
  EXPECT_EQ(out.z, 0.0f);
  EXPECT_EQ(out.w, 1.0f);
  EXPECT_EQ(mt19937_next(&game_random()), c);
  for (int i = 0; i < 200; ++i) {
    shape.random_point(&out);
    EXPECT_LE(std::fabs(out.x), 10.0f);
    EXPECT_LE(std::fabs(out.y), 6.0f);
  }
}

// Records the normal queries of the outline and moves the shared hint on.
class CountingRectangle : public ShapedKindDefault {
 public:
  CountingRectangle() : ShapedKindDefault(10.0f, 6.0f, 1.0f) {}
  Vec4* surface_normal_at(Vec4* out, const Vec4* p, int32_t* hint) override {
    asked.push_back(*p);
    hints.push_back((*hint)++);
    return ShapedKindDefault::surface_normal_at(out, p, hint);
  }
  std::vector<Vec4> asked;
  std::vector<int32_t> hints;
};

TEST_F(ShapeTest, TheOutlineIsFourEdgesAppendedInTurn) {
  CountingRectangle shape;
  std::vector<ShapeEdgeRecord> list(1);  // the caller clears; this is kept
  shape.append_edge_records(list);
  ASSERT_EQ(list.size(), 5u);
  const Vec4 c[4] = {{-10, -6, 0, 1}, {-10, 6, 0, 1}, {10, 6, 0, 1}, {10, -6, 0, 1}};
  for (int e = 0; e < 4; ++e) {
    expect_vec(list[size_t(e) + 1].start, c[e], "start");
    expect_vec(list[size_t(e) + 1].end, c[(e + 1) % 4], "end");
    expect_vec(list[size_t(e) + 1].normal, {0, 0, 1, 0}, "normal");
  }
  ASSERT_EQ(shape.asked.size(), 4u);
  expect_vec(shape.asked[0], {-10, 0, 0, 1});
  expect_vec(shape.asked[1], {0, 6, 0, 1});
  expect_vec(shape.asked[3], {0, -6, 0, 1});
  EXPECT_EQ(shape.hints, (std::vector<int32_t>{-1, 0, 1, 2}));  // one hint, set once
}

TEST_F(ShapeTest, TheMeshIsTheCountedGridInRowColumnAndCellOrder) {
  // Subdivision 4, span 2: 2 * 6 / 4 = 3 coarse columns, 2 * 4 / 4 = 2 rows.
  ShapedKindDefault shape(6.0f, 4.0f, 1.0f);
  MeshOut m;
  m.build(shape);
  ASSERT_FALSE(m.untouched());
  const int32_t cols = 12, rows = 8;
  EXPECT_EQ(m.record_count, 96);
  EXPECT_EQ(m.link_count, 8 * 11 + 12 * 7);
  EXPECT_EQ(m.cell_count, 77);
  EXPECT_EQ(m.triangle_count, -7);  // the scene sphere's outputs are left alone
  auto at = [&](int j, int i) { return &m.records[j * cols + i]; };

  const float dx = 12.0f / 11.0f, dy = 8.0f / 7.0f;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      const ShapePartRecord& r = *at(j, i);
      EXPECT_EQ(r.position.x, float(i) * dx - 6.0f);
      EXPECT_EQ(r.position.y, float(j) * dy - 4.0f);
      EXPECT_EQ(r.position.w, 1.0f);
      EXPECT_EQ(r.normal.z, 1.0f);
      EXPECT_EQ(r.normal.w, 0.0f);
      EXPECT_GE(r.weight, 0.0f);
      EXPECT_LE(r.weight, 1.0f);
    }
  EXPECT_EQ(at(0, 0)->weight, 0.0f);  // the border holds still
  EXPECT_NEAR(at(rows - 1, cols - 1)->position.x, 6.0f, 1e-5);
  EXPECT_NEAR(at(rows - 1, cols - 1)->position.y, 4.0f, 1e-5);
  // (1 - max(|x| / X, |y| / Y)) * E, capped at 1.
  const ShapePartRecord& inner = *at(1, 5);
  const float e = std::max(std::fabs(inner.position.x) * (1.0f / 6.0f), std::fabs(inner.position.y) * (1.0f / 4.0f));
  EXPECT_EQ(inner.weight, std::min((1.0f - e) * shape_constants::kEdgeWeightSlope, 1.0f));
  EXPECT_EQ(at(4, 6)->weight, 1.0f);
  // Everything else keeps the record defaults.
  EXPECT_EQ(at(3, 3)->gain, 1.0f);
  EXPECT_EQ(at(3, 3)->colour[3], 1.0f);
  EXPECT_EQ(at(3, 3)->tag, 0u);

  // Rows first, then columns; the class is the line's index mod 4.
  EXPECT_EQ(m.links[0].point_a, at(0, 0));
  EXPECT_EQ(m.links[0].point_b, at(0, 1));
  EXPECT_EQ(m.links[11].point_a, at(1, 0));
  EXPECT_EQ(m.links[11].line_phase, 1);
  EXPECT_EQ(m.links[5 * 11].line_phase, 1);
  EXPECT_EQ(m.links[88].point_a, at(0, 0));
  EXPECT_EQ(m.links[88].point_b, at(1, 0));
  EXPECT_EQ(m.links[88 + 7].point_a, at(0, 1));
  EXPECT_EQ(m.links[88 + 7 * 6].line_phase, 2);
  EXPECT_EQ(m.links[m.link_count - 1].point_b, at(rows - 1, cols - 1));
  for (int32_t l = 0; l < m.link_count; ++l) {
    EXPECT_TRUE(m.points_into_records(m.links[l].point_a));
    EXPECT_TRUE(m.points_into_records(m.links[l].point_b));
    EXPECT_EQ(m.links[l].second_factor, 0.0f);
  }
  // Cells: (j + 1, i), (j + 1, i + 1), (j, i + 1), (j, i).
  EXPECT_EQ(m.cells[0].corner0, at(1, 0));
  EXPECT_EQ(m.cells[0].corner1, at(1, 1));
  EXPECT_EQ(m.cells[0].corner2, at(0, 1));
  EXPECT_EQ(m.cells[0].corner3, at(0, 0));
  EXPECT_EQ(m.cells[12].corner3, at(1, 1));
  EXPECT_EQ(m.cells[76].corner1, at(7, 11));
  m.release();
}

TEST_F(ShapeTest, AGridTooSmallOrTooLargeWritesNothing) {
  const float nan = std::nanf(""), inf = INFINITY;
  struct Case {
    float half_width, half_height, spacing;
    int32_t subdivision;
  } cases[] = {
      {6, 4, 0, 4},      {6, 4, -1, 4},   {6, 4, nan, 4},     {6, 4, inf, 4},  // no usable spacing
      {0, 4, 1, 4},      {-6, 4, 1, 4},   {nan, 4, 1, 4},     {6, 4, 1, 0},    // under two points
      {1, 4, 8, 1},                                                          // one column
      {1e30f, 4, 1, 4},  {inf, 4, 1, 4},  {6, 4, 1e-30f, 4},                 // the counts overflow
      {3000, 3000, 1, 4},                                                    // above the mesh limit
  };
  for (const Case& c : cases) {
    mesh_block_size_set(c.subdivision);
    ShapedKindDefault shape(c.half_width, c.half_height, c.spacing);
    MeshOut m;
    m.build(shape);
    EXPECT_TRUE(m.untouched()) << c.half_width << " " << c.spacing << " " << c.subdivision;
    m.release();
  }
  // Just inside: two points a side with subdivision 1.
  mesh_block_size_set(1);
  ShapedKindDefault shape(1, 1, 1);
  MeshOut m;
  m.build(shape);
  EXPECT_EQ(m.record_count, 4);
  EXPECT_EQ(m.link_count, 4);
  EXPECT_EQ(m.cell_count, 1);
  EXPECT_EQ(m.links[3].line_phase, 0);
  m.release();
}

}  // namespace
}  // namespace vantor
