// The running title, headless on the null plug-in, plays the sample item
// from the front end with pad 0: the sample script's two linked teleporter
// pads (placed at x = 24 and -24, where the play field's surface takes them)
// carry the participant standing on one to the other and do not send it
// back, and the rewards the spawner's droppers drop are claimed, pulled
// in and collected by the participant with their count text; the
// participant is drawn with its kind's colour. The test stands the
// participant where it wants it (as a player would steer it there) and
// keeps it protected; the round is given the time the droppers need, and
// the level script's piece taker and script zone go before the rewards are
// taken.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/text/action_queue.h"
#include "entities/entity/radius_objects.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"
#include "entities/script_objects/teleporter.h"
#include "frontend/flow/action_table.h"
#include "frontend/flow/play_session_state.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/front_end_state.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/front_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "game/play/play_phase.h"
#include "game/play/play_state.h"
#include "game/world/removal_queue.h"
#include "gl_title_capture.h"
#include "play_lookups.h"
#include "kiln/input/input_system.h"
#include "support/floating_texts_view.h"
#include "script/script_game_vars.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 12000;
// Inside the reward's pull, outside its touch.
constexpr float kRewardOffset = 3.0f;
constexpr float kPadClearance = 8.0f;
constexpr int32_t kPieceTakerType = 38;

using test::grid_ready;
using test::on_stage;

bool idle() { return test::front_idle(); }
bool playing() {
  return dynamic_cast<PlaySessionState*>(state_manager ? state_manager->current : nullptr) != nullptr &&
         play_phase_block().play_phase.load() == kPhaseRunning;
}

