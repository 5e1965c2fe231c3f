// The shared mesh steps and kind bodies: a point record's defaults, the
// count rule, the grid map's keys, the edge append, and the tangent and
// start-table forms.
#include <cmath>
#include <cstring>

#include <xmmintrin.h>

#include "plain_part_forms.h"
#include "shape_fixture.h"
#include "platform/maths/float_convert.h"
#include "shapes/kind_base.h"
#include "shapes/mesh_records.h"
#include "shapes/kinds/shaped_kind2.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

using testing::ShapeTest;

TEST_F(ShapeTest, AFreshPointRecordHasTheDefaults) {
  ShapePartRecord r;
  std::memset(static_cast<void*>(&r), 0xAB, sizeof r);
  EXPECT_EQ(shape_part_record_init(&r), &r);
  for (const Vec4* v : {&r.position, &r.normal_offset, &r.aux_vector, &r.accumulator, &r.frame_position}) {
    EXPECT_EQ(v->x, 0.0f);
    EXPECT_EQ(v->w, 0.0f);
  }
  EXPECT_EQ(r.normal.z, -1.0f);
  EXPECT_EQ(r.normal.w, 0.0f);
  EXPECT_EQ(r.highlight_colour[2], 0.0f);
  const float colour[4] = {0.25f, 0.5f, 1.0f, 1.0f}, base[4] = {0.5f, 0.0f, 0.5f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.colour[i], colour[i]);
    EXPECT_EQ(r.base_colour[i], base[i]);
    EXPECT_EQ(r.tint[i], 1.0f);
  }
  EXPECT_EQ(r.weight, 1.0f);
  EXPECT_EQ(r.step_input[1], 0.0f);
  EXPECT_EQ(r.gain, 1.0f);
  EXPECT_EQ(r.fade, 0.0f);
  EXPECT_EQ(r.tag, 0u);
  EXPECT_EQ(r.step_flag, 0);
  EXPECT_EQ(r.highlight_on, 0);
  shape_tuning().default_normal_z = -3.0f;
  shape_part_record_init(&r);
  EXPECT_EQ(r.normal.z, -3.0f);
}

TEST_F(ShapeTest, AxisCountsAreWholeSubdivisionsOfTheCoarseCeiling) {
  struct Case {
    int32_t subdivision;
    float length, spacing;
    int64_t count;
  } cases[] = {{4, 10, 1, 12}, {4, 10, 3, 4}, {1, 10, 3, 4}, {4, 0, 1, 0}, {4, 16, 1, 16}, {4, 10, 0, -1},
               {4, 10, -2, -1}, {4, 10, std::nanf(""), -1},
               // A saturated coarse count still multiplies without overflow.
               {4, 1e30f, 1, int64_t(INT32_MAX) * 4}};
  for (const Case& c : cases) {
    mesh_block_size_set(c.subdivision);
    EXPECT_EQ(mesh_axis_count(c.length, c.spacing), c.count) << c.length << " / " << c.spacing;
  }
  EXPECT_EQ(double_to_int32_saturating(std::nan("")), INT32_MIN);
  EXPECT_EQ(double_to_int32_saturating(3e9), INT32_MAX);
  EXPECT_EQ(double_to_int32_saturating(-3e9), INT32_MIN);
  EXPECT_EQ(double_to_int32_saturating(-2.7), -2);
}

TEST(GridMap, KeysWrapIn32BitsAndKeepTheirSign) {
  ShapePartRecord a, b, c;
  U64Map map;
  map[mesh_grid_key(4, 3, 1, 2, 0)] = &a;
  map[mesh_grid_key(4, 3, -1, 0, 0)] = &b;                  // key -1, widened with its sign
  map[mesh_grid_key(1 << 16, 1 << 16, 0, 0, 1 << 8)] = &c;  // wraps to 0
  EXPECT_EQ(mesh_grid_key(4, 3, -1, 0, 0), ~uint64_t(0));
  EXPECT_EQ(mesh_grid_find(4, 3, 1, 2, 0, &map), &a);
  EXPECT_EQ(mesh_grid_find(4, 3, 9, 0, 0, &map), &a);  // the same cell key
  EXPECT_EQ(mesh_grid_find(4, 3, -1, 0, 0, &map), &b);
  EXPECT_EQ(mesh_grid_find(4, 3, 0, 0, 0, &map), &c);
  EXPECT_EQ(mesh_grid_find(4, 3, 2, 2, 0, &map), nullptr);
}

TEST(EdgeRecords, AppendingARecordOfTheListItselfCopiesIt) {
  std::vector<ShapeEdgeRecord> list(3);
  list[1].start = Vec4{1, 2, 3, 1};
  list[1].normal = Vec4{0, 0, 1, 0};
  list.shrink_to_fit();
  ASSERT_EQ(list.capacity(), list.size());  // the append must grow the list
  edge_record_push_back(list, &list[1]);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[3].start.y, 2.0f);
  EXPECT_EQ(list[3].normal.z, 1.0f);
}

// A field whose normal is a fixed unit vector.
class TiltedField : public ShapedKindDefault {
 public:
  TiltedField() : ShapedKindDefault(1, 1, 1) {}
  Vec4* surface_normal_at(Vec4* out, const Vec4*, int32_t* hint) override {
    ++*hint;
    return &(*out = normal);
  }
  Vec4 normal{0, 0.6f, 0.8f, 0};
};

