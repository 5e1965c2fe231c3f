// The running title, headless, with two or four pads, driven only by the
// pads from the main menu: the settings menu's local play opens the join
// screen, the further pads join, pad 0 starts; the grid's item and its play
// button start the joined users' play (game flow 6) with one participant per
// joined pad, each moved by its own pad's stick, and the participants HUD a
// card for each. When the play ends the results rank one row per joined
// user; back on the grid and then the main menu, a play of one is flow 1
// again and climbs its records. The solo grid's other way into play, its
// records button and the records page's play row, plays the same level of
// the solo table as a play of one.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "entities/participants/participant.h"
#include "frontend/after_play/after_play_screens.h"
#include "frontend/after_play/ranked_entry_list.h"
#include "frontend/after_play/score_climb_screen.h"
#include "frontend/constants.h"
#include "frontend/join/local_join_screen.h"
#include "frontend/records/level_records_screen.h"
#include "frontend/screens/item_screens.h"
#include "frontend/settings/settings_menu_screen.h"
#include "front_flow.h"
#include "game/flow/state_requests.h"
#include "game/play/play_state.h"
#include "kiln/input/input_system.h"
#include "online/platform/user_records.h"
#include "support/temp_dir.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_participants.h"
#include "ui/hud/hud_roster.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host {
namespace {

namespace fc = frontend_constants;
namespace ki = kiln::input;

constexpr int kFrameLimit = 12000;
constexpr int kSteerFrames = 60;

using test::idle;
using test::main_menu_ready;
using test::on_stage;
using test::phase;
using test::playing;

struct PlaySeen {
  int32_t flow = -1, entries = -1, participants = -1, cards = -1;
};

struct Seen {
  PlaySeen joined, solo;
  Vec4 start[4] = {};
  float moved[4][4] = {};  // [turn][pad]
  int32_t ranked_rows = -1, ranked_entries = -1;
  uint32_t ranked_slots = 0;  // the mask bits of the ranked rows
  bool back_on_grid = false, solo_ended = false;
} g_seen;

int g_pads = 2, g_stage = 0, g_joining = 1, g_joined_at = -1, g_steered = 0;
test::PadWalk g_pad;

Participant* participant_of(int32_t slot) {
  for (ObjectListNode* n = target_list().next; n->owner; n = n->next) {
    auto* p = static_cast<Participant*>(n->owner);
    if (p->user_slot == slot) return p;
  }
  return nullptr;
}

void stick(uint32_t pad, int16_t x) {
  ki::X_INPUT_GAMEPAD state;
  state.thumb_lx = x;
  if (ki::InputSystem* input = test::title_input_system()) input->InjectState(pad, state);
}

PlaySeen play_seen() {
  PlaySeen s;
  s.flow = int32_t(flow_state_id_get());
  s.entries = play_state().entries_in_play;
  s.participants = 0;
  for (ObjectListNode* n = target_list().next; n->owner; n = n->next) ++s.participants;
  auto* hud = hud_layer_current ? dynamic_cast<UiHudParticipants*>(hud_layer_current->display_root) : nullptr;
  s.cards = hud && hud->card_list ? hud->card_list->entry_count : -1;
  return s;
}

// The pads steer in turn; moved[t][k] is how far participant k went in pad
// t's turn. Then the play ends as the level's own end would end it. False
// when a joined user's participant is missing.
bool steer_frame() {
  Participant* p[4] = {};
  for (int k = 0; k < g_pads; ++k)
    if ((p[k] = participant_of(k)) == nullptr) return false;
  const int turn = g_steered / kSteerFrames;
  for (int k = 0; k < g_pads; ++k) {
    p[k]->protection_time = 5.0f;
    if (g_steered % kSteerFrames == 0) g_seen.start[k] = p[k]->position;
    const Vec4 &a = g_seen.start[k], &b = p[k]->position;
    g_seen.moved[turn][k] = std::hypot(b.x - a.x, b.y - a.y, b.z - a.z);
  }
  // The sticks for the next frame: its turn's pad steers.
  const int next = ++g_steered / kSteerFrames;
  for (int k = 0; k < g_pads; ++k) stick(uint32_t(k), k == next ? 30000 : 0);
  if (g_steered == g_pads * kSteerFrames) play_phase_end(2);
  return true;
}

size_t settings_row(int32_t action) {
  for (size_t i = 0; i < std::size(fc::kSettingsMenuRows); ++i)
    if (fc::kSettingsMenuRows[i].action == action) return i;
  return 0;
}

// The grid stands (test::grid_ready's test, for either grid action: the
// local join's grid is action 4).
bool grid_up() {
  const int32_t action = action_state.current_id;
  return test::front_end() && (action == 3 || action == 4) && menu_scene != nullptr && menu_scene->mode == 3 &&
         (menu_camera == nullptr || keyframe_track_finished(menu_camera)) && menu_object != nullptr &&
         menu_object->focus_flag == 1 && idle() && on_stage<GridItemDetailsScreen>() != nullptr;
}

bool running() { return playing() && phase() == kPhaseRunning; }
bool item_play_up() { return on_stage<ItemPlayScreen>() != nullptr && idle(); }

void press(int frame, uint16_t buttons) {
  g_pad.press(frame, buttons);
  ++g_stage;
}

void drive(int frame) {
  if (frame >= kFrameLimit - 1) state_manager_request_quit();
  // The further pads stay connected; each joins with A held two frames.
  if (g_stage < 2)
    for (int k = 1; k < g_pads; ++k) test::pad_set(uint32_t(k), 0);
  if (frame == g_joined_at + 2) test::pad_set(uint32_t(g_joining - 1), 0);
  if (g_pad.busy(frame)) return;
  switch (g_stage) {
    case 0: {
      MainMenuScreen* menu = on_stage<MainMenuScreen>();
      if (menu == nullptr || !idle() || menu->move_direction != 0) return;
      if (menu->selected == menu->entry_e) return press(frame, ki::X_INPUT_GAMEPAD_A);
      g_pad.press(frame, ki::X_INPUT_GAMEPAD_DPAD_RIGHT);
      return;
    }
    case 1: {
      auto* s = on_stage<SettingsMenuScreen>();
      if (s == nullptr || !idle()) return;
      if (s->list->selected == int32_t(settings_row(fc::kActionLocalJoin))) return press(frame, ki::X_INPUT_GAMEPAD_A);
      g_pad.press(frame, ki::X_INPUT_GAMEPAD_DPAD_DOWN);
      return;
    }
    case 2: {
      // Pads 0 to g_joining - 1 have joined: the next joins, or pad 0 starts.
      auto* s = on_stage<LocalJoinScreen>();
      if (s == nullptr || !idle() || frame < g_joined_at + 4 || s->joined_count != g_joining) return;
      if (g_joining == g_pads) return press(frame, ki::X_INPUT_GAMEPAD_A);
      if (s->slots[g_joining] == nullptr || s->slots[g_joining]->state != 1) return;
      test::pad_set(uint32_t(g_joining), ki::X_INPUT_GAMEPAD_A);
      g_joined_at = frame;
      ++g_joining;
      return;
    }
    case 3:
      if (grid_up()) press(frame, ki::X_INPUT_GAMEPAD_A);
      return;
    case 4:
      if (item_play_up()) press(frame, ki::X_INPUT_GAMEPAD_A);
      return;
    case 5:
      if (!running()) return;
      if (g_steered == 0) g_seen.joined = play_seen();
      if (!steer_frame()) {
        state_manager_request_quit();
        return;
      }
      if (g_steered == g_pads * kSteerFrames) ++g_stage;
      return;
    case 6: {
      auto* results = test::front_end() ? on_stage<PlayResultsScreen>() : nullptr;
      if (results == nullptr || !idle() || results->ranked_list == nullptr) return;
      g_seen.ranked_rows = results->ranked_list->row_count();
      g_seen.ranked_entries = int32_t(results->ranked_list->entries.size());
      for (const RankedEntry& e : results->ranked_list->entries) g_seen.ranked_slots |= 1u << e.slot;
      // Its first item goes back to the grid.
      return press(frame, ki::X_INPUT_GAMEPAD_A);
    }
    case 7:
      if (!grid_up()) return;
      g_seen.back_on_grid = true;
      return press(frame, ki::X_INPUT_GAMEPAD_B);
    case 8:
      if (main_menu_ready()) press(frame, ki::X_INPUT_GAMEPAD_A);
      return;
    case 9:
      if (grid_up()) press(frame, ki::X_INPUT_GAMEPAD_A);
      return;
    case 10:
      if (item_play_up()) press(frame, ki::X_INPUT_GAMEPAD_A);
      return;
    case 11:
      if (!running()) return;
      g_seen.solo = play_seen();
      ++g_stage;
      play_phase_end(2);
      return;
    case 12:
      // The play of one climbs its records as before any join.
      if (test::front_end() && on_stage<ScoreClimbScreen>() != nullptr) {
        g_seen.solo_ended = true;
        state_manager_request_quit();
      }
      return;
    default: return;
  }
}

void joined_play(int pads) {
  g_seen = {};
  g_pads = pads;
  g_stage = 0, g_joining = 1, g_joined_at = -1, g_steered = 0;
  g_pad = {};
  vantor::test::TempDir dir;
  test::boot_reset();
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit, &drive);
  user_count_clear();
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_seen.joined.flow, 6);
  EXPECT_EQ(g_seen.joined.entries, pads);
  EXPECT_EQ(g_seen.joined.participants, pads);
  EXPECT_EQ(g_seen.joined.cards, pads);
  ASSERT_EQ(g_steered, pads * kSteerFrames) << "the joined users' participants did not all play";
  // Each pad's stick moves its own participant; those whose pads have not
  // steered yet stay at rest.
  for (int turn = 0; turn < pads; ++turn) {
    EXPECT_GT(g_seen.moved[turn][turn], 0.05f) << "pad " << turn;
    for (int k = turn + 1; k < pads; ++k)
      EXPECT_LT(g_seen.moved[turn][k], 1e-3f) << "pad " << turn << " moved participant " << k;
  }
  // One ranked row for each joined user.
  EXPECT_EQ(g_seen.ranked_rows, pads);
  EXPECT_EQ(g_seen.ranked_entries, pads);
  EXPECT_EQ(g_seen.ranked_slots, (1u << pads) - 1);
  EXPECT_TRUE(g_seen.back_on_grid);
  // Nothing of the join is left for the play of one.
  EXPECT_EQ(g_seen.solo.flow, 1);
  EXPECT_EQ(g_seen.solo.entries, 1);
  EXPECT_EQ(g_seen.solo.participants, 1);
  EXPECT_TRUE(g_seen.solo_ended);
  EXPECT_EQ(g_stage, 12);
}