struct Step {
  std::function<bool()> ready;
  uint16_t buttons;
};
const Step kToPlay[] = {
    {[] { return on_stage<MainMenuScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_A},
    {grid_ready, ki::X_INPUT_GAMEPAD_A},
    {[] { return on_stage<ItemPlayScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_A},
};

std::vector<Teleporter*> pads() {
  std::vector<Teleporter*> out;
  for (ObjectListNode* n = teleporter_list().next; n->owner; n = n->next)
    out.push_back(static_cast<Teleporter*>(static_cast<Entity*>(n->owner)));
  return out;
}

struct Seen {
  bool played = false;
  bool colour_from_kind = false;
  // The carry: the pads where the field holds them, and the participant.
  bool placed_on_pad = false;
  Vec4 pad_a, pad_b;
  Vec4 arrived;
  bool arrival_marked = false;
  Vec4 still_there;
  // The rewards.
  bool reward_seen = false;
  bool claimed = false;
  bool collected = false;
  int32_t collected_before = 0, collected_after = 0;
  size_t texts = 0;
} g_seen;

struct PlayRun {
  size_t next = 0;
  int release_at = -1;
  bool booted = false;
  int stage = 0;
  int stage_frame = 0;
  RewardObject* reward = nullptr;
} g_run;

float distance(const Vec4& a, const Vec4& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Participant* participant() { return test::first_participant(); }

void clear_the_takers_and_zones() {
  for (ObjectListNode* n = entity_list().next; n->owner; n = n->next)
    if (n->owner->type_number == kPieceTakerType) entity_queue_removal(n->owner);
  for (ObjectListNode* n = script_zone_list().next; n->owner; n = n->next) entity_queue_removal(n->owner);
}

// A little way in from the reward along its own face, towards the field's
// middle: a step along a world axis can settle the participant on another
// side of a solid field, where the reward, pulled through the solid, never
// reaches it.
Vec4 beside(const RewardObject* r) {
  const Vec4 n = r->surface_normal;
  const float in = -(r->position.x * n.x + r->position.y * n.y + r->position.z * n.z);
  Vec4 t{-r->position.x - in * n.x, -r->position.y - in * n.y, -r->position.z - in * n.z, 0.0f};
  const float length = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
  t = length > 1.0e-3f ? Vec4{t.x / length, t.y / length, t.z / length, 0.0f} : Vec4{};
  return Vec4{r->position.x + kRewardOffset * t.x, r->position.y + kRewardOffset * t.y,
              r->position.z + kRewardOffset * t.z, r->position.w};
}

void play_frame(int frame) {
  Participant* p = participant();
  if (!p) return;
  p->protection_time = 5.0f;
  switch (g_run.stage) {
    case 0: {
      g_seen.played = true;
      script_game_vars.time_allowance = 20.0f;
      g_run.stage = 1;
      return;
    }
    case 1: {  // both pads placed and armed
      const std::vector<Teleporter*> two = pads();
      if (two.size() != 2 || !two[0]->active || !two[1]->active) return;
      g_seen.colour_from_kind = p->colour[3] == 1.0f && (p->colour[0] != 1.0f || p->colour[1] != 1.0f);
      g_seen.pad_a = two[0]->position;
      g_seen.pad_b = two[1]->position;
      p->position = two[0]->position;
      p->velocity = Vec4{};
      g_seen.placed_on_pad = true;
      g_run.stage = 2;
      g_run.stage_frame = frame;
      return;
    }
    case 2: {
      const std::vector<Teleporter*> two = pads();
      if (frame == g_run.stage_frame + 2) {
        g_seen.arrived = p->position;
        g_seen.arrival_marked = two.size() == 2 && two[1]->arrival == p;
      }
      if (frame == g_run.stage_frame + 60) {
        g_seen.still_there = p->position;
        g_run.stage = 3;
      }
      return;
    }
    case 3: {  // a dropped reward
      // The level script's piece taker would take the rewards first, and a
      // participant inside its script zone collects nothing.
      clear_the_takers_and_zones();
      // A reward and its set-down point clear of every pad: a participant
      // set down on a pad would be carried off to another.
      const std::vector<Teleporter*> all_pads = pads();
      const auto clear_of_pads = [&all_pads](const Vec4& at) {
        for (const Teleporter* pad : all_pads)
          if (distance(pad->position, at) <= kPadClearance) return false;
        return true;
      };
      RewardObject* r = nullptr;
      Vec4 set_down;
      for (ObjectListNode* node = reward_list().next; node->owner; node = node->next) {
        if (node->owner->flags & kObjectQueued) continue;
        auto* candidate = static_cast<RewardObject*>(node->owner);
        const Vec4 at = beside(candidate);
        if (clear_of_pads(candidate->position) && clear_of_pads(at)) {
          r = candidate;
          set_down = at;
        }
      }
      if (!r) return;
      g_seen.reward_seen = true;
      g_run.reward = r;
      g_seen.collected_before = play_record_get(play_state(), -1)->collected_count();
      floating_texts_reset();
      p->position = set_down;
      p->velocity = Vec4{};
      g_run.stage = 4;
      g_run.stage_frame = frame;
      return;
    }
    case 4: {
      clear_the_takers_and_zones();
      bool listed = false;
      for (ObjectListNode* n = reward_list().next; n->owner; n = n->next) {
        if (n->owner != g_run.reward) continue;
        listed = true;
        if (n->owner->owner_link == p) g_seen.claimed = true;
      }
      if (!listed || (g_run.reward->flags & kObjectQueued)) {
        g_seen.collected = true;
        g_seen.collected_after = play_record_get(play_state(), -1)->collected_count();
        g_seen.texts = live_labels().size() + live_messages().size();
        g_run.stage = 5;
        state_manager_request_quit();
        return;
      }
      if (frame > g_run.stage_frame + 240) {
        g_run.stage = 5;
        state_manager_request_quit();
      }
      return;
    }
    default:
      return;
  }
}

void drive(int frame) {
  if (frame >= kFrameLimit) state_manager_request_quit();
  if (!g_run.booted) {
    if (test::boot_to_front_end(frame)) return;
    g_run.booted = true;
  }
  if (g_run.release_at >= 0) {
    if (frame >= g_run.release_at) {
      test::pad0(0);
      g_run.release_at = -1;
    }
    return;
  }
  if (g_run.next < std::size(kToPlay)) {
    const Step& step = kToPlay[g_run.next];
    if (!step.ready()) return;
    ++g_run.next;
    test::pad0(step.buttons);
    g_run.release_at = frame + 2;
    return;
  }
  if (playing()) play_frame(frame);
}

TEST(TitlePickupsTest, PadsCarryTheParticipantAndItCollectsTheDroppersRewards) {
  g_seen = Seen{};
  g_run = PlayRun{};
  test::boot_reset();
  vantor::test::TempDir dir;
  test::TitleScript script;
  script.headless = true;
  script.frames = kFrameLimit + 1;
  script.before_frame = &drive;
  script.capture = [](int) { return false; };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  EXPECT_EQ(run.result, 0);
  ASSERT_TRUE(g_seen.played);
  EXPECT_TRUE(g_seen.colour_from_kind);
  ASSERT_TRUE(g_seen.placed_on_pad);
  // The script's pads at x = 24 and -24 stand on the field's two sides.
  EXPECT_GT(g_seen.pad_a.x, 1.0f);
  EXPECT_LT(g_seen.pad_b.x, -1.0f);
  EXPECT_LT(distance(g_seen.arrived, g_seen.pad_b), 1.0f);
  EXPECT_TRUE(g_seen.arrival_marked);
  EXPECT_LT(distance(g_seen.still_there, g_seen.pad_b), 1.0f);  // not sent back
  ASSERT_TRUE(g_seen.reward_seen);
  EXPECT_TRUE(g_seen.claimed);
  ASSERT_TRUE(g_seen.collected);
  EXPECT_GT(g_seen.collected_after, g_seen.collected_before);
  EXPECT_GE(g_seen.texts, 1u);
}

}  // namespace
}  // namespace vantor::host
