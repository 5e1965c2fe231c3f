// The running title on the gl plug-in under a real X server (Xvfb), over the
// sample data root: after what the play start will do (a default-kind field,
// the play phase running, the scene's set-up, an object with its outline),
// the presented frame shows the field mesh where its sphere projects and the
// outline where the game camera projects it, and the clear colour elsewhere.
// Skipped where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gl_title_capture.h"
#include "play_scene.h"
#include "render/camera/projection.h"
#include "render/passes/constants.h"
#include "render/resources/field_mesh.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

Mat44 g_view_projection;
int32_t g_points = 0;

void finish_scene() {
  g_view_projection = game_camera_view_projection;
  g_points = field_mesh.point_count;
  test::play_scene_stop();
}

TEST(GlTitleFieldMeshTest, TheFieldMeshAndTheOutlineShowWhereTheyProject) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  vantor::test::TempDir dir;
  const test::TitleCapture c =
      test::run_title_with_capture(test::sample_game_root(), dir.path(), &test::play_scene_start, &finish_scene);
  EXPECT_EQ(c.result, 0);
  if (!c.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_TRUE(c.ok);
  ASSERT_EQ(c.rgba.size(), size_t{c.width} * c.height * 4);
  ASSERT_GT(g_points, 0) << "the scene's set-up built the field mesh";

  auto project = [&](float wx, float wy, float wz, int* x, int* y) {
    const Vec4 p{wx, wy, wz, 1};
    Vec4 q;
    vec4_transform_mat4(&q, &p, &g_view_projection);
    *x = int(std::lround((q.x / q.w + 1.0f) * 0.5f * float(c.width) - 0.5f));
    *y = int(std::lround((1.0f - q.y / q.w) * 0.5f * float(c.height) - 0.5f));
  };
  const uint8_t* corner = c.at(2, 2);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(corner[i], pass_constants::kClearColourValue * 255.0f, 2) << "the hub's clear colour";
  auto is_clear = [&](int x, int y) {
    const uint8_t* p = c.at(uint32_t(x), uint32_t(y));
    return std::abs(p[0] - corner[0]) <= 2 && std::abs(p[1] - corner[1]) <= 2 && std::abs(p[2] - corner[2]) <= 2;
  };
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < int(c.width) && y < int(c.height); };

  // The outline's sides and its cross, outside the sphere (the camera holds
  // close: the square's sides at x = -120 and 120 lie beyond the frame).
  const float half = test::kOutlineHalf;
  const float on_lines[][2] = {{0, half}, {30, -half}, {-40, half}, {25, -half}, {90, 90}, {-80, -80}};
  for (const auto& w : on_lines) {
    int x, y;
    project(w[0], w[1], 0.0f, &x, &y);
    ASSERT_TRUE(inside(x, y)) << x << "," << y;
    EXPECT_FALSE(is_clear(x, y)) << w[0] << ", " << w[1] << " at " << x << ", " << y;
  }
  // The sphere (radius 60 about the origin): most of its disc is drawn.
  int cx, cy, ex, ey;
  project(0, 0, 0, &cx, &cy);
  project(50, 0, 0, &ex, &ey);
  const int r = std::abs(ey - cy);
  ASSERT_GT(r, 10);
  int drawn = 0, total = 0;
  for (int y = cy - r; y <= cy + r; y += 2)
    for (int x = cx - r; x <= cx + r; x += 2)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && inside(x, y)) {
        ++total;
        drawn += is_clear(x, y) ? 0 : 1;
      }
  EXPECT_GT(drawn, total / 3) << drawn << " of " << total;
  // Between the sphere and the outline, and far outside: the clear colour.
  const float off[][2] = {{90, 0}, {-85, 20}, {0, 90}, {-70, 100}, {0, 150}};
  for (const auto& w : off) {
    int x, y;
    project(w[0], w[1], 0.0f, &x, &y);
    if (!inside(x, y)) continue;
    EXPECT_TRUE(is_clear(x, y)) << w[0] << ", " << w[1] << " at " << x << ", " << y;
  }
}

}  // namespace
}  // namespace vantor::host
