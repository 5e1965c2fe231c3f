/*
 * Checks box outcodes, the segment-against-box test, the overlap push and the drawing of the debug
 * line list. The geometry cases use small boxes and points whose results can be worked by hand.
 * The debug line tests write the shared list and count, hand a recording function to the drawing
 * call and inspect what it collected, while their fixture resets that shared state around each
 * test.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "render/batches/debug_lines.h"
#include "render/math/geometry_helpers.h"
#include "render/math/render_math.h"

namespace vantor {
namespace {

TEST(GeometryHelpers, OutcodeBitsPerFace) {
  // NaN compares false against both faces of an axis, so no bit is expected for it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Vec4 half{1, 2, 3, 0};
  struct Case { Vec4 p; uint32_t code; } cases[] = {
      {{2, 0, -4, 1}, kOutcodeXHigh | kOutcodeZLow},
      {{-1.5f, 2.5f, 3.5f, 1}, kOutcodeXLow | kOutcodeYHigh | kOutcodeZHigh},
      {{0, -2.5f, 0, 1}, kOutcodeYLow},
      {{1, -2, 3, 1}, 0},  // on the faces
      {{nan, nan, nan, 1}, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(box_outcode(&k.p, &half), k.code) << k.p.x << " " << k.p.y;
  const Vec4 unit{1, 1, 1, 0}, p{2, 0, -3, 1};
  // The literal fixes the bit values behind the names: x above and z below the box give 16 + 2.
  EXPECT_EQ(box_outcode(&p, &unit), 18u);
}

TEST(GeometryHelpers, SegmentAgainstBox) {
  Mat44 at_origin;
  mat44_identity(&at_origin);
  const Vec4 half{1, 1, 1, 0};
  // In the first row x runs from -5 to 5 and meets the face at -1 after 4 of 10 units, so t is
  // 0.4. In the corner row x leaves at 1 / 3.5 before y enters at 2.5 / 3.5, a miss that still
  // writes t.
  struct Case { Vec4 a, b; bool hit; float t; bool written; } cases[] = {
      {{-5, 0, 0, 1}, {5, 0, 0, 1}, true, 0.4f, true},
      {{-5, 3, 0, 1}, {5, 3, 0, 1}, false, 0.0f, false},      // both above in y
      {{-0.5f, 0, 0, 1}, {0.5f, 0.5f, 0, 1}, true, 0.0f, true},  // both inside
      {{0, 3.5f, 0, 1}, {3.5f, 0, 0, 1}, false, 2.5f / 3.5f, true},  // passes the corner
      {{0, 0, 0, 1}, {0, 0, 4, 1}, true, 0.0f, true},          // starts inside
  };
  for (const Case& k : cases) {
    // A start value outside 0 to 1 shows whether the call wrote t at all.
    float t = -7.0f;
    EXPECT_EQ(segment_box_test(&k.a, &k.b, &at_origin, &half, &t), k.hit) << k.a.x << " " << k.a.y;
    EXPECT_FLOAT_EQ(t, k.written ? k.t : -7.0f);
  }

  // The same hit seen through a turned and moved box.
  Mat44 turn, move, box;
  mat44_rotation_z(&turn, 1.5707963f);
  mat44_translation(&move, 10, 20, 0);
  // The quarter turn maps the cube onto itself and the segment starts 5 below its centre (10, 20),
  // so t is again 4 / 10.
  mat44_multiply(&box, &move, &turn);
  const Vec4 a{10, 15, 0, 1}, b{10, 25, 0, 1};
  float t = -7.0f;
  EXPECT_TRUE(segment_box_test(&a, &b, &box, &half, &t));
  EXPECT_NEAR(t, 0.4f, 1e-5f);
}

TEST(GeometryHelpers, OverlapPushMovesOnlyWithinTheRadius) {
  const Vec4 a{0, 0, 0, 0}, c{1, 0, 0, 0}, b{0, 0, 0, 0};
  Vec4 out;
  const Vec4 far{3, 0, 0, 0};
  overlap_push_point(&out, &a, &b, &c, &far, 1.0f, 0.5f);
  EXPECT_EQ(out.x, 1.0f); EXPECT_EQ(out.y, 0.0f);

  const Vec4 near{0.5f, 0, 0, 0};  // d1 = (-0.5, 0, 0, 0), c = -0.75, s = -2
  overlap_push_point(&out, &a, &b, &c, &near, 1.0f, 0.5f);
  EXPECT_FLOAT_EQ(out.x, 1.5f);
  EXPECT_EQ(out.y, 0.0f); EXPECT_EQ(out.z, 0.0f); EXPECT_EQ(out.w, 0.0f);

  const Vec4 touching{1, 0, 0, 0};  // exactly at r: stays finite and unmoved
  overlap_push_point(&out, &a, &b, &c, &touching, 1.0f, 0.5f);
  EXPECT_EQ(out.x, 1.0f);
  // The offset is zero on these axes, so an infinite scale would turn them into NaN.
  EXPECT_TRUE(std::isfinite(out.y) && std::isfinite(out.z) && std::isfinite(out.w));
}

struct Appended {
  Vec4 start, end, axis, colour;
  float side_sign, half_width;
};
// The callback has no context argument, so its records go to a static list that outlives each
// test.
std::vector<Appended>& appended() {
  static std::vector<Appended> list;
  return list;
}
void record_shape(const Vec4* s, const Vec4* e, const Vec4* axis, const Vec4* colour, float side, float width) {
  appended().push_back({*s, *e, *axis, *colour, side, width});
}

class DebugLines : public ::testing::Test {
 protected:
  void SetUp() override { appended().clear(); }
  void TearDown() override {
    debug_lines() = DebugLineList{};
    debug_line_count() = 0;
  }
};

TEST_F(DebugLines, StartEmptyAndAppendTheCountedRecords) {
  EXPECT_EQ(debug_line_count(), 0);
  EXPECT_EQ(debug_lines()[1023].alpha, 1.0f);
  EXPECT_EQ(debug_lines()[1023].x1, 0.0f);
  draw_debug_lines_to(record_shape);
  EXPECT_TRUE(appended().empty());

  // The 99s must not reach the output, where both z values are expected to be 0.
  debug_lines()[0] = DebugLine{1, 2, 99, 3, 4, 99, 0.5f, 0.25f, 0.125f, 0.75f};
  debug_line_count() = 2;
  draw_debug_lines_to(record_shape);
  ASSERT_EQ(appended().size(), 2u);
  const Appended& first = appended()[0];
  EXPECT_EQ(first.start.x, 1.0f); EXPECT_EQ(first.start.y, 2.0f);
  EXPECT_EQ(first.start.z, 0.0f); EXPECT_EQ(first.start.w, 1.0f);
  EXPECT_EQ(first.end.x, 3.0f); EXPECT_EQ(first.end.y, 4.0f);
  EXPECT_EQ(first.end.z, 0.0f); EXPECT_EQ(first.end.w, 1.0f);
  EXPECT_EQ(first.axis.z, 1.0f); EXPECT_EQ(first.axis.w, 0.0f);
  EXPECT_EQ(first.colour.x, 0.5f); EXPECT_EQ(first.colour.w, 0.75f);
  EXPECT_EQ(first.side_sign, render_constants::kDebugLineSideSign);
  EXPECT_EQ(first.half_width, render_constants::kDebugLineHalfWidth);
  EXPECT_EQ(appended()[1].colour.y, 1.0f);  // untouched record: white
  draw_debug_lines();                       // the real batch takes them without fault
}

TEST_F(DebugLines, CountsPastTheListStopAtItsEnd) {
  for (int32_t count : {-1, 0, 1024, 1025, 1 << 30}) {
    appended().clear();
    debug_line_count() = count;
    draw_debug_lines_to(record_shape);
    // The positive counts above are all 1024 or more, so each of them expects a full list.
    EXPECT_EQ(appended().size(), size_t(count <= 0 ? 0 : 1024)) << count;
  }
}

}  // namespace
}  // namespace vantor
