// Kind 13, the rectangle with two cut-outs: its flat surface operations and
// start points, keeping a body inside the walls and out of the cut-outs with
// the wall normals, the order of its random draws, its twelve edges whatever
// the list held, and its mesh with holes at the cut-outs and weights 0 on
// the border.
#include <cmath>

#include "platform/maths/random.h"
#include "../shape_fixture.h"
#include "shapes/kind_base.h"
#include "shapes/kinds/shaped_kind13.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

KindDefinition kind13_definition(float w, float h, float a, float b, float d) {
  return testing::definition_of(13, {w, h, a, b, d});
}

// The sample's "rect13": W 10, H 6, cut-outs 1 x 2 at x = -5 and +5.
KindDefinition rect13() {
  const std::vector<float>& v = tools::sample_field_definitions()[0].values;
  return kind13_definition(v[0], v[1], v[2], v[3], v[4]);
}

TEST_F(ShapeTest, Kind13IsAFlatPlaneWithTheTableStartPoints) {
  KindDefinition d = rect13();
  ShapedKind13 shape(&d, 1.0f);
  Vec4 n{9, 9, 9, 9};
  int32_t hint = 3;
  for (const Vec4& p : {Vec4{0, 0, 0, 1}, Vec4{5, 0, 0, 1}, Vec4{-400, 900, -7, 0}}) {
    EXPECT_EQ(shape.surface_normal_at(&n, &p, &hint), &n);
    expect_vec(n, {0, 0, 1, 0});
  }
  struct Case {
    Vec4 direction, velocity, want_direction, want_velocity;
  } cases[] = {
      {{0, 0, 1, 0}, {3, 0, 4, 0}, {0, 0, 0, 0}, {5, 0, 0, 0}},
      {{2, 0, 5, 0}, {0, 0, 4, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}},
      {{0, 3, 1, 4}, {0, 3, 0, 4}, {0, 0.6f, 0, 0.8f}, {0, 3, 0, 4}},
  };
  for (const Case& c : cases) {
    Vec4 p{1, -2, 3, 1}, d = c.direction, v = c.velocity;
    shape.place_on_surface(&p, &d, &v, nullptr, &hint, 0.25f);
    expect_vec(p, {1, -2, 0.25f, 1}, "position");
    expect_vec(d, c.want_direction, "direction");
    expect_vec(v, c.want_velocity, "velocity");
  }
  Vec4 v{3, 4, 12, 0};
  const Vec4 far{1000, 1000, 0, 1};
  shape.make_tangent(&far, &v, &hint);
  expect_vec(v, {0.6f, 0.8f, 0, 0});
  EXPECT_EQ(hint, 3);  // no query of kind 13 keeps a hint

  const float b = shape_constants::kStartOffsetB;
  struct Start {
    int32_t index;
    Vec4 want;
  } starts[] = {{1, {b, b, 0, 1}}, {8, {b, b, 0, 1}}, {0, {0, 0, 0, 0}}, {9, {0, 0, 0, 0}}, {-1, {0, 0, 0, 0}},
                {INT32_MIN, {0, 0, 0, 0}}};
  for (const Start& s : starts) {
    Vec4 out{7, 7, 7, 7};
    EXPECT_EQ(shape.default_point(&out, s.index), &out);
    expect_vec(out, s.want, "start point");
  }
}

TEST_F(ShapeTest, TheCutoutDistanceIsTheMaxNormGapToTheNearerCutout) {
  KindDefinition d = kind13_definition(10, 6, 1, 2, 4);
  ShapedKind13 shape(&d, 1.0f);
  struct Case {
    float x, y, want;
  } cases[] = {{4, 0, 0}, {-4.5f, 1.5f, 0}, {0, 0, 3}, {7, 1, 2}, {4, 3, 1}, {7, 5, 3}, {-7, -5, 3}};
  for (const Case& c : cases) {
    const Vec4 p{c.x, c.y, 99, -99};
    EXPECT_EQ(kind13_cutout_distance(&shape, &p), c.want) << c.x << ", " << c.y;
  }
}