TEST(TitleLocalPlayers, TwoJoinedPadsPlayTogetherAndAreRankedThenAPlayOfOne) { joined_play(2); }
TEST(TitleLocalPlayers, FourJoinedPadsPlayTogetherAndAreRankedThenAPlayOfOne) { joined_play(4); }

struct RecordsPlay {
  test::StepWalk walk;
  int32_t grid_item = -2, table = -2, item = -2;
  PlaySeen seen;
} g_records;

const test::WalkStep kRecordsPlaySteps[] = {
    {"main menu", [] { return main_menu_ready(); }, ki::X_INPUT_GAMEPAD_A},
    {"solo grid", [] { return grid_up() && menu_object->mode == 1; }, ki::X_INPUT_GAMEPAD_X,
     [] { g_records.grid_item = grid_selected_item(menu_object)->element_index; }},
    {"the records page's play row",
     [] {
       auto* s = on_stage<LevelRecordsScreen>();
       return s != nullptr && idle() && static_cast<UiMenuColumn*>(s->root)->selected == 0;
     },
     ki::X_INPUT_GAMEPAD_A},
    {"play", [] { return running(); }, 0,
     [] {
       g_records.seen = play_seen();
       g_records.table = selected_table_get();
       g_records.item = selected_item_get();
     }},
};

TEST(TitleLocalPlayers, TheSoloGridsRecordsPagePlaysItsLevelAsAPlayOfOne) {
  g_records = {};
  vantor::test::TempDir dir;
  test::boot_reset();
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit, [](int frame) {
    g_records.walk.drive(frame, kRecordsPlaySteps, std::size(kRecordsPlaySteps), kFrameLimit);
  });
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_records.walk.reached, test::StepWalk::names(kRecordsPlaySteps, std::size(kRecordsPlaySteps)));
  EXPECT_EQ(g_records.seen.flow, 1);
  EXPECT_EQ(g_records.table, 0);
  EXPECT_EQ(g_records.item, g_records.grid_item);
  EXPECT_EQ(g_records.seen.entries, 1);
  EXPECT_EQ(g_records.seen.participants, 1);
}

}  // namespace
}  // namespace vantor::host
