// The radial wipe: its fixed vertices, the sweep point on the border, the
// triangle lists at a few progress values in both directions, the line
// intersection (parallel, not-a-number and saturated cases) and the draw
// record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "../../render/api_fixture.h"
#include "ui/constants.h"
#include "ui/elements/ui_radial_wipe.h"

namespace vantor {
namespace {

namespace uc = ui_constants;

// The vertex index of each emitted vertex, found by position.
std::vector<int> emitted(UiRadialWipe& wipe) {
  WipeVertex out[3 * kWipeTriangles];
  int32_t count = 0;
  if (wipe.clockwise == 0)
    ui_radial_wipe_emit_ccw(&wipe, out, &count);
  else
    ui_radial_wipe_emit_cw(&wipe, out, &count);
  std::vector<int> ids;
  for (int32_t i = 0; i < 3 * count; ++i) {
    int id = -1;
    for (int k = 0; k < kWipeVertices && id < 0; ++k)
      if (out[i].x == wipe.vertices[k].x && out[i].y == wipe.vertices[k].y) id = k;
    ids.push_back(id);
  }
  return ids;
}

TEST(RadialWipe, FixedVerticesAndTheSweepPointLieOnTheRectangle) {
  UiRadialWipe wipe;
  ui_radial_wipe_set_size(&wipe, 100.0f, 100.0f);
  wipe.update(0.0f);
  const float expected[9][2] = {{50, 50}, {50, 0}, {0, 0}, {0, 50}, {0, 100}, {50, 100}, {100, 100}, {100, 50}, {100, 0}};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(wipe.vertices[k].x, expected[k][0]) << k;
    EXPECT_EQ(wipe.vertices[k].y, expected[k][1]) << k;
    EXPECT_EQ(wipe.vertices[k].z, 0.0f);
  }
  ui_radial_wipe_set_size(&wipe, 64.0f, 64.0f);
  wipe.progress = uc::kWipeSteps[1] / 2.0f;
  const Vec4 p = ui_radial_wipe_sweep_point(&wipe);
  EXPECT_EQ(p.y, 0.0f);
  EXPECT_LT(p.x, 32.0f);
  EXPECT_GT(p.x, 0.0f);
  EXPECT_EQ(p.x, std::trunc(p.x));
  wipe.clockwise = 1;
  EXPECT_GT(ui_radial_wipe_sweep_point(&wipe).x, 32.0f);
  // On a threshold the sweep vertex keeps what it had.
  wipe.vertices[9].x = -7.0f;
  wipe.progress = uc::kWipeSteps[1];
  wipe.update(0.0f);
  EXPECT_EQ(wipe.vertices[9].x, -7.0f);
}

TEST(RadialWipe, TriangleListsFollowTheProgressInBothDirections) {
  const float t1 = uc::kWipeSteps[1], t3 = uc::kWipeSteps[3], t7 = uc::kWipeSteps[7];
  struct Case {
    uint8_t clockwise;
    float progress;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {0, 0.0f, {}},
      {0, std::numeric_limits<float>::quiet_NaN(), {}},
      {0, t1 / 2, {0, 1, 9}},
      {1, t1 / 2, {0, 9, 1}},
      {0, t3, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
      {1, t3, {0, 8, 1, 0, 7, 8, 0, 6, 7}},
      {0, uc::kWipeFull, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7, 0, 7, 8, 0, 8, 1}},
      {1, (t7 + uc::kWipeFull) / 2, {0, 8, 1, 0, 7, 8, 0, 6, 7, 0, 5, 6, 0, 4, 5, 0, 3, 4, 0, 2, 3, 0, 9, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.clockwise) << " " << c.progress);
    UiRadialWipe wipe;
    ui_radial_wipe_set_size(&wipe, 64.0f, 48.0f);
    wipe.clockwise = c.clockwise;
    wipe.progress = c.progress;
    wipe.update(0.0f);
    EXPECT_EQ(emitted(wipe), c.ids);
  }
}

TEST(RadialWipe, LineIntersections) {
  const float o[2] = {0, 0}, x1[2] = {1, 0}, a[2] = {2, -1}, b[2] = {2, 1};
  float t = 0, s = 0;
  EXPECT_EQ(line_intersection_params(o, x1, a, b, &t, &s), 1);
  EXPECT_EQ(t, 2.0f);
  EXPECT_EQ(s, 0.5f);
  const float y1[2] = {0, 1}, y2[2] = {1, 1};
  EXPECT_EQ(line_intersection_params(o, x1, y1, y2, &t, &s), 0);
  // A line of no length gives no determinant: no point.
  EXPECT_EQ(line_intersection_params(o, o, a, b, &t, &s), 0);
  // A point that is not a number stops neither the slope test nor the
  // determinant test: the parameters come out as not a number.
  const float lost[2] = {std::nanf(""), 0};
  EXPECT_EQ(line_intersection_params(lost, x1, a, b, &t, &s), 1);
  EXPECT_TRUE(std::isnan(t));
  float out[2] = {-1, -1};
  const float e[2] = {10, 5}, c0[2] = {3, 0}, c1[2] = {3, 10};
  EXPECT_EQ(line_intersection_point(o, e, c0, c1, out), 1);
  EXPECT_EQ(out[0], 3.0f);
  EXPECT_EQ(out[1], 1.0f);
  const float far0[2] = {3.0e10f, -1}, far1[2] = {3.0e10f, 1};
  EXPECT_EQ(line_intersection_point(o, x1, far0, far1, out), 1);
  EXPECT_EQ(out[0], 2147483648.0f);
}

class RadialWipeDraw : public ApiTest {};

TEST_F(RadialWipeDraw, RecordsTheLastWipe) {
  radial_wipe_record_init();
  UiRadialWipe first, second;
  for (UiRadialWipe* w : {&first, &second}) {
    ui_radial_wipe_set_size(w, 32.0f, 32.0f);
    w->update(0.0f);
  }
  ASSERT_NE(first.vertex_buffer, nullptr);
  second.progress = uc::kWipeSteps[3];
  first.draw();
  second.draw();
  EXPECT_EQ(radial_wipe_last_draw.vertex_buffer, second.vertex_buffer);
  EXPECT_EQ(radial_wipe_last_draw.triangle_count, 3);
  radial_wipe_suppressed = 1;
  first.draw();
  EXPECT_EQ(radial_wipe_last_draw.triangle_count, 3);
  radial_wipe_suppressed = 0;
  radial_wipe_draw_recorded();
  EXPECT_EQ(radial_wipe_last_draw.vertex_buffer, nullptr);
  EXPECT_EQ(radial_wipe_last_draw.triangle_count, 3);
}

}  // namespace
}  // namespace vantor