TEST_F(ShapeTest, ABodyIsKeptInsideTheWallsAndOutOfTheCutouts) {
  KindDefinition d = rect13();
  ShapedKind13 shape(&d, 1.0f);
  const float k = float(1.0 / std::sqrt(2.0));
  struct Case {
    float x, y;
    bool touched;
    float moved_x, moved_y;
    Vec4 normal;
  } cases[] = {
      {0, 0, false, 0, 0, {0, 0, 0, 0}},
      {9.8f, 0, true, 9.5f, 0, {-1, 0, 0, 0}},
      {11, 0, true, 9.5f, 0, {-1, 0, 0, 0}},
      {-9.8f, 0, true, -9.5f, 0, {1, 0, 0, 0}},
      {0, -5.8f, true, 0, -5.5f, {0, 1, 0, 0}},
      {9.8f, 5.8f, true, 9.5f, 5.5f, {-k, -k, 0, 0}},
      {-9.8f, -5.8f, true, -9.5f, -5.5f, {k, k, 0, 0}},
      {5.2f, 0, true, 6.5f, 0, {1, 0, 0, 0}},          // inside the cut-out at +5
      {5.0f, 0, true, 3.5f, 0, {-1, 0, 0, 0}},         // at its centre: out to the low side
      {4.5f, 1.5f, true, 4.5f, 2.5f, {0, 1, 0, 0}},    // equally far out along x and y: along y
      {4.5f, -1.5f, true, 4.5f, -2.5f, {0, -1, 0, 0}},
      {3.8f, 2.2f, true, 3.6464467f, 2.3535534f, {-k, k, 0, 0}},  // round its corner (4, 2)
      {3.5f, 0, true, 3.5f, 0, {-1, 0, 0, 0}},         // touching its side is contact
      {-3.9f, 0, true, -3.5f, 0, {1, 0, 0, 0}},        // the cut-out at -5
      {-9.5f, 0, false, -9.5f, 0, {0, 0, 0, 0}},       // touching a wall is not
      {9.8f, 1.0f, true, 9.5f, 1.0f, {-1, 0, 0, 0}},   // a wall first: the cut-outs are not looked at
  };
  for (const Case& c : cases) {
    Vec4 p{c.x, c.y, 0.25f, 1}, n{7, 7, 7, 7};
    EXPECT_EQ(shape.keep_disc_inside(&p, &n, nullptr, 0.5f), c.touched) << c.x << ", " << c.y;
    expect_vec(p, {c.moved_x, c.moved_y, 0.25f, 1}, "position");
    expect_vec(n, c.normal, "normal");
  }

  // Exactly the radius from a corner touches; a hair further does not.
  KindDefinition wide = kind13_definition(100, 100, 1, 2, 50);
  ShapedKind13 big(&wide, 1.0f);
  Vec4 p{54, 6, 0, 1}, n;
  EXPECT_TRUE(big.keep_disc_inside(&p, &n, nullptr, 5.0f));
  expect_vec(p, {54, 6, 0, 1});
  expect_vec(n, {0.6f, 0.8f, 0, 0});
  p = Vec4{54, 6.01f, 0, 1};
  EXPECT_FALSE(big.keep_disc_inside(&p, &n, nullptr, 5.0f));
  expect_vec(p, {54, 6.01f, 0, 1});

  // One cut-out alone writes nothing when it is not touched.
  p = Vec4{0, 0, 0, 1};
  n = Vec4{7, 7, 7, 7};
  EXPECT_EQ(kind13_block_push_out(&shape, &p, &n, 0.5f, 1.0f), 0);
  expect_vec(p, {0, 0, 0, 1});
  expect_vec(n, {7, 7, 7, 7});
  p = Vec4{-5.2f, 0, 0, 1};
  EXPECT_EQ(kind13_block_push_out(&shape, &p, &n, 0.5f, 1.0f), 0);  // the other side's
  EXPECT_EQ(kind13_block_push_out(&shape, &p, &n, 0.5f, -1.0f), 1);
  expect_vec(p, {-6.5f, 0, 0, 1});

  struct Inside {
    float x, y, side;
    int32_t want;
  } inside[] = {{5.9f, 1.9f, 1, 1}, {5.0f, 2.0f, 1, 0}, {5.0f, 0, -1, 0}, {-5.0f, 0, -1, 1}, {6.0f, 0, 1, 0}};
  for (const Inside& c : inside) {
    const Vec4 q{c.x, c.y, 0, 1};
    EXPECT_EQ(kind13_point_in_block(&shape, &q, c.side), c.want) << c.x << ", " << c.y << " side " << c.side;
  }
}

