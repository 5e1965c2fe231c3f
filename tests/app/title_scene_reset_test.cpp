// The running title, headless, plays a short quiet round through the front
// end and back, one body made at its start: while play runs the body's
// appearing gives the scene a line item and an effect object; once the
// play's teardown has reset the scene, no item, effect object or attachment
// is left, and the front end's scene places its props again. After the run
// the exit thunks have taken the scene view itself (its props with it).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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
  bool back = false;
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
  // The front end stands again, idle.
  if (test::front_end() && test::front_idle()) {
    g_seen.back = true;
    g_seen.props_back = props(view);
    state_manager_request_quit();
  }
}

TEST(TitleSceneResetTest, LeavingPlayResetsTheSceneAndTheFrontEndsPropsComeBack) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  // A short round that spawns nothing of its own.
  const std::filesystem::path root = test::sample_root_with_play_script(
      dir.path(), "game.apply_settings({timed_rule = true, timed_rule_seconds = 2})\nfunction play_main() end\n");
  ASSERT_FALSE(root.empty());
  const test::TitleScriptRun r = test::run_walk_on(root, dir.path() / "work", kFrameLimit + 1, &drive);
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
  ASSERT_TRUE(g_seen.back);
  EXPECT_EQ(g_seen.props_back, g_seen.front_props);
  EXPECT_EQ(scene_view_existing(), nullptr) << "the exit thunks took the scene view";
}

}  // namespace
}  // namespace vantor::host
