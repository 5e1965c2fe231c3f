// The running title on the gl plug-in under a real X server (Xvfb), over
// the sample data with a level script that spawns nothing: booted with pad
// 0 to the main menu, the front end requests the sample item and play
// starts on its field. Once the participant is past its spawn and the
// play-field mesh has faded in, four frames are read back: one, the next one
// with the mesh's handler record switched off, and the same pair some frames
// later. The mesh's ribbons, sprites and faces light more of the field than
// the frame without them, and around the anchors whose pulse moved on the
// two frames with the mesh differ more than the two frames without it.
// Skipped where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "entities/participants/participant.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "play_scene.h"
#include "render/camera/projection.h"
#include "render/passes/constants.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/named_record.h"
#include "render/passes/pass_driver.h"
#include "render/passes/render_pass_setup.h"
#include "render/passes/render_workers.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

constexpr int kFrames = 1500;
// Frames between the two pairs: the anchors' phase moves on, while what
// also changes near the participant without the mesh (the lit squares and
// lines around it) changes little.
constexpr int kPulseFrames = 6;
// A pulse that moved at least this much between the pairs.
constexpr float kPulseMoved = 0.25f;

// What a read-back frame showed of the mesh, once its phase is joined.
struct Shot {
  Mat44 view_projection;
  std::vector<Vec4> anchors;  // where the anchors stand
  std::vector<float> pulse;   // the square of their pulse's sine
};

struct Seen {
  int first = -1;  // the first frame read back
  Vec4 extent;     // the field's half extents
  Shot shots[2];   // the first pair's and the second's
} g_seen;

void shoot(Shot* shot) {
  render_worker_wait_idle();
  shot->view_projection = game_camera_view_projection;
  for (int32_t i = 0; i < mesh_anchor_count; ++i) {
    shot->anchors.push_back(mesh_anchors[i].node->frame_position);
    const float s = std::sin(worker_constants::kAnchorPulseRate * mesh_anchors[i].phase);
    shot->pulse.push_back(s * s);
  }
}

// The second frame of each pair is drawn with the mesh's record off.
bool second_of_pair(int frame) { return frame == g_seen.first + 1 || frame == g_seen.first + kPulseFrames + 1; }

void before(int frame) {
  if (!test::boot_to_item_play(frame) || g_seen.first < 0) return;
  if (NamedRecord* r = test::play_field_mesh_record()) r->enabled = second_of_pair(frame) ? 0 : 1;
}

bool capture(int frame) {
  if (g_seen.first < 0) {
    if (!test::play_field_mesh_shown()) return false;
    g_seen.first = frame;
    g_seen.extent = play_field_shape->bounds;
    shoot(&g_seen.shots[0]);
    return true;
  }
  if (frame == g_seen.first + kPulseFrames) {
    shoot(&g_seen.shots[1]);
    return true;
  }
  // The last frame read back: the run may end.
  if (frame == g_seen.first + kPulseFrames + 1) state_manager_request_quit();
  return second_of_pair(frame);
}

// Where the shot's camera puts a world point on the screen; false behind
// the camera.
bool project(const Shot& shot, const Vec4& p, const test::TitleCapture& c, int* x, int* y) {
  Vec4 q;
  const Vec4 at{p.x, p.y, p.z, 1.0f};
  vec4_transform_mat4(&q, &at, &shot.view_projection);
  if (!(q.w > 0.0f)) return false;
  *x = int(std::lround((q.x / q.w + 1.0f) * 0.5f * float(c.width)));
  *y = int(std::lround((1.0f - q.y / q.w) * 0.5f * float(c.height)));
  return true;
}

int brightness(const uint8_t* p) { return p[0] + p[1] + p[2]; }

// The brightness around the point (0 off the screen).
int around(const test::TitleCapture& c, int x, int y) {
  int sum = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < int(c.width) && py < int(c.height))
        sum += brightness(c.at(uint32_t(px), uint32_t(py)));
    }
  return sum;
}

TEST(GlTitlePlayFieldMeshTest, TheMeshLightsThePlayAndItsAnchorsPulse) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const std::filesystem::path root = test::quiet_sample_root(dir.path());
  ASSERT_FALSE(root.empty());
  test::boot_reset();
  const test::TitleScriptRun run = test::run_title_frames(root, dir.path(), kFrames, before, capture);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 4u) << "the mesh shown at frame " << g_seen.first;
  const test::TitleCapture& on = run.captures[0];
  const test::TitleCapture& off = run.captures[1];
  const test::TitleCapture& later_on = run.captures[2];
  const test::TitleCapture& later_off = run.captures[3];
  for (const test::TitleCapture* c : {&on, &off, &later_on, &later_off}) {
    ASSERT_TRUE(c->ok);
    ASSERT_EQ(c->rgba.size(), size_t{c->width} * c->height * 4);
  }
  // Over the field's box on the screen the mesh lights pixels that are
  // darker without it.
  int x0 = int(on.width), y0 = int(on.height), x1 = 0, y1 = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec4& e = g_seen.extent;
    const Vec4 p{corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z, 1.0f};
    int x, y;
    ASSERT_TRUE(project(g_seen.shots[0], p, on, &x, &y));
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, int(on.width) - 1), y1 = std::min(y1, int(on.height) - 1);
  ASSERT_LT(x0, x1);
  ASSERT_LT(y0, y1);
  int brighter = 0, darker = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const int d = brightness(on.at(uint32_t(x), uint32_t(y))) - brightness(off.at(uint32_t(x), uint32_t(y)));
      brighter += d > 30 ? 1 : 0;
      darker += d < -30 ? 1 : 0;
    }
  const int area = (x1 - x0 + 1) * (y1 - y0 + 1);
  EXPECT_GT(brighter, area / 10) << brighter << " of " << area << " pixels lit by the mesh";
  EXPECT_GT(brighter, 4 * darker) << darker << " darker";

  // The anchors pulse: where an anchor's pulse moved between the pairs the
  // two frames with the mesh differ, more than the two without it
  // (each anchor looked up where it stood in each pair).
  const Shot& a = g_seen.shots[0];
  const Shot& b = g_seen.shots[1];
  ASSERT_GT(a.anchors.size(), 0u);
  ASSERT_EQ(a.anchors.size(), b.anchors.size());
  int pulsed = 0, changed = 0;
  long with_mesh = 0, without_mesh = 0;
  for (size_t i = 0; i < a.anchors.size(); ++i) {
    int xa, ya, xb, yb;
    if (std::fabs(b.pulse[i] - a.pulse[i]) < kPulseMoved || !project(a, a.anchors[i], on, &xa, &ya) ||
        !project(b, b.anchors[i], later_on, &xb, &yb))
      continue;
    const int d_on = std::abs(around(later_on, xb, yb) - around(on, xa, ya));
    const int d_off = std::abs(around(later_off, xb, yb) - around(off, xa, ya));
    ++pulsed;
    changed += d_on > d_off ? 1 : 0;
    with_mesh += d_on;
    without_mesh += d_off;
  }
  ASSERT_GT(pulsed, 10);
  // The scene's own hub items also come and go near some anchors, so the
  // frames without the mesh are not still: the mesh adds to that.
  EXPECT_GT(with_mesh, without_mesh) << "around " << pulsed << " pulsing anchors";
  EXPECT_GT(changed, pulsed / 2) << changed << " of " << pulsed << " changed more with the mesh";
}

}  // namespace
}  // namespace vantor::host