TEST_F(ShapeTest, TheNegativeUnitAndTheCornerDivisorAreTheTitles) {
  KindDefinition d = rect13();
  ShapedKind13 shape(&d, 1.0f);
  shape_tuning().default_normal_z = -2.0f;
  shape_tuning().corner_divisor = 4.0;
  struct Case {
    float x, y;
    Vec4 normal;
  } cases[] = {{11, 0, {-2, 0, 0, 0}}, {0, 7, {0, -2, 0, 0}}, {11, 7, {-1, -0.5f, 0, 0}},
               {-11, -7, {0.5f, 0.5f, 0, 0}}, {4.5f, -1.5f, {0, -2, 0, 0}}};
  for (const Case& c : cases) {
    Vec4 p{c.x, c.y, 0, 1}, n;
    EXPECT_TRUE(shape.keep_disc_inside(&p, &n, nullptr, 0.5f)) << c.x << ", " << c.y;
    expect_vec(n, c.normal, "normal");
  }
}

TEST_F(ShapeTest, RandomPointsCoverTheWholeRectangleWithYDrawnFirst) {
  KindDefinition d = rect13();
  ShapedKind13 shape(&d, 1.0f);
  for (float scale : {shape_constants::kRandomScale, 0x1p-32f}) {
    shape_tuning().random_scale = scale;
    mt19937_seed(&game_random(), 77);
    RandomMt19937 copy = game_random();
    const uint32_t first = mt19937_next(&copy), second = mt19937_next(&copy), third = mt19937_next(&copy);
    Vec4 out;
    EXPECT_EQ(shape.random_point(&out), &out);
    EXPECT_EQ(out.y, 6.0f * std::fma(float(first), scale, -1.0f));
    EXPECT_EQ(out.x, 10.0f * std::fma(float(second), scale, -1.0f));
    EXPECT_EQ(out.z, 0.0f);
    EXPECT_EQ(out.w, 1.0f);
    EXPECT_EQ(mt19937_next(&game_random()), third);  // two draws, no more
  }
  // The draws' extremes reach the corners: 0 gives -1, the largest word +1.
  const float s = shape_constants::kRandomScale;
  EXPECT_EQ(std::fma(float(0u), s, -1.0f), -1.0f);
  EXPECT_EQ(std::fma(float(0xFFFFFFFFu), s, -1.0f), 1.0f);
  shape_tuning().random_scale = s;
  bool in_cutout = false;
  for (int i = 0; i < 2000; ++i) {
    Vec4 out;
    shape.random_point(&out);
    EXPECT_LE(std::fabs(out.x), 10.0f);
    EXPECT_LE(std::fabs(out.y), 6.0f);
    in_cutout = in_cutout || kind13_point_in_block(&shape, &out, 1.0f) || kind13_point_in_block(&shape, &out, -1.0f);
  }
  EXPECT_TRUE(in_cutout);  // the cut-outs are not avoided
}

