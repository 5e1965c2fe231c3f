// The outlines of the spiked seeker and the shielded ring in the running
// title on the gl plug-in under a real X server (Xvfb): in the title's play
// scene each stands still beyond the scene's sphere with its spawning over,
// and the presented frame shows its colour about it within its outline's
// reach, and not on a wider band about it. Skipped where there is no
// display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "entities/kinds/seekers/constants.h"
#include "entities/kinds/seekers/shielded_ring.h"
#include "entities/kinds/seekers/spiked_seeker.h"
#include "gl_title_capture.h"
#include "play_scene.h"
#include "render/camera/projection.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

namespace sc = seeker_constants;

constexpr int kSamples = 48;  // points around each circle
constexpr float kRowY = 95.0f;  // beyond the scene's sphere (radius 60)

struct Shown {
  float x;
  float outline_radius;  // world units
  std::function<bool(const uint8_t*)> coloured;
};
const Shown kShown[] = {
    {-70.0f, 0.5f * (sc::kSpikedRimRadius + sc::kSpikedCornerRadius),
     [](const uint8_t* p) { return p[0] > 120 && p[1] > 120 && p[0] > p[2] + 40; }},
    {70.0f, sc::kRingOutlineRadius * sc::kRingScale, [](const uint8_t* p) { return p[2] > 120 && p[1] > 90 && p[2] > p[0] + 40; }},
};

struct Seen {
  bool made = false;
  Mat44 view_projection;
} g_seen;

void stand(Entity* e) {
  e->velocity = Vec4{};
  e->flags &= ~kSpawning;
  e->spawn_fraction = 1.0f;
}

void start() {
  test::play_scene_start();
  const Vec4 a{kShown[0].x, kRowY, 0, 1}, b{kShown[1].x, kRowY, 0, 1};
  auto* spiked = new EntityKind21(&a);
  auto* ring = new EntityKind25(&b);
  for (Entity* e : {static_cast<Entity*>(spiked), static_cast<Entity*>(ring)}) stand(e);
  g_seen.made = true;
}

void finish() {
  g_seen.view_projection = game_camera_view_projection;
  test::play_scene_stop();
}

TEST(GlTitleSeekersTest, APlayFrameShowsTheOutlinesOfTheSeekers) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const test::TitleCapture c = test::run_title_with_capture(test::sample_game_root(), dir.path(), &start, &finish);
  EXPECT_EQ(c.result, 0);
  if (!c.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_TRUE(g_seen.made);
  ASSERT_TRUE(c.ok);
  auto project = [&](float wx, float wy, float* x, float* y) {
    const Vec4 p{wx, wy, 0.0f, 1.0f};
    Vec4 q;
    vec4_transform_mat4(&q, &p, &g_seen.view_projection);
    *x = (q.x / q.w + 1.0f) * 0.5f * float(c.width);
    *y = (1.0f - q.y / q.w) * 0.5f * float(c.height);
  };
  for (const Shown& s : kShown) {
    // Rays from the kind's centre: on how many the kind's colour shows
    // between the two distances.
    auto lit_around = [&](float from, float to) {
      int lit = 0;
      for (int i = 0; i < kSamples; ++i) {
        const float a = 6.2831853f * float(i) / float(kSamples);
        bool found = false;
        for (int k = 0; k <= 16 && !found; ++k) {
          const float r = from + (to - from) * float(k) / 16.0f;
          float x, y;
          project(s.x + r * std::cos(a), kRowY + r * std::sin(a), &x, &y);
          const long px = std::lround(x), py = std::lround(y);
          if (px >= 0 && py >= 0 && uint32_t(px) < c.width && uint32_t(py) < c.height)
            found = s.coloured(c.at(uint32_t(px), uint32_t(py)));
        }
        lit += found ? 1 : 0;
      }
      return lit;
    };
    const int on = lit_around(0.2f * s.outline_radius, 1.2f * s.outline_radius);
    const int wide = lit_around(2.5f * s.outline_radius, 3.0f * s.outline_radius);
    EXPECT_GE(on, kSamples / 3) << "at x " << s.x;
    EXPECT_LT(wide, on / 2) << "at x " << s.x;
  }
}

}  // namespace
}  // namespace vantor::host
