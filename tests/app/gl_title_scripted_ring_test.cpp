// The scripted entity's strength ring in the running title on the gl plug-in
// under a real X server (Xvfb): a level script of its own creates the
// sample's three-stage entity a second into play and nothing else; the
// title boots to the main menu and plays the sample item. A frame of the
// field before the entity comes and one once it has spawned in with its
// full strength are read back: the ring's band lights where it projects
// about the entity in the second and not in the first. Skipped where
// there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "entities/participants/participant_services.h"
#include "entities/scripted/constants.h"
#include "entities/scripted/scripted_entity.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

namespace sc = scripted_constants;

constexpr int kFrames = 4000;
// Frames the entity stands settled before the read-back (the camera eases).
constexpr int kSettleFrames = 20;

struct Seen {
  int running_since = -1;
  int empty_at = -1;
  int settled_since = -1;
  int captured_at = -1;
  Vec4 centre;
  // Sixteen points of the ring's band on the screen.
  std::vector<Vec4> outline;
} g_seen;

ScriptedEntity* listed_entity() {
  ObjectListNode* first = scripted_entity_list().next;
  return first->owner ? static_cast<ScriptedEntity*>(static_cast<Entity*>(first->owner)) : nullptr;
}

bool project(const Mat44& m, float x, float y, Vec4* out) {
  const Vec4 at{m.m[3][0] + x * m.m[0][0] + y * m.m[1][0], m.m[3][1] + x * m.m[0][1] + y * m.m[1][1],
                m.m[3][2] + x * m.m[0][2] + y * m.m[1][2], 1.0f};
  return participant_screen_projector && participant_screen_projector(out, &at);
}

bool look(int frame) {
  if (g_seen.captured_at >= 0 || !play_phase_is_running(0)) return false;
  // A frame of the field before the entity is made.
  if (g_seen.empty_at < 0 && !listed_entity()) {
    if (g_seen.running_since < 0) g_seen.running_since = frame;
    if (frame < g_seen.running_since + kSettleFrames) return false;
    g_seen.empty_at = frame;
    return true;
  }
  if (g_seen.empty_at < 0) return false;
  ScriptedEntity* e = listed_entity();
  const bool settled = e && !(e->flags & kSpawning) && e->spawn_timer <= 0.0f && !e->draw_disabled &&
                       e->stage_strength_full > 0 && e->stage_strength == e->stage_strength_full;
  if (!settled) {
    g_seen.settled_since = -1;
    return false;
  }
  if (g_seen.settled_since < 0) g_seen.settled_since = frame;
  if (frame < g_seen.settled_since + kSettleFrames) return false;
  g_seen.outline.clear();
  const float r = 0.5f * (sc::kRingOuter + sc::kRingInner) * e->scale_x;
  for (int k = 0; k < 16; ++k) {
    const float a = 6.2831853f * float(k) / 16.0f;
    Vec4 on{};
    if (project(e->local_matrix, r * std::cos(a), r * std::sin(a), &on)) g_seen.outline.push_back(on);
  }
  if (g_seen.outline.size() != 16u || !project(e->local_matrix, 0.0f, 0.0f, &g_seen.centre)) return false;
  g_seen.captured_at = frame;
  state_manager_request_quit();
  return true;
}

TEST(GlTitleScriptedRingTest, APlayFrameShowsTheStrengthRingAroundTheScriptedEntity) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const std::filesystem::path root =
      test::quiet_sample_root(dir.path(), "  wait(1)\n  game.scripted_create(40, 0, 0, scripted_entity)");
  ASSERT_FALSE(root.empty());
  test::boot_reset();
  const test::TitleScriptRun run = test::run_title_frames(
      root, dir.path(), kFrames, [](int frame) { (void)test::boot_to_item_play(frame); }, &look);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 2u) << "empty at frame " << g_seen.empty_at << ", settled since frame "
                                     << g_seen.settled_since;
  const test::TitleCapture& before = run.captures[0];
  const test::TitleCapture& c = run.captures[1];
  ASSERT_TRUE(before.ok && c.ok);
  // The band is the ring's colour (green and blue high) where it lies.
  auto ring_coloured = [](const uint8_t* px) { return px[1] > 150 && px[2] > 150; };
  // A lit pixel within a few pixels of a point (the band is thin).
  auto lit_near = [](const test::TitleCapture& f, const Vec4& p, int reach, auto lit) {
    for (int y = int(p.y) - reach; y <= int(p.y) + reach; ++y)
      for (int x = int(p.x) - reach; x <= int(p.x) + reach; ++x)
        if (x >= 0 && y >= 0 && uint32_t(x) < f.width && uint32_t(y) < f.height && lit(f.at(uint32_t(x), uint32_t(y))))
          return true;
    return false;
  };
  // Of sixteen points of the band, most are lit in the ring's colour now
  // and were not before the entity came; the play field's plane is seen at
  // a slant, so the ring shows as an ellipse.
  int lit = 0, newly_lit = 0;
  for (const Vec4& p : g_seen.outline) {
    const bool now = lit_near(c, p, 3, ring_coloured);
    lit += now;
    newly_lit += now && !lit_near(before, p, 0, ring_coloured);
  }
  EXPECT_GE(lit, 10) << "about " << g_seen.centre.x << ", " << g_seen.centre.y;
  EXPECT_GE(newly_lit, 8);
}

}  // namespace
}  // namespace vantor::host
