// The running title, headless, plays a short quiet round through the front
// end and back, one body made at its start: while play runs the body's
// appearing gives the scene a line item and an effect object; once the
// play's teardown has reset the scene, no item, effect object or attachment
// is left, and the front end's scene places its props again (on gl, the
// frame then shows them). After the run the exit thunks have taken the
// scene view itself (its props with it).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "entities/kinds/constants.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/spawn/entity_factory.h"
#include "gl_title_capture.h"
#include "render/api/effect_objects.h"
#include "render/api/scene_view.h"
#include "support/temp_dir.h"
#include "title_boot.h"

namespace vantor::host {
namespace {

constexpr int kFrameLimit = 9000;

struct Seen {
  uint32_t front_props = 0;
  bool played = false;
  bool spawned = false;
  size_t items_in_play = 0;
  size_t effects_in_play = 0;
  bool reset_seen = false;
  size_t items_after = 1, effects_after = 1, attachments_after = 1;
  int back_at = -1;
  uint32_t props_back = 0;
} g_seen;

uint32_t props(const SceneView* view) { return view->prop_counts[0] + view->prop_counts[1]; }

void drive(int frame) {
  if (frame >= kFrameLimit) state_manager_request_quit();
  SceneView* view = scene_view_existing();
  const bool requested = test::boot_to_item_play(frame);
  if (!requested) {
    if (view) g_seen.front_props = props(view);
    return;
  }
  if (play_session_current() && play_phase_block().play_phase.load() == kPhaseRunning) {
    if (!g_seen.played) {
      const Vec4 at{0.0f, 0.0f, 0.0f, 1.0f};
      g_seen.spawned = create_entity(kind_constants::kDropperKind, &at, 0.0f) != nullptr;
    }
    g_seen.played = true;
    g_seen.items_in_play = std::max(g_seen.items_in_play, view->active_items.size());
    g_seen.effects_in_play = std::max(g_seen.effects_in_play, effect_objects().size());
    return;
  }
  if (!g_seen.played || play_session_current() != nullptr) return;
  if (!g_seen.reset_seen) {
    g_seen.reset_seen = true;
    g_seen.items_after = view->active_items.size();
    g_seen.effects_after = effect_objects().size();
    g_seen.attachments_after = view->attachments.size();
  }
  // The front end stands again, idle; the title quits once its frame is
  // looked at.
  if (g_seen.back_at < 0 && test::front_end() && test::front_idle()) {
    g_seen.back_at = frame;
    g_seen.props_back = props(view);
  }
  if (g_seen.back_at >= 0 && frame >= g_seen.back_at + 2) state_manager_request_quit();
}

test::TitleScriptRun run(bool headless) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  // A short round that spawns nothing of its own.
  const std::filesystem::path root = test::sample_root_with_play_script(
      dir.path(), "game.apply_settings({timed_rule = true, timed_rule_seconds = 2})\nfunction play_main() end\n");
  if (root.empty()) return {};
  test::boot_reset();
  test::TitleScript script;
  script.headless = headless;
  script.frames = kFrameLimit + 1;
  script.before_frame = &drive;
  // The frame after the front end stands again.
  script.capture = [](int frame) { return g_seen.back_at >= 0 && frame == g_seen.back_at + 1; };
  return test::run_title_with_script(root, dir.path() / "work", script);
}

void expect_reset(const test::TitleScriptRun& r) {
  EXPECT_EQ(r.result, 0);
  ASSERT_TRUE(g_seen.played);
  ASSERT_TRUE(g_seen.spawned);
  EXPECT_GT(g_seen.front_props, 0u);
  EXPECT_GT(g_seen.items_in_play, 0u) << "the body's appearing draws a line item";
  EXPECT_GT(g_seen.effects_in_play, 0u) << "and its kind's scatter";
  ASSERT_TRUE(g_seen.reset_seen);
  EXPECT_EQ(g_seen.items_after, 0u);
  EXPECT_EQ(g_seen.effects_after, 0u);
  EXPECT_EQ(g_seen.attachments_after, 0u);
  ASSERT_GE(g_seen.back_at, 0);
  EXPECT_EQ(g_seen.props_back, g_seen.front_props);
  EXPECT_EQ(scene_view_existing(), nullptr) << "the exit thunks took the scene view";
}

TEST(TitleSceneResetTest, LeavingPlayResetsTheSceneAndTheFrontEndsPropsComeBack) { expect_reset(run(true)); }

// The same on the gl plug-in: the frame read back once the front end stands
// again shows the front-end props' green at the left.
TEST(GlTitleSceneResetTest, TheFrontEndsPropsShowAgainOnceThePlayIsLeft) {
  const std::string skip = test::gl_title_skip_reason();
  if (!skip.empty()) GTEST_SKIP() << skip;
  const test::TitleScriptRun r = run(false);
  if (!r.backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  expect_reset(r);
  ASSERT_EQ(r.captures.size(), 1u);
  const test::TitleCapture& c = r.captures[0];
  ASSERT_TRUE(c.ok);
  int greens = 0;
  for (uint32_t y = 0; y < c.height; ++y)
    for (uint32_t x = 0; x < c.width / 3; ++x) {
      const uint8_t* p = c.at(x, y);
      greens += p[1] > p[0] + 45 && p[1] > 80;
    }
  EXPECT_GT(greens, 500);
}

}  // namespace
}  // namespace vantor::host
