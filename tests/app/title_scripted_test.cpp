// The running title, headless on the null plug-in, plays the sample item,
// whose script creates a scripted entity of three stages. The participant
// fires with pad 0's right stick, and each frame the entity stands where
// one of the participant's shots flies, so the shots hit it: every stage
// ends after its hits, the next one starts, and after the third the entity
// is gone from the list. The HUD reads its strength fraction and stages
// left while it lives.
#include <gtest/gtest.h>

#include <algorithm>

#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/scripted/scripted_entity.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "gl_title_capture.h"
#include "script/script_game_vars.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor::host {
namespace {


constexpr int kFrameLimit = 12000;

struct Seen {
  bool made = false, gone = false;
  int32_t stages_left_at_start = 0;
  int32_t highest_stage = 0;
  int32_t stage_ends = 0;
  int32_t last_stages_left = 0;
  int hits_seen = 0;
  float lowest_fraction = 2.0f;
  int32_t hud_stages_left = -1;
} g_seen;

void play_frame() {
  ObjectListNode* n = target_list().next;
  if (!n->owner) return;
  auto* p = static_cast<Participant*>(n->owner);
  p->protection_time = 5.0f;
  script_game_vars.time_allowance = 60.0f;
  if (p->flags & kSpawning) return;
  test::title_aim(32000);
  ObjectListNode* first = scripted_entity_list().next;
  if (!first->owner) {
    if (g_seen.made) {
      g_seen.gone = true;
      test::title_aim(0);
      state_manager_request_quit();
    }
    return;
  }
  auto* e = static_cast<ScriptedEntity*>(static_cast<Entity*>(first->owner));
  if (!g_seen.made) {
    g_seen.made = true;
    g_seen.stages_left_at_start = e->stages_left;
    g_seen.last_stages_left = e->stages_left;
  }
  if (e->stages_left < g_seen.last_stages_left) ++g_seen.stage_ends;
  g_seen.last_stages_left = e->stages_left;
  g_seen.highest_stage = std::max(g_seen.highest_stage, e->current_stage);
  if (e->counter_b == 2) ++g_seen.hits_seen;
  if (e->stage_strength_full > 0) g_seen.lowest_fraction = std::min(g_seen.lowest_fraction, scripted_strength_fraction(e));
  float fraction = 0.0f;
  int32_t left = -1;
  if (ui_game_services().scripted_entity_values(&fraction, &left))
    g_seen.hud_stages_left = std::max(g_seen.hud_stages_left, left);
  if (e->spawn_timer > 0.0f || e->finishing) return;
  // The entity steps in front of a shot of the participant's.
  for (ObjectListNode* s = large_object_list().next; s->owner; s = s->next) {
    if (s->owner->owner_link != p || (s->owner->flags & kObjectQueued)) continue;
    e->position = s->owner->position;
    break;
  }
}

void drive(int frame) {
  if (test::item_play_running(frame, kFrameLimit)) play_frame();
}

TEST(TitleScriptedTest, TheParticipantsShotsEndEveryStageAndTheEntityDiesAfterTheThird) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(g_seen.made);
  EXPECT_EQ(g_seen.stages_left_at_start, 3);
  EXPECT_EQ(g_seen.highest_stage, 2);
  EXPECT_EQ(g_seen.stage_ends, 3);
  EXPECT_GT(g_seen.hits_seen, 0);
  EXPECT_LT(g_seen.lowest_fraction, 1.0f);
  EXPECT_EQ(g_seen.hud_stages_left, 3);
  EXPECT_TRUE(g_seen.gone);
}

}  // namespace
}  // namespace vantor::host