// Records the midpoints asked for and moves the shared hint on.
class CountingKind13 : public ShapedKind13 {
 public:
  explicit CountingKind13(const KindDefinition* d) : ShapedKind13(d, 1.0f) {}
  Vec4* surface_normal_at(Vec4* out, const Vec4* p, int32_t* hint) override {
    asked.push_back(*p);
    hints.push_back((*hint)++);
    return ShapedKind13::surface_normal_at(out, p, hint);
  }
  std::vector<Vec4> asked;
  std::vector<int32_t> hints;
};

TEST_F(ShapeTest, TheOutlineIsTwelveEdgesFromTheDimensionsWhateverTheListHeld) {
  KindDefinition d = rect13();
  const float want[12][4] = {
      {-10, -6, -10, 6}, {-10, 6, 10, 6}, {10, 6, 10, -6}, {10, -6, -10, -6},  // clockwise
      {-6, 2, -6, -2},   {-4, 2, -6, 2},  {-4, -2, -4, 2}, {-6, -2, -4, -2},   // cut-out at -5
      {4, 2, 4, -2},     {6, 2, 4, 2},    {6, -2, 6, 2},   {4, -2, 6, -2},     // cut-out at +5
  };
  for (size_t held : {0u, 3u}) {
    CountingKind13 shape(&d);
    std::vector<ShapeEdgeRecord> list(held);
    for (size_t i = 0; i < held; ++i) list[i].start = list[i].end = Vec4{float(100 + i), -50, 3, 1};
    shape.append_edge_records(list);
    ASSERT_EQ(list.size(), held + 12);
    for (size_t e = 0; e < 12; ++e) {
      const ShapeEdgeRecord& r = list[held + e];
      expect_vec(r.start, {want[e][0], want[e][1], 0, 1}, "start");
      expect_vec(r.end, {want[e][2], want[e][3], 0, 1}, "end");
      expect_vec(r.normal, {0, 0, 1, 0}, "normal");
      expect_vec(shape.asked[e], {(want[e][0] + want[e][2]) * 0.5f, (want[e][1] + want[e][3]) * 0.5f, 0, 1},
                 "midpoint");
    }
    if (held) {
      EXPECT_EQ(list[0].start.x, 100.0f);  // appended, never cleared
    }
    EXPECT_EQ(shape.hints, (std::vector<int32_t>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  }
  // Corners that only the dimensions give: cut-outs wider than the field.
  KindDefinition odd = kind13_definition(3, 5, 7, 11, 13);
  CountingKind13 shape(&odd);
  std::vector<ShapeEdgeRecord> list;
  shape.append_edge_records(list);
  expect_vec(list[4].start, {-20, 11, 0, 1});
  expect_vec(list[4].end, {-20, -11, 0, 1});
  expect_vec(list[8].start, {6, 11, 0, 1});
  expect_vec(list[8].end, {6, -11, 0, 1});
  expect_vec(shape.asked[5], {-13, 11, 0, 1});
}

// Strictly inside the cut-out on one side.
bool inside(const ShapedKind13& k, const ShapePartRecord* p, float side) {
  return std::fabs(p->position.y) < k.cutout_half_height &&
         std::fabs(p->position.x - side * k.cutout_offset) < k.cutout_half_width;
}
bool wholly_inside(const ShapedKind13& k, std::initializer_list<const ShapePartRecord*> points) {
  for (float side : {1.0f, -1.0f}) {
    bool all = true;
    for (const ShapePartRecord* p : points) all = all && inside(k, p, side);
    if (all) return true;
  }
  return false;
}

TEST_F(ShapeTest, TheMeshHasHolesAtTheCutoutsAndWeightsZeroOnTheBorder) {
  // Subdivision 4, span 2: 4 * ceil(20 / 4) = 20 columns, 4 * ceil(12 / 4) = 12 rows.
  KindDefinition d = rect13();
  ShapedKind13 shape(&d, 1.0f);
  MeshOut m;
  m.build(shape);
  ASSERT_FALSE(m.untouched());
  const int32_t nx = 20, ny = 12;
  ASSERT_EQ(m.record_count, nx * ny);
  EXPECT_EQ(m.triangle_count, -7);
  auto at = [&](int32_t ix, int32_t iy) { return &m.records[iy * nx + ix]; };

  const float dx = 20.0f / 19.0f, dy = 12.0f / 11.0f, k = shape_constants::kWeightGain;
  int32_t points_inside = 0;
  for (int32_t iy = 0; iy < ny; ++iy)
    for (int32_t ix = 0; ix < nx; ++ix) {
      const ShapePartRecord& r = *at(ix, iy);
      const float x = float(ix) * dx - 10.0f, y = float(iy) * dy - 6.0f;
      expect_vec(r.position, {x, y, 0, 1});
      expect_vec(r.normal, {0, 0, 1, 0});
      const float e = std::max(std::fabs(x) * (1.0f / 10.0f), std::fabs(y) * (1.0f / 6.0f));
      const float c = kind13_cutout_distance(&shape, &r.position) * (1.0f / 10.0f);
      EXPECT_EQ(r.weight, std::min(1.0f, std::min(1.0f - e, c) * k)) << ix << ", " << iy;
      if (ix == 0 || iy == 0 || ix == nx - 1 || iy == ny - 1) {
        EXPECT_EQ(r.weight, 0.0f) << ix << ", " << iy;
      }
      if (inside(shape, &r, 1.0f) || inside(shape, &r, -1.0f)) {
        ++points_inside;
        EXPECT_EQ(r.weight, 0.0f);
      }
    }
  EXPECT_EQ(points_inside, 16);  // two columns by four rows in each cut-out
  EXPECT_GT(at(13, 6)->weight, 0.0f);
  EXPECT_LT(at(13, 6)->weight, 1.0f);  // next to the cut-out at +5
  EXPECT_EQ(at(10, 6)->weight, 1.0f);

  // Every link of the full grid in loop order, less those wholly inside one
  // cut-out: rows first, then columns.
  std::vector<std::pair<const ShapePartRecord*, const ShapePartRecord*>> links;
  std::vector<int32_t> classes;
  for (int32_t iy = 0; iy < ny; ++iy)
    for (int32_t ix = 0; ix + 1 < nx; ++ix)
      if (!wholly_inside(shape, {at(ix, iy), at(ix + 1, iy)})) {
        links.emplace_back(at(ix, iy), at(ix + 1, iy));
        classes.push_back(iy % 4);
      }
  for (int32_t ix = 0; ix < nx; ++ix)
    for (int32_t iy = 0; iy + 1 < ny; ++iy)
      if (!wholly_inside(shape, {at(ix, iy), at(ix, iy + 1)})) {
        links.emplace_back(at(ix, iy), at(ix, iy + 1));
        classes.push_back(ix % 4);
      }
  EXPECT_EQ(int32_t(links.size()), ny * (nx - 1) + (ny - 1) * nx - 20);  // ten a cut-out
  ASSERT_EQ(m.link_count, int32_t(links.size()));
  for (int32_t l = 0; l < m.link_count; ++l) {
    EXPECT_EQ(m.links[l].point_a, links[size_t(l)].first) << l;
    EXPECT_EQ(m.links[l].point_b, links[size_t(l)].second) << l;
    EXPECT_EQ(m.links[l].line_phase, classes[size_t(l)]) << l;
  }

  std::vector<const ShapePartRecord*> cells;
  for (int32_t iy = 0; iy + 1 < ny; ++iy)
    for (int32_t ix = 0; ix + 1 < nx; ++ix)
      if (!wholly_inside(shape, {at(ix, iy + 1), at(ix + 1, iy + 1), at(ix + 1, iy), at(ix, iy)}))
        cells.push_back(at(ix, iy));
  EXPECT_EQ(int32_t(cells.size()), (nx - 1) * (ny - 1) - 6);  // three a cut-out
  ASSERT_EQ(m.cell_count, int32_t(cells.size()));
  for (int32_t c = 0; c < m.cell_count; ++c) {
    const ShapePartRecord* corner3 = cells[size_t(c)];
    const int32_t i = int32_t(corner3 - m.records), ix = i % nx, iy = i / nx;
    EXPECT_EQ(m.cells[c].corner0, at(ix, iy + 1)) << c;
    EXPECT_EQ(m.cells[c].corner1, at(ix + 1, iy + 1)) << c;
    EXPECT_EQ(m.cells[c].corner2, at(ix + 1, iy)) << c;
    EXPECT_EQ(m.cells[c].corner3, corner3) << c;
  }
  m.release();
}

TEST_F(ShapeTest, SmallMeshesFollowTheCountRule) {
  mesh_block_size_set(1);
  // 4 x 2 points, every one on the border; no point inside a cut-out.
  KindDefinition d = kind13_definition(2, 1, 0.25f, 0.25f, 1);
  ShapedKind13 shape(&d, 1.0f);
  MeshOut m;
  m.build(shape);
  ASSERT_EQ(m.record_count, 8);
  const float xs[4] = {-2, -2.0f / 3.0f, 2.0f / 3.0f, 2};
  for (int32_t i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(m.records[i].position.x, xs[i % 4]);
    EXPECT_EQ(m.records[i].position.y, i < 4 ? -1.0f : 1.0f);
    EXPECT_EQ(m.records[i].weight, 0.0f);
  }
  EXPECT_EQ(m.link_count, 10);
  EXPECT_EQ(m.cell_count, 3);
  m.release();

  // A grid point at the centre: min(1, K min(1, (D - a) / W)).
  KindDefinition c = kind13_definition(3, 3, 0.5f, 0.5f, 1);
  ShapedKind13 centred(&c, 2.0f);
  MeshOut n;
  n.build(centred);
  ASSERT_EQ(n.record_count, 9);
  expect_vec(n.records[4].position, {0, 0, 0, 1});
  EXPECT_FLOAT_EQ(n.records[4].weight, std::min(1.0f, shape_constants::kWeightGain * (0.5f / 3.0f)));
  n.release();

  // A cut-out of no width or no height holds no point: nothing is dropped.
  mesh_block_size_set(4);
  for (const KindDefinition& flat : {kind13_definition(10, 6, 0, 2, 5), kind13_definition(10, 6, 1, 0, 5)}) {
    ShapedKind13 k(&flat, 1.0f);
    MeshOut o;
    o.build(k);
    EXPECT_EQ(o.link_count, 12 * 19 + 11 * 20);
    EXPECT_EQ(o.cell_count, 19 * 11);
    o.release();
  }
}

TEST_F(ShapeTest, AKind13GridTooSmallOrTooLargeWritesNothing) {
  const float nan = std::nanf(""), inf = INFINITY;
  struct Case {
    float w, h, spacing;
    int32_t subdivision;
  } cases[] = {
      {10, 6, 0, 4},     {10, 6, -1, 4},  {10, 6, nan, 4}, {10, 6, inf, 4},  // no usable spacing
      {0, 6, 1, 4},      {10, -6, 1, 4},  {nan, 6, 1, 4},  {10, 6, 1, 0},    // under two points
      {1, 6, 8, 1},      {10, 0.5f, 9, 1},                                   // one column, one row
      {1e30f, 6, 1, 4},  {10, inf, 1, 4}, {10, 6, 1e-30f, 4},                // the counts overflow
      {3000, 3000, 1, 4},                                                    // above the mesh limit
  };
  for (const Case& c : cases) {
    mesh_block_size_set(c.subdivision);
    KindDefinition d = kind13_definition(c.w, c.h, 1, 2, 5);
    ShapedKind13 shape(&d, c.spacing);
    MeshOut m;
    m.build(shape);
    EXPECT_TRUE(m.untouched()) << c.w << " x " << c.h << " at " << c.spacing << " / " << c.subdivision;
    m.release();
  }
}

}  // namespace
}  // namespace vantor