TEST_F(ShapeTest, TangentsLoseTheNormalPartAndAreNormalised) {
  TiltedField field;
  const Vec4 p{0, 0, 0, 1};
  int32_t hint = 0;
  Vec4 d{2, 0.6f, 0.8f, 0};  // twice unit x plus the normal
  EXPECT_NEAR(make_tangent(&field, &p, &d, &hint), 2.0f, 1e-6);  // the length it normalised by
  EXPECT_EQ(hint, 1);
  EXPECT_NEAR(d.x, 1.0f, 1e-6);
  EXPECT_NEAR(d.y, 0.0f, 1e-6);
  EXPECT_NEAR(d.z, 0.0f, 1e-6);
  // Parallel to the normal: the zero vector stays zero.
  d = Vec4{0, 1.2f, 1.6f, 0};
  make_tangent(&field, &p, &d, &hint);
  EXPECT_NEAR(d.y, 0.0f, 1e-6);
  EXPECT_NEAR(d.z, 0.0f, 1e-6);
  // A normaliser that zeroes short vectors can be named instead.
  d = Vec4{1e-8f, 0, 0, 0};
  make_tangent(&field, &p, &d, &hint, vec4_normalize_eps);
  EXPECT_EQ(d.x, 0.0f);
  d = Vec4{1e-8f, 0, 0, 0};
  make_tangent(&field, &p, &d, &hint);
  EXPECT_EQ(d.x, 1e-8f);
  // The closed form: no border, never touches, no outline.
  ShapedKind2 sphere(10.0f, 0.3f, 1.0f);
  Vec4 at{0, 0, 10, 1}, wall{};
  EXPECT_FALSE(sphere.flag_query());
  EXPECT_FALSE(sphere.keep_disc_inside(&at, &wall, nullptr, 1.0f));
  std::vector<ShapeEdgeRecord> list;
  sphere.append_edge_records(list);
  EXPECT_TRUE(list.empty());
}

// Against plain::settle_tangents (plain_part_forms.h).
TEST_F(ShapeTest, TheSettlesTangentsMatchThePlainFormBitForBit) {
  uint32_t state = 90210u;
  const auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  // Mostly ordinary values, now and then a zero of either sign, a tiny or
  // huge one, an infinity or a NaN.
  const auto value = [&] {
    const uint32_t k = next();
    switch (k % 23) {
      case 0: return 0.0f;
      case 1: return -0.0f;
      case 2: return 3e-7f;
      case 3: return -1e-20f;
      case 4: return 3e19f;
      case 5: return k % 2 ? INFINITY : -INFINITY;
      case 6: return NAN;
      default: return float(int32_t(next() % 20001u) - 10000) * 1e-3f;
    }
  };
  const auto vec = [&] { return Vec4{value(), value(), value(), value()}; };
  const auto unit = [&] {
    Vec4 n{value(), value(), value(), next() % 3 ? 0.0f : value()};
    vec4_normalize(&n);
    return n;
  };
  // Bit for bit, a NaN matching any NaN: which operand's NaN comes through
  // is the compiler's choice.
  const auto same = [](const Vec4& a, const Vec4& b) {
    const float p[4] = {a.x, a.y, a.z, a.w}, q[4] = {b.x, b.y, b.z, b.w};
    for (int k = 0; k < 4; ++k)
      if (std::memcmp(&p[k], &q[k], sizeof p[k]) != 0 && !(std::isnan(p[k]) && std::isnan(q[k]))) return false;
    return true;
  };
  // As the tests run, and with denormals flushed as the game runs.
  struct ControlWord {
    const unsigned saved = _mm_getcsr();
    ~ControlWord() { _mm_setcsr(saved); }
  } control;
  for (const unsigned word : {control.saved, control.saved | 0x8040u}) {
    _mm_setcsr(word);
    for (int i = 0; i < 20000; ++i) {
      const Vec4 n = next() % 5 ? unit() : vec(), d = vec(), v = vec();
      // Parallel and zero vectors, and a direction already tangent, now and
      // then.
      const Vec4 cases[][2] = {{d, v}, {n, v}, {d, n}, {Vec4{}, v}, {d, Vec4{}}};
      const Vec4* c = cases[next() % 5];
      Vec4 gn = n, gd = c[0], gv = c[1], wd = c[0], wv = c[1];
      settle_tangents(&gn, &gd, &gv);
      plain::settle_tangents(&n, &wd, &wv);
      ASSERT_TRUE(same(gd, wd) && same(gv, wv)) << "case " << i << ", control word " << word;
    }
  }
  _mm_setcsr(control.saved);
  // The same vector as direction and velocity, or the normal as direction:
  // the velocity's step sees what the direction's wrote.
  for (int i = 0; i < 2000; ++i) {
    const Vec4 n = unit(), d = vec(), v = vec();
    Vec4 g = d, w = d;
    settle_tangents(&n, &g, &g);
    plain::settle_tangents(&n, &w, &w);
    ASSERT_TRUE(same(g, w)) << "shared, case " << i;
    Vec4 gd = n, gv = v, wd = n, wv = v;
    settle_tangents(&gd, &gd, &gv);
    plain::settle_tangents(&wd, &wd, &wv);
    ASSERT_TRUE(same(gd, wd) && same(gv, wv)) << "normal as direction, case " << i;
  }
}

TEST_F(ShapeTest, TheFlatStartTableGivesOnePlaceForItsIndices) {
  shape_tuning().start_offset_b = 3.0f;
  Vec4 out;
  for (int32_t i = 1; i <= 8; ++i) {
    table_default_point(&out, i);
    EXPECT_EQ(out.x, 3.0f);
    EXPECT_EQ(out.y, 3.0f);
    EXPECT_EQ(out.w, 1.0f);
  }
  for (int32_t i : {0, 9, -1}) {
    table_default_point(&out, i);
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.w, 0.0f);
    table_default_point(&out, i, 1.0f);  // kind 16's other indices
    EXPECT_EQ(out.w, 1.0f);
  }
}

}  // namespace
}  // namespace vantor
