// The running title, headless, plays each play item the menus offer that
// a test did not play before, as a player reaches it: the main menu's
// second entry opens the challenge grid, where every level is open, and the
// options' local play opens the join screen and the grid of the second
// table. The pads walk along the grid to the item's cell and start it. The
// item plays on the field kind it names, with its participants on the
// surface; its script spawns the kinds its table row lists; and the round
// ends by the item's own rule (where that rule waits on the player, the
// test does what a player would: fires, dismisses a message, or loses its
// last life) into the result page its grid's plays end on. Together the
// rows spawn every kind the entity factory makes and each kind that other
// code makes under the ids the factory leaves out.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "entities/entity/entity.h"
#include "entities/world/listed_world_object.h"
#include "entities/participants/constants.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_defeat.h"
#include "frontend/after_play/after_play_screens.h"
#include "frontend/after_play/score_climb_screen.h"
#include "frontend/after_play/ranked_entry_list.h"
#include "ui/elements/ui_double_text.h"
#include "ui/text/ui_text.h"
#include "frontend/constants.h"
#include "frontend/economy/consumable_screen.h"
#include "frontend/info_screens/item_info_screens.h"
#include "frontend/join/local_join_screen.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/result_screens.h"
#include "frontend/settings/settings_menu_screen.h"
#include "data/records/player_record.h"
#include "front_flow.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/flow/state_requests.h"
#include "game/scoring/play_results.h"
#include "core/text/number_format.h"
#include "game/scoring/kill_record.h"
#include "game/spawn/entity_factory.h"
#include "kiln/input/input_system.h"
#include "online/platform/match_awards.h"
#include "script/script_game_vars.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "tools/sample_awards.h"
#include "tools/sample_core.h"
#include "ui/dialogs/item_callout.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host {
namespace {

namespace fc = frontend_constants;
namespace ki = kiln::input;

constexpr int kFrameLimit = 9000;
// Frames of play before the participants stand on the field.
constexpr int kSettleFrames = 60;

// The grid the item is on: the challenge grid's levels, or the local
// join's grid of the second table.
enum class Grid { kChallenge, kTogether };
// What the player does: fires all round, fires once the participants have
// been looked at (the first shot ends a limited-shots round), or loses its
// last life (every joined player).
enum class Assist { kNone, kFire, kFireLate, kLastLife };

struct Item {
  const char* name;
  Grid grid;
  int pads;          // the pads that join (the join's grid takes two at least)
  int index;         // the item's element in its grid
  uint32_t key;      // its record's key
  int32_t field;     // the field kind's word; -1: the default field
  std::vector<int32_t> kinds;  // the kind ids its script spawns
  Assist assist = Assist::kNone;
};
// A grouped figure's value ("1,234" is 1234).
int64_t grouped_value(const std::string& text) {
  int64_t v = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  return v;
}
// The team match's row.
bool is_team(const Item& item) { return item.key == tools::kSampleTeamItemKey; }

const Item kItems[] = {
    {"sample", Grid::kChallenge, 1, 0, tools::kCoreLevels[0], 8,
     {2, 3, 5, 6, 8, 10, 12, 13, 16, 17, 18, 19, 22, 26, 27, 29, 30, 32, 33, 34, 41, 43, 48, 49, 50, 51}},
    // The first group's further levels, on the box, the diamond and the disc.
    {"box", Grid::kChallenge, 1, 1, tools::kCoreLevels[1], 5, {}},
    {"diamond", Grid::kChallenge, 1, 2, tools::kCoreLevels[2], 18, {}},
    {"disc", Grid::kChallenge, 1, 3, tools::kCoreLevels[3], 9, {}},
    {"mode0", Grid::kChallenge, 1, 4, tools::kSampleModeItemKey + 0, 1, {1}, Assist::kLastLife},
    {"mode1", Grid::kChallenge, 1, 5, tools::kSampleModeItemKey + 1, 2, {1}},
    {"mode2", Grid::kChallenge, 1, 6, tools::kSampleModeItemKey + 2, 3, {2}},
    {"mode3", Grid::kChallenge, 1, 7, tools::kSampleModeItemKey + 3, 4, {1}},
    {"mode4", Grid::kChallenge, 1, 8, tools::kSampleModeItemKey + 4, 6, {41}, Assist::kLastLife},
    {"mode5", Grid::kChallenge, 1, 9, tools::kSampleModeItemKey + 5, 7, {2}, Assist::kFireLate},
    {"mode6", Grid::kChallenge, 1, 10, tools::kSampleModeItemKey + 6, 10, {47}},
    {"mode7", Grid::kChallenge, 1, 11, tools::kSampleModeItemKey + 7, 11, {2}},
    {"patterns", Grid::kChallenge, 1, 12, tools::kSamplePatternItemKey, 12, {1, 37}},
    {"seekers", Grid::kChallenge, 1, 13, tools::kSampleSeekersItemKey, 13, {1, 3, 4, 14, 15, 21, 25, 35, 38}},
    {"crowd", Grid::kChallenge, 1, 14, tools::kSampleCrowdItemKey, 14, {1, 5, 16, 21, 36}},
    {"guards", Grid::kChallenge, 1, 15, tools::kSampleGuardsItemKey, 15, {1, 9, 30, 31, 44, 45}, Assist::kFire},
    {"spawner", Grid::kChallenge, 1, 16, tools::kSampleSpawnerItemKey, 16, {1, 3, 46}},
    {"held", Grid::kChallenge, 1, 17, tools::kSampleHeldItemKey, 17, {2, 5}},
    {"capture", Grid::kTogether, 2, 2, tools::kCoreCaptureItem, -1, {7, 11, 20, 23, 24, 28, 37, 39, 40, 42, 47}, Assist::kLastLife},
    {"team", Grid::kTogether, 4, 1, tools::kSampleTeamItemKey, -1, {40}},
};

// The type numbers of a kind id the factory does not make: every type the
// kill statistics count under the id.
std::set<int32_t> types_of_kind(int32_t kind) {
  std::set<int32_t> types;
  if (kind >= 1 && kind <= 50 && entity_kind_table[kind].maker != nullptr) return types;
  for (int32_t t = 2; t <= 80; ++t)
    if (kind_id_for_type_number(t) == kind) types.insert(t);
  return types;
}

// The figures of the join grid's result page.
struct Figures {
  std::string total;
  std::vector<std::string> teams;
  bool has_target = false;
  int64_t players_sum = -1;
  int players = 0;
  std::vector<std::string> award_labels;  // the texts of the players' award slots
  std::vector<int32_t> player_teams;       // each joined player's team, in join order
};

struct Seen {
  Figures figures;
  test::StepWalk walk;
  int32_t kind = -1;
  std::set<int32_t> types, factory_calls;
  std::vector<std::set<int32_t>> kind_types;  // per listed kind, read in play
  int participants = 0, off_surface = 0;
  std::string first_off;
  uint32_t played_item = 0;
  int running_frames = 0;
  std::set<const WorldObject*> participants_then;
  bool fallen = false;
  int joined_at = -10;
  bool consumables_shown = false;
} g_seen;
const Item* g_item = nullptr;
int g_frame = 0;

bool queue_idle() { return test::front_idle(); }
void press(uint16_t buttons) { g_seen.walk.pad.press(g_frame, buttons); }

MainMenuScreen* menu_standing() {
  MainMenuScreen* menu = test::on_stage<MainMenuScreen>();
  return menu != nullptr && queue_idle() && menu->move_direction == 0 ? menu : nullptr;
}

// The main menu's entry the item's grid opens from, moved to a press at a time.
bool on_the_entry() {
  MainMenuScreen* menu = menu_standing();
  if (menu == nullptr) return false;
  const int32_t entry = g_item->grid == Grid::kChallenge ? menu->entry_second : menu->entry_e;
  if (menu->selected == entry) return true;
  press(ki::X_INPUT_GAMEPAD_DPAD_RIGHT);
  return false;
}

// The settings menu's local play row, moved to a press at a time (the
// challenge grid has no such step).
bool on_local_play() {
  if (g_item->grid == Grid::kChallenge) return true;
  auto* s = test::on_stage<SettingsMenuScreen>();
  if (s == nullptr || !queue_idle()) return false;
  for (size_t i = 0; i < std::size(fc::kSettingsMenuRows); ++i)
    if (fc::kSettingsMenuRows[i].action == fc::kActionLocalJoin) {
      if (s->list->selected == int32_t(i)) return true;
      press(ki::X_INPUT_GAMEPAD_DPAD_DOWN);
      return false;
    }
  return false;
}

// The join screen once the item's pads have joined, one at a time, each
// with A held two frames (the challenge grid has no such step).
bool joined() {
  if (g_item->grid == Grid::kChallenge) return true;
  auto* s = test::on_stage<LocalJoinScreen>();
  if (s == nullptr || !queue_idle() || g_frame < g_seen.joined_at + 4) return false;
  if (s->joined_count == g_item->pads) return true;
  const int next = s->joined_count;
  if (s->slots[next] == nullptr || s->slots[next]->state != 1) return false;
  test::pad_set(uint32_t(next), ki::X_INPUT_GAMEPAD_A);
  g_seen.joined_at = g_frame;
  return false;
}

// The item's grid stands: the open item info screen over the challenge
// grid with its callout shown, or the item details over the join's grid.
bool grid_standing() {
  if (menu_object == nullptr || !queue_idle()) return false;
  if (g_item->grid == Grid::kChallenge) return test::challenge_grid_ready();
  // The local join's grid is action 4.
  return menu_object->mode == 2 && action_state.current_id == 4 && test::front_end() && menu_scene != nullptr &&
         menu_scene->mode == 3 && (menu_camera == nullptr || keyframe_track_finished(menu_camera)) &&
         menu_object->focus_flag == 1 && test::on_stage<GridItemDetailsScreen>() != nullptr;
}

// Across the grid to the item's cell, a step at a time.
bool on_the_item() {
  if (!grid_standing()) return false;
  uint16_t toward = 0;
  if (test::grid_toward(g_item->index, &toward)) return true;
  if (toward != 0) press(toward);
  return false;
}

// The item play screen the join's grid leads to (the challenge grid's
// press starts the play itself).
bool item_play_standing() {
  if (g_item->grid == Grid::kChallenge) return true;
  return test::on_stage<ItemPlayScreen>() != nullptr && queue_idle();
}

bool running() { return test::playing() && test::phase() == kPhaseRunning; }

void note_the_play() {
  if (g_seen.kind_types.empty())
    for (int32_t kind : g_item->kinds) g_seen.kind_types.push_back(types_of_kind(kind));
  for (int32_t kind = 1; kind <= 50; ++kind)
    if (first_spawn_seen[kind] != 0 && entity_kind_table[kind].maker != nullptr) g_seen.factory_calls.insert(kind);
  for (const OwningObjectList* list : {&entity_list(), &world_object_list(), &listed_object_list()})
    for (ObjectListNode* n = list->next; n->owner; n = n->next) g_seen.types.insert(n->owner->type_number);
  ShapedKind* field = play_field_shape;
  if (field == nullptr) return;
  g_seen.kind = field->get_kind();
  // The participants are looked at once they have come onto the field; one
  // (re)made since the last step has had no step to settle it.
  std::set<const WorldObject*> now;
  for (ObjectListNode* node = target_list().next; node->owner; node = node->next) {
    WorldObject* o = node->owner;
    if (o->flags & kObjectQueued) continue;
    now.insert(o);
    if (g_seen.running_frames < kSettleFrames || !g_seen.participants_then.count(o)) continue;
    ++g_seen.participants;
    const float moved = test::settle_moves(field, *o);
    if (moved > 1e-3f && g_seen.off_surface++ == 0) g_seen.first_off = test::place_moved(*o, moved);
  }
  g_seen.participants_then = std::move(now);
  ++g_seen.running_frames;
}

// What the player does while the item plays, once it has stood there.
void assist() {
  // A message the script shows over the play waits for its A.
  if (ui_modal_any_open()) return press(ki::X_INPUT_GAMEPAD_A);
  if (g_item->assist == Assist::kFire) test::title_aim(20000);
  if (g_seen.running_frames < kSettleFrames + 2) return;
  if (g_item->assist == Assist::kFireLate) test::title_aim(20000);
  if (g_item->assist != Assist::kLastLife || g_seen.fallen) return;
  // The last lives are lost: each participant falls by a hazard's hit with
  // no lives left.
  for (int32_t i = 0; i < play_state().records_in_play; ++i)
    if (ParticipantRecord* r = play_record_get(play_state(), i)) r->lives() = 0;
  for (ObjectListNode* node = target_list().next; node->owner; node = node->next)
    if (auto* p = dynamic_cast<Participant*>(node->owner); p != nullptr && !(p->flags & kObjectQueued)) {
      const HitRecord hit{nullptr, nullptr, participant_constants::kHitKind, 0};
      participant_die(p, &hit);
    }
  g_seen.fallen = true;
}

// The result page the item's grid ends its plays on: the session summary
// of the challenge grid, the play results ranking the joined players on
// the join's.
bool result_standing() {
  if (!queue_idle()) return false;
  if (g_item->grid == Grid::kChallenge) return test::on_stage<SessionSummaryScreen>() != nullptr;
  PlayResultsScreen* s = test::on_stage<PlayResultsScreen>();
  if (s == nullptr) return false;
  // What the page shows: the total, each team's, the target, and the
  // ranked players' scores.
  Figures& f = g_seen.figures;
  f.total = ui_text_get_string(s->score_row->right_text);
  for (int t = 0; t < 2; ++t)
    if (s->team_rows[t] != nullptr) f.teams.emplace_back(ui_text_get_string(s->team_rows[t]->right_text));
  f.has_target = s->target_row != nullptr;
  f.players_sum = 0;
  for (const RankedEntry& e : s->ranked_list->entries) {
    f.players_sum += e.score;
    if (e.award_slot >= 0) f.award_labels.emplace_back(slot_label_text(e.award_slot));
  }
  f.players = int(s->ranked_list->entries.size());
  if (const PlayResults* kept = session_object_get())
    for (int k = 0; k < f.players; ++k) f.player_teams.push_back(kept->players.teams[k]);
  return true;
}

const test::WalkStep kSteps[] = {
    // A fresh record: the join's grid opens its team match and its capture
    // play from the start, as the challenge grid opens all its levels.
    {"main menu", [] { return menu_standing() != nullptr; }, 0},
    {"the grid's entry", on_the_entry, ki::X_INPUT_GAMEPAD_A},
    {"local play", on_local_play, 0, [] {
       if (g_item->grid == Grid::kTogether) press(ki::X_INPUT_GAMEPAD_A);
     }},
    {"joined", joined, 0, [] {
       if (g_item->grid == Grid::kTogether) press(ki::X_INPUT_GAMEPAD_A);
     }},
    {"the item's grid", grid_standing, 0},
    {"the item's cell", on_the_item, ki::X_INPUT_GAMEPAD_A},
    {"its play screen", item_play_standing, 0, [] {
       if (g_item->grid == Grid::kTogether) press(ki::X_INPUT_GAMEPAD_A);
     }},
    {"its play",
     [] {
       // A play held at its start offers its consumables first: B plays on.
       if (test::on_stage<ConsumableScreen>() != nullptr && queue_idle() && !g_seen.walk.pad.busy(g_frame)) {
         g_seen.consumables_shown = true;
         press(ki::X_INPUT_GAMEPAD_B);
         return false;
       }
       if (!running()) return false;
       if (const PlaySessionObject* s = play_session_current()) g_seen.played_item = s->data_id;
       return true;
     },
     0},
    {"the round ends",
     [] {
       if (running()) {
         note_the_play();
         assist();
       }
       return test::playing() && script_game_vars.round_over != 0;
     },
     0, [] { test::title_aim(0); }},
    {"its result", result_standing, 0},
};

void drive(int frame) {
  g_frame = frame;
  // The further pads stay connected; a join's A is let go after two frames.
  for (int k = 1; k < g_item->pads; ++k)
    if (frame == g_seen.joined_at + 2 || frame < 2) test::pad_set(uint32_t(k), 0);
  g_seen.walk.drive(frame, kSteps, std::size(kSteps), kFrameLimit);
}

class TitleGridItemsTest : public ::testing::TestWithParam<Item> {};

TEST_P(TitleGridItemsTest, TheItemPlaysOnItsKindSpawnsItsKindsAndEndsOnItsResult) {
  g_item = &GetParam();
  g_seen = Seen{};
  vantor::test::TempDir dir;
  test::boot_reset();
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit, &drive);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_seen.walk.reached, test::StepWalk::names(kSteps, std::size(kSteps)));
  EXPECT_EQ(g_seen.played_item, g_item->key);
  // Only the prepared start is held for its consumables.
  EXPECT_EQ(g_seen.consumables_shown, g_item->key == tools::kSampleHeldItemKey);
  if (g_item->field >= 0) {
    EXPECT_EQ(g_seen.kind, g_item->field);
  }
  EXPECT_GT(g_seen.participants, 0);
  EXPECT_EQ(g_seen.off_surface, 0) << g_seen.first_off;
  if (g_item->grid == Grid::kTogether) {
    // The page totals the joined players' scores; a team match adds its
    // two teams' totals, which make the same total, and shows no target,
    // the item having no awards to aim at.
    const Figures& f = g_seen.figures;
    EXPECT_EQ(f.players, g_item->pads);
    EXPECT_EQ(f.total, format_number_grouped(uint64_t(f.players_sum)));
    if (is_team(*g_item)) {
      ASSERT_EQ(f.teams.size(), 2u);
      EXPECT_EQ(grouped_value(f.teams[0]) + grouped_value(f.teams[1]), f.players_sum);
      EXPECT_FALSE(f.has_target);
      // The joined players take the two teams in turn.
      EXPECT_EQ(f.player_teams, (std::vector<int32_t>{0, 1, 0, 1}));
      // The match's awards label its players' rows in words, not keys.
      EXPECT_FALSE(f.award_labels.empty());
      for (const std::string& label : f.award_labels) EXPECT_EQ(label.rfind("award_", 0), std::string::npos) << label;
    } else {
      EXPECT_TRUE(f.teams.empty());
      EXPECT_TRUE(f.award_labels.empty());
      EXPECT_TRUE(f.has_target);
    }
  }
  ASSERT_EQ(g_seen.kind_types.size(), g_item->kinds.size());
  for (size_t i = 0; i < g_item->kinds.size(); ++i) {
    // The factory's kinds by the play's calls of it (a disguised kind wears
    // another's type), the other ids by the types of their objects.
    const int32_t kind = g_item->kinds[i];
    bool seen = g_seen.factory_calls.count(kind) != 0;
    for (int32_t t : g_seen.kind_types[i]) seen |= g_seen.types.count(t) != 0;
    EXPECT_TRUE(seen) << "kind " << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(EachItem, TitleGridItemsTest, ::testing::ValuesIn(kItems),
                         [](const ::testing::TestParamInfo<Item>& info) { return std::string(info.param.name); });

// The first level from the main menu's first entry, played as a player
// would (firing all round): its score passes the level's first award, whose
// reward opens the item entry, so the records grid shows.
uint32_t g_item_mask = 0;
const test::WalkStep kAwardSteps[] = {
    {"main menu", [] { return test::main_menu_ready(); }, ki::X_INPUT_GAMEPAD_A},
    {"grid", [] { return test::grid_ready(); }, ki::X_INPUT_GAMEPAD_A},
    {"item play", [] { return test::on_stage<ItemPlayScreen>() != nullptr && queue_idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"the round ends",
     [] {
       if (running()) test::title_aim(20000);
       return test::playing() && script_game_vars.round_over != 0;
     },
     0, [] { test::title_aim(0); }},
    {"score climb",
     [] {
       ScoreClimbScreen* climb = test::on_stage<ScoreClimbScreen>();
       return climb != nullptr && climb->stage == kClimbDone && ui_element_is_enabled(climb->continue_item) && queue_idle();
     },
     ki::X_INPUT_GAMEPAD_A},
    {"its result",
     [] {
       if (test::on_stage<PlayResultScreen>() == nullptr || !queue_idle()) return false;
       if (const PlayerRecord* r = menu_active_player_record()) g_item_mask = r->u32(rec::item_mask);
       return true;
     },
     0},
};

TEST(TitleGridItems, APlayedRoundOfTheFirstLevelEarnsTheAwardThatOpensTheItemEntry) {
  g_seen = Seen{};
  g_item_mask = 0;
  vantor::test::TempDir dir;
  test::boot_reset();
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit, [](int frame) {
    g_frame = frame;
    g_seen.walk.drive(frame, kAwardSteps, std::size(kAwardSteps), kFrameLimit);
  });
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_seen.walk.reached, test::StepWalk::names(kAwardSteps, std::size(kAwardSteps)));
  EXPECT_NE(g_item_mask & (1u << tools::kSampleAwardItemBit), 0u);
}

// The rows' kinds are every kind the factory makes and every id it leaves
// out that other code makes.
TEST(TitleGridItems, TheItemsSpawnEveryKind) {
  entity_kinds_register();
  std::set<int32_t> listed;
  for (const Item& item : kItems) listed.insert(item.kinds.begin(), item.kinds.end());
  for (int32_t kind = 1; kind <= 50; ++kind) {
    const bool made = entity_kind_table[kind].maker != nullptr || !types_of_kind(kind).empty();
    if (made) {
      EXPECT_TRUE(listed.count(kind)) << "kind " << kind << " is spawned by no item";
    }
  }
  for (int32_t kind : {28, 29, 31, 37, 40, 41, 42, 49}) EXPECT_TRUE(listed.count(kind)) << kind;
}

}  // namespace
}  // namespace vantor::host
