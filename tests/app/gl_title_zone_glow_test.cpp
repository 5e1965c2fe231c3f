// The capture zone's glow in the running title on the gl plug-in under a
// real X server (Xvfb): the front end requests the sample's contested level
// from its second table, whose script places a capture zone; once the zone
// stands and its glow is lit, a presented play frame shows the glow's strip
// rising out of the zone: along it the frame is clearly brighter than the
// next one, drawn with the glow held back. Skipped where there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "entities/capture/capture_zone.h"
#include "entities/participants/participant.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "render/camera/projection.h"
#include "render/random/point_list_effect.h"
#include "script/script_game_vars.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

constexpr int kFrameLimit = 4000;
// Frames the glow has been lit before the one read back.
constexpr int kLitFrames = 30;

struct Seen {
  int lit_at = -1, captured_at = -1;
  Mat44 view_projection;
  std::vector<Vec4> points;  // the glow's strip, top to bottom
  const void* held_source = nullptr;
} g_seen;

CaptureZone* zone() {
  ObjectListNode* z = capture_zone_list().next;
  return z->owner ? static_cast<CaptureZone*>(static_cast<Entity*>(z->owner)) : nullptr;
}

void before(int frame) {
  if (frame >= kFrameLimit) state_manager_request_quit();
  // The second table's contested level.
  if (!test::boot_to_table1_play(frame, 2) || play_phase_block().play_phase.load() != kPhaseRunning) return;
  // The round stays open while the test looks.
  script_game_vars.time_allowance = 60.0f;
  if (ObjectListNode* n = target_list().next; n->owner) static_cast<Participant*>(n->owner)->protection_time = 5.0f;
  CaptureZone* z = zone();
  if (g_seen.lit_at < 0 && z && !(z->flags & kSpawning) && z->glow_effect && z->glow_effect->enabled)
    g_seen.lit_at = frame;
  if (g_seen.captured_at < 0 || !z || !z->glow_effect) return;
  // The frame after the one read back draws without the glow; then it
  // comes back and the title quits.
  if (frame == g_seen.captured_at + 1) {
    g_seen.held_source = z->glow_effect->source;
    z->glow_effect->source = nullptr;
  } else if (frame == g_seen.captured_at + 2) {
    z->glow_effect->source = g_seen.held_source;
    state_manager_request_quit();
  }
}

bool capture(int frame) {
  if (g_seen.captured_at >= 0) return frame == g_seen.captured_at + 1;
  if (g_seen.lit_at < 0 || frame < g_seen.lit_at + kLitFrames) return false;
  CaptureZone* z = zone();
  if (!z || !z->glow_effect) return false;
  g_seen.captured_at = frame;
  g_seen.view_projection = game_camera_view_projection;
  for (const EffectPoint& p : z->glow_effect->points) g_seen.points.push_back(p.point);
  return true;
}

int brightness(const uint8_t* px) { return px[0] + px[1] + px[2]; }

TEST(GlTitleZoneGlowTest, APlayFrameShowsTheGlowRisingOutOfTheZone) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  g_seen = Seen{};
  vantor::test::TempDir dir;
  test::boot_reset();
  test::TitleScript script;
  script.frames = kFrameLimit + 1;
  script.before_frame = &before;
  script.capture = &capture;
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  script_game_vars = ScriptGameVars{};
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_GE(g_seen.captured_at, 0) << "the glow was lit at frame " << g_seen.lit_at;
  ASSERT_EQ(run.captures.size(), 2u);
  const test::TitleCapture& lit = run.captures[0];
  const test::TitleCapture& held = run.captures[1];
  ASSERT_TRUE(lit.ok && held.ok);
  ASSERT_EQ(g_seen.points.size(), 8u);
  // The strip's middle points, where the glow is well lit (it fades out
  // towards its top).
  int brighter = 0;
  for (size_t k = 3; k < 7; ++k) {
    const Vec4& p = g_seen.points[k];
    Vec4 q;
    vec4_transform_mat4(&q, &p, &g_seen.view_projection);
    ASSERT_GT(q.w, 0.0f);
    const int x = int(std::lround((q.x / q.w + 1.0f) * 0.5f * float(lit.width)));
    const int y = int(std::lround((1.0f - q.y / q.w) * 0.5f * float(lit.height)));
    ASSERT_TRUE(x >= 0 && y >= 0 && uint32_t(x) < lit.width && uint32_t(y) < lit.height) << x << ", " << y;
    const int a = brightness(lit.at(uint32_t(x), uint32_t(y))), b = brightness(held.at(uint32_t(x), uint32_t(y)));
    if (a > b + 60) ++brighter;
  }
  EXPECT_GE(brighter, 3) << "at frame " << g_seen.captured_at;
}

}  // namespace
}  // namespace vantor::host
