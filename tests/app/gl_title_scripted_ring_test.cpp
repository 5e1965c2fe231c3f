// The scripted entity's strength ring in the running title on the gl plug-in
// under a real X server (Xvfb): a level script of its own creates the
// sample's three-stage entity and nothing else, and a presented play frame
// once the entity has spawned in with its full strength shows the ring's
// band at its radius all about the entity and hardly anything a little
// beyond it. Skipped where there is no display.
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

namespace vantor::host {
namespace {

namespace sc = scripted_constants;

constexpr int kFrames = 3000;
// Frames the entity stands settled before the read-back (the camera eases).
constexpr int kSettleFrames = 20;

struct Seen {
  int settled_since = -1;
  int captured_at = -1;
  Vec4 centre;
  // Sixteen points of the ring's band on the screen, and as many half as
  // far again from the centre.
  std::vector<Vec4> outline, beyond;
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
  ScriptedEntity* e = listed_entity();
  const bool settled = e && !(e->flags & kSpawning) && e->spawn_timer <= 0.0f && !e->body_hidden &&
                       e->stage_strength_full > 0 && e->stage_strength == e->stage_strength_full;
  if (!settled) {
    g_seen.settled_since = -1;
    return false;
  }
  if (g_seen.settled_since < 0) g_seen.settled_since = frame;
  if (frame < g_seen.settled_since + kSettleFrames) return false;
  g_seen.outline.clear();
  g_seen.beyond.clear();
  const float r = 0.5f * (sc::kRingOuter + sc::kRingInner) * e->scale_x;
  for (int k = 0; k < 16; ++k) {
    const float a = 6.2831853f * float(k) / 16.0f;
    Vec4 on{}, off{};
    if (project(e->local_matrix, r * std::cos(a), r * std::sin(a), &on) &&
        project(e->local_matrix, 1.5f * r * std::cos(a), 1.5f * r * std::sin(a), &off)) {
      g_seen.outline.push_back(on);
      g_seen.beyond.push_back(off);
    }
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
      test::quiet_sample_root(dir.path(), "  game.scripted_create(0, 20, 0, scripted_entity)");
  ASSERT_FALSE(root.empty());
  test::TitleScript script;
  script.frames = kFrames;
  script.show = [] {};
  script.capture = &look;
  const test::TitleScriptRun run = test::run_title_with_script(root, dir.path(), script);
  EXPECT_EQ(run.result, 0);
  if (!run.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  ASSERT_EQ(run.captures.size(), 1u) << "settled since frame " << g_seen.settled_since;
  const test::TitleCapture& c = run.captures[0];
  ASSERT_TRUE(c.ok);
  // The band is the ring's colour (green and blue high) where it lies; the
  // field about it is dark.
  auto ring_coloured = [](const uint8_t* px) { return px[1] > 150 && px[2] > 150; };
  const float cx = g_seen.centre.x, cy = g_seen.centre.y;
  float r = 0.0f;
  for (const Vec4& p : g_seen.outline) r += std::hypot(p.x - cx, p.y - cy) / 16.0f;
  ASSERT_GT(r, 10.0f);
  // A lit pixel within a few pixels of a point (the band is thin).
  auto lit_near = [&](const Vec4& p, int reach) {
    for (int y = int(p.y) - reach; y <= int(p.y) + reach; ++y)
      for (int x = int(p.x) - reach; x <= int(p.x) + reach; ++x)
        if (x >= 0 && y >= 0 && uint32_t(x) < c.width && uint32_t(y) < c.height &&
            ring_coloured(c.at(uint32_t(x), uint32_t(y))))
          return true;
    return false;
  };
  int on_ring = 0, beyond = 0;
  for (size_t k = 0; k < 16; ++k) {
    on_ring += lit_near(g_seen.outline[k], 3);
    beyond += lit_near(g_seen.beyond[k], 2);
  }
  EXPECT_GE(on_ring, 10) << "radius " << r << " about " << cx << ", " << cy;
  EXPECT_LE(beyond, 3);
}

}  // namespace
}  // namespace vantor::host
