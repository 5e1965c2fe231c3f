// The running title, headless on the null plug-in, driven by pad 0 only:
// from the main menu the first entry opens the grid and its item details,
// A starts the item and opens the item play screen, A on its play button
// starts play; START pauses into the pause menu. One path resumes and, when
// play ends with the normal result, waits for the result page to count up
// and backs out of it to the grid; another replays the item from it first;
// another quits from the pause menu through its confirmation and lands on
// the grid. Every return has the grid focused and the queue idle. The last
// path backs out of the grid with B to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/action_queue.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_list_widget.h"
#include "frontend//constants.h"
#include "frontend/after_play/score_climb_screen.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/front_end_state.h"
#include "frontend/screens/front_screens.h"
#include "frontend/menus/pause_lists.h"
#include "frontend/screens/volume_settings_screen.h"
#include "frontend/settings/options_screen.h"
#include "frontend/model/front_state.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "platform/maths/vector_math.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/flow/play_session_state.h"
#include "frontend/screens/result_screens.h"
#include "entities/participants/participant.h"
#include "game/data/data_records.h"
#include "entities/large_world_object.h"
#include "game/play/play_item.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/services/script_services.h"
#include "render/api/scene_overlay.h"
#include "render/camera/constants.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "game/flow/state_manager.h"
#include "script/script_game_vars.h"
#include "front_flow.h"
#include "gl_title_capture.h"
#include "kiln/input/input_system.h"
#include "kiln/xam/xam_users.h"
#include "frontend/screens/flow_dialogs.h"
#include "online/platform/user_records.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "game/flow/state_requests.h"
#include "game/scoring/play_results.h"
#include "tools/sample_core.h"
#include "tools/sample_scripts.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
namespace fc = frontend_constants;

constexpr int kFrameLimit = 9000;

using test::front_end;
using test::grid_ready;
using test::idle;
using test::main_menu_ready;
using test::on_stage;
using test::phase;
using test::playing;

// The grid's page title as the main menu opens it, and as the way back from
// the result opens it; with them, where the menu camera shows the selected
// item's anchor (the callout's), in clip units, w not above 0 when behind
// the eye.
struct GridAnchor {
  float x = 0.0f, y = 0.0f, w = 0.0f;
};
struct GridTitles {
  std::string first, back;
  GridAnchor first_anchor, back_anchor;
} g_grid_titles;
void grid_anchor_into(GridAnchor* a) {
  Mat44 anchor;
  if (menu_camera == nullptr || !menu_grid_item_anchor(&anchor, menu_object)) return;
  const Vec4 p{anchor.m[3][0], anchor.m[3][1], anchor.m[3][2], anchor.m[3][3]};
  Vec4 q;
  vec4_transform_mat4(&q, &p, &menu_camera->view_projection);
  *a = q.w > 0.0f ? GridAnchor{q.x / q.w, q.y / q.w, q.w} : GridAnchor{};
}
void grid_title_into(std::string* title) {
  *title = ui_panel_host_get()->header_bar->title;
  grid_anchor_into(title == &g_grid_titles.first ? &g_grid_titles.first_anchor : &g_grid_titles.back_anchor);
}

// One step of a path: wait until ready, then press the buttons for two
// frames (or run the hook, which is not a pad).
struct Step {
  const char* name;
  std::function<bool()> ready;
  uint16_t buttons;
  std::function<void()> hook = {};
};

const Step kToPause[] = {
    {"main menu", [] { return on_stage<MainMenuScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"grid", grid_ready, ki::X_INPUT_GAMEPAD_A, [] { grid_title_into(&g_grid_titles.first); }},
    {"item play", [] { return on_stage<ItemPlayScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"play", [] { return playing() && phase() == kPhaseRunning; }, ki::X_INPUT_GAMEPAD_START},
};

// The result page once both counts have reached their targets.
PlayResultScreen* result_counted() {
  PlayResultScreen* result = front_end() ? on_stage<PlayResultScreen>() : nullptr;
  if (result == nullptr || result->shown_score != result->target_score || result->shown_count != result->target_count)
    return nullptr;
  return result;
}

// The score climb once its sequence is done and continue takes the press: it leaves for the result.
bool climb_done() {
  ScoreClimbScreen* climb = front_end() ? on_stage<ScoreClimbScreen>() : nullptr;
  return climb != nullptr && climb->stage == kClimbDone && ui_element_is_enabled(climb->continue_item) && idle();
}

// The normal end, as the level's own end would call it.
void end_play() { play_phase_end(2); }

// The counted result with this button selected. Offline the sign-in button
// comes first, so one step down reaches back and two reach replay.
bool result_on(UiButtonA* PlayResultScreen::*button) {
  PlayResultScreen* result = result_counted();
  if (result == nullptr || !idle() || item_ranking_screen_focused(result) == nullptr) return false;
  return item_ranking_screen_focused(result) == result->*button;
}

const Step kResumeThenResult[] = {
    {"pause menu", [] { return playing() && on_stage<PauseMenuScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_A},
    {"resumed", [] { return playing() && phase() == kPhaseRunning; }, 0, end_play},
    {"score climb", climb_done, ki::X_INPUT_GAMEPAD_A},
    {"result counted", [] { return result_counted() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"back row", [] { return result_on(&PlayResultScreen::back_button); }, ki::X_INPUT_GAMEPAD_A},
    {"back on the grid", grid_ready, 0, [] { grid_title_into(&g_grid_titles.back); }},
};

// The grid the result backs out to starts an item again: A on its cell opens
// the item play screen, whose play button starts the second play.
const Step kPlayAgainFromTheGrid[] = {
    {"grid after the result", grid_ready, ki::X_INPUT_GAMEPAD_A},
    {"item play after the result", [] { return on_stage<ItemPlayScreen>() != nullptr && idle(); },
     ki::X_INPUT_GAMEPAD_A},
    {"second play", [] { return playing() && phase() == kPhaseRunning; }, 0},
};

// The replay row plays the same item again; its result backs out to the grid.
const Step kReplay[] = {
    {"pause menu", [] { return playing() && on_stage<PauseMenuScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_A},
    {"resumed", [] { return playing() && phase() == kPhaseRunning; }, 0, end_play},
    {"score climb", climb_done, ki::X_INPUT_GAMEPAD_A},
    {"result counted", [] { return result_counted() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"back row", [] { return result_on(&PlayResultScreen::back_button); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"replay row", [] { return result_on(&PlayResultScreen::replay_button); }, ki::X_INPUT_GAMEPAD_A},
    {"replayed", [] { return playing() && phase() == kPhaseRunning; }, 0, end_play},
    {"second score climb", climb_done, ki::X_INPUT_GAMEPAD_A},
    {"second result counted", [] { return result_counted() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"back row", [] { return result_on(&PlayResultScreen::back_button); }, ki::X_INPUT_GAMEPAD_A},
    {"back on the grid", grid_ready, 0},
};

bool paused() { return playing() && on_stage<PauseMenuScreen>() != nullptr; }

// Down to the last row, quit (restart is there: the sample is no single-record play).
bool pause_row_on(UiListTextEntry* PauseMenuScreen::*row) {
  if (!paused()) return false;
  PauseMenuScreen* s = on_stage<PauseMenuScreen>();
  return ui_list_widget_selected_entry(s->list) == s->*row;
}
const Step kQuit[] = {
    {"pause menu", paused, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"hold-to-resume row", paused, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"second page row", paused, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"restart row", paused, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"quit row", [] { return pause_row_on(&PauseMenuScreen::quit_row); }, ki::X_INPUT_GAMEPAD_A},
    {"confirmation", [] { return playing() && quit_dialog_instance != nullptr; }, ki::X_INPUT_GAMEPAD_A},
    {"white fade over the way back", [] { return !playing() && fade_quad.alpha > 0.0f && fade_quad.colour[0] == 1.0f; }, 0},
    {"back on the grid with the fade cleared", [] { return grid_ready() && fade_quad.alpha == 0.0f; }, 0},
};

// The pause menu's second row opens the three-item pause list: its first
// item opens the volume settings and its second the options (each steps
// back to the list), the short list reached through its row offers the
// two without quit, and the list's quit asks first, then ends play on the
// grid.
PlayPauseListScreen* pause_list() {
  PlayPauseListScreen* list = playing() ? on_stage<PlayPauseListScreen>() : nullptr;
  return list != nullptr && idle() && !ui_stage_current_busy() ? list : nullptr;
}
bool pause_list_on(int32_t focus) { return pause_list() != nullptr && pause_list()->focus == focus; }
bool list_dialog_up() { return playing() && dynamic_cast<QuitPlayDialog*>(ui_modal_top()) != nullptr; }
const Step kPauseList[] = {
    {"pause menu", paused, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"hold-to-resume row", paused, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"second page row", [] { return pause_row_on(&PauseMenuScreen::second_page_row); }, ki::X_INPUT_GAMEPAD_A},
    {"pause list on its volume item", [] { return pause_list_on(0) && pause_list()->items.size() == 3; },
     ki::X_INPUT_GAMEPAD_A},
    {"volume settings", [] { return playing() && on_stage<VolumeSettingsScreen>() != nullptr && idle(); },
     ki::X_INPUT_GAMEPAD_B},
    {"pause list again on the volume item", [] { return pause_list_on(0); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"options item", [] { return pause_list_on(1); }, ki::X_INPUT_GAMEPAD_A},
    {"options", [] { return playing() && on_stage<OptionsScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_A},
    {"pause list once more on the options item", [] { return pause_list_on(1); }, 0,
     [] { action_dispatch_event(&action_state, fc::kActionShortPauseMenu); }},
    {"short list",
     [] {
       ShortPauseMenuScreen* s = playing() ? on_stage<ShortPauseMenuScreen>() : nullptr;
       return s != nullptr && s->items.size() == 2 && idle() && !ui_stage_current_busy();
     },
     ki::X_INPUT_GAMEPAD_B},
    {"back to the pause list", [] { return pause_list_on(1); }, ki::X_INPUT_GAMEPAD_DPAD_UP},
    {"first item", [] { return pause_list_on(0); }, ki::X_INPUT_GAMEPAD_DPAD_UP},
    {"quit item", [] { return pause_list_on(2); }, ki::X_INPUT_GAMEPAD_A},
    {"quit confirmation", list_dialog_up, ki::X_INPUT_GAMEPAD_A},
    {"back on the grid", grid_ready, 0},
};

// B on the grid goes back to the main menu, whose first entry then opens the
// grid again.
const Step kBackToMainMenu[] = {
    {"main menu", main_menu_ready, ki::X_INPUT_GAMEPAD_A},
    {"grid", grid_ready, ki::X_INPUT_GAMEPAD_B},
    {"main menu again", main_menu_ready, ki::X_INPUT_GAMEPAD_A},
    {"grid again", grid_ready, 0},
};

// B on the item play screen goes back to a grid that takes the pads again,
// the camera at rest where it first showed the grid.
std::vector<uint32_t> g_grid_camera_states;
void grid_camera_state_keep() { g_grid_camera_states.push_back(menu_camera != nullptr ? menu_camera->state : 99); }
const Step kBackFromItemPlay[] = {
    {"main menu", main_menu_ready, ki::X_INPUT_GAMEPAD_A},
    {"grid", grid_ready, ki::X_INPUT_GAMEPAD_A, grid_camera_state_keep},
    {"item play", [] { return on_stage<ItemPlayScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_B},
    {"grid after item play", grid_ready, ki::X_INPUT_GAMEPAD_A, grid_camera_state_keep},
    {"item play again", [] { return on_stage<ItemPlayScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_B},
    {"grid once more", grid_ready, ki::X_INPUT_GAMEPAD_B},
    {"main menu after the grid", main_menu_ready, 0},
};

// Into play with no hook: the sample's timed rule ends the round, its end
// countdown runs out and the result page opens; the replay from it plays a
// fresh round that ends by the same rule.
bool result_opened() { return front_end() && on_stage<PlayResultScreen>() != nullptr; }
// The result page counts to the committed results of the play just ended:
// its score, and its own item (the data id its session had).
int32_t kept_data_id = -2;
bool result_shows_committed() {
  const PlayResultScreen* result = front_end() ? on_stage<PlayResultScreen>() : nullptr;
  const PlayResults* kept = last_play_results_get();
  return result && kept && kept->data_id == kept_data_id && result->target_score == uint64_t(kept->final_score);
}
bool fresh_round() {
  const ScriptGameVars& v = script_game_vars;
  return playing() && phase() == kPhaseRunning && v.round_over == 0 && v.play_time < v.time_allowance;
}

// The steps of kToPause that reach play without pausing it.
constexpr size_t kIntoPlay = 3;

// After the first kIntoPlay steps of kToPause (play is not paused).
const Step kPlayEndsByItself[] = {
    {"play",
     [] {
       const PlaySessionObject* s = play_session_current();
       if (s) kept_data_id = s->data_id;
       return playing() && phase() == kPhaseRunning && s;
     },
     0},
    {"score climb", climb_done, ki::X_INPUT_GAMEPAD_A},
    {"result opened by the play's end", result_opened, 0},
    {"result of the committed play", result_shows_committed, 0},
    {"result counted", [] { return result_counted() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"back row", [] { return result_on(&PlayResultScreen::back_button); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
    {"replay row", [] { return result_on(&PlayResultScreen::replay_button); }, ki::X_INPUT_GAMEPAD_A},
    {"replayed on a fresh clock", fresh_round, 0},
    {"second score climb", climb_done, ki::X_INPUT_GAMEPAD_A},
    {"second result opened by the play's end", result_opened, 0},
};

// After the first kIntoPlay steps of kToPause: user 0 signs out during
// play (through the system stand-in and its notification); play pauses
// under the pause-choice dialog, whose continue leaves the pause menu, from
// which play resumes.
bool choice_over_paused_play() {
  return playing() && phase() == kPhasePaused && pause_choice_dialog != nullptr &&
         ui_modal_is_top_page(pause_choice_dialog) && on_stage<PauseMenuScreen>() != nullptr && !ui_stage_current_busy() &&
         idle();
}
const Step kSignOutPausesIntoTheChoice[] = {
    {"play", [] { return playing() && phase() == kPhaseRunning; }, 0,
     [] {
       kiln::xam::UserSignOut(0);
       kiln::xam::XNotifyPost(kiln::xam::kNotifySigninChanged, 1);
     }},
    {"pause choice over paused play", choice_over_paused_play, ki::X_INPUT_GAMEPAD_A},
    {"continued into the pause menu",
     [] { return playing() && pause_choice_dialog == nullptr && on_stage<PauseMenuScreen>() != nullptr && idle(); },
     ki::X_INPUT_GAMEPAD_A},
    {"resumed", [] { return playing() && phase() == kPhaseRunning && ui_modal_count() == 0; }, 0},
};

// The participant of play entry 0; null when it has none.
const Participant* entry_participant() {
  const PlayEntry* e = play_entry_get(play_state(), 0);
  return e ? e->participant_link : nullptr;
}

float distance(const Vec4& a, const Vec4& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The grid's first level takes the limited-shots item's script (an item's
// name is its script's) and its thresholds at the main menu; pad 0's right
// stick then fires, and the first shot in flight ends the round by that
// mode's rule into the result of the committed play.
struct ShotRound {
  int32_t mode = -1;
  bool shot_in_flight = false;
} g_shot_round;
void level_plays_the_shots_item() {
  const PlayItemRecord* item = play_item_find(int32_t(tools::kSampleModeItemKey + 5));
  auto* level = const_cast<PlayItemRecord*>(play_item_find(int32_t(tools::kCoreLevels[0])));
  if (item == nullptr || level == nullptr) return;
  level->name = item->name;
  level->threshold_top = item->threshold_top;
  level->threshold_middle = item->threshold_middle;
  level->threshold_low = item->threshold_low;
}
const Step kShotsLead[] = {
    {"main menu", [] { return on_stage<MainMenuScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_A,
     level_plays_the_shots_item},
};
const Step kShotEndsTheRound[] = {
    {"play",
     [] {
       const PlaySessionObject* s = play_session_current();
       if (s) kept_data_id = s->data_id;
       return playing() && phase() == kPhaseRunning && s && entry_participant() != nullptr;
     },
     0, [] { test::title_aim(20000); }},
    {"round over", [] { return playing() && script_game_vars.round_over != 0; }, 0,
     [] {
       g_shot_round.mode = script_game_vars.game_mode;
       g_shot_round.shot_in_flight = !object_list_empty(large_object_list());
       test::title_aim(0);
     }},
    {"score climb", climb_done, ki::X_INPUT_GAMEPAD_A},
    {"result opened by the play's end", result_opened, 0},
    {"result of the committed play", result_shows_committed, 0},
};


// Pad 0's left stick held to the right (A and the other buttons up).
void stick_right() {
  ki::X_INPUT_GAMEPAD pad;
  pad.thumb_lx = 30000;
  if (ki::InputSystem* input = test::title_input_system()) input->InjectState(0, pad);
}

Vec4 g_start;

// After the first kIntoPlay steps of kToPause: the stick steers the
// participant away from its start and the game camera's anchor goes with
// it; a focus event then draws the eye in.
const Step kCameraFollows[] = {
    {"play", [] { return playing() && phase() == kPhaseRunning && entry_participant() != nullptr; }, 0,
     [] {
       g_start = entry_participant()->position;
       stick_right();
     }},
    {"participant steered away", [] {
       const Participant* p = entry_participant();
       return playing() && p && distance(p->position, g_start) > 0.5f;
     }, 0},
    {"camera anchored on it",
     [] {
       const Participant* p = entry_participant();
       return playing() && p && distance(follow_anchor, p->position) < 0.01f && distance(follow_anchor, g_start) > 0.5f;
     },
     0,
     [] {
       // What the script's focus binding asks of the game.
       const Vec4 point{0.0f, 0.0f, 1.0f, 1.0f};
       game_script_services().focus_event_start(&point);
     }},
    // The focus event draws the eye in from its usual distance.
    {"eye drawn in by the focus", [] {
       const Mat44& c = game_camera_world_matrix;
       const Vec4 eye{c.m[3][0], c.m[3][1], c.m[3][2], 1.0f};
       return playing() && distance(eye, follow_anchor) < 0.95f * camera_constants::kGameCameraDistance;
     }, 0},
};

bool has_text(UiListTextEntry* row) { return row && row->text && ui_text_get_string(row->text)[0] != '\0'; }
bool has_text(UiButtonA* button) { return button && button->label && ui_text_get_string(button->label)[0] != '\0'; }

// Whether a text under the element shows the string.
bool shows_text(UiElement* e, const char* string) {
  if (const auto* t = dynamic_cast<const UiText*>(e); t && std::strstr(ui_text_get_string(t), string)) return true;
  for (UiElement* c : e->children)
    if (shows_text(c, string)) return true;
  return false;
}

// The dialog's texts (title, body, the two buttons' labels) all show, one
// under the other, on the screen.
void collect_texts(UiElement* e, std::vector<UiElement*>* out) {
  if (const auto* t = dynamic_cast<const UiText*>(e); t && ui_text_get_string(t)[0] != '\0') out->push_back(e);
  for (UiElement* c : e->children) collect_texts(c, out);
}
bool stacked_texts(UiElement* dialog) {
  std::vector<UiElement*> texts;
  collect_texts(dialog, &texts);
  if (texts.size() < 4) return false;
  std::vector<float> ys;
  for (UiElement* e : texts) {
    Vec4 p;
    ui_element_get_world_position(&p, e);
    if (p.y < 0.0f || p.y > 720.0f) return false;
    ys.push_back(p.y);
  }
  std::sort(ys.begin(), ys.end());
  return std::adjacent_find(ys.begin(), ys.end()) == ys.end() || ys.front() < ys.back();
}

struct Run {
  std::vector<const Step*> steps;
  size_t next = 0;
  test::PadWalk pad;
  std::vector<std::string> reached;
  bool resumed_with_pause_menu_gone = false;
  bool pause_rows_ok = false;
  // What the screens and the confirmation read when they stand.
  bool item_play_texts_ok = false;
  bool confirmation_texts_ok = false;
};
Run g_run;

void drive(int frame) {
  if (frame >= kFrameLimit) state_manager_request_quit();
  if (g_run.pad.busy(frame)) return;
  if (g_run.next >= g_run.steps.size()) {
    state_manager_request_quit();
    return;
  }
  const Step& step = *g_run.steps[g_run.next];
  if (!step.ready()) return;
  if (PauseMenuScreen* pause = on_stage<PauseMenuScreen>()) {
    // Not single-record play: all four rows, each with its text.
    g_run.pause_rows_ok = true;
    for (UiListTextEntry* row : {pause->resume_row, pause->second_page_row, pause->restart_row, pause->quit_row})
      g_run.pause_rows_ok = g_run.pause_rows_ok && has_text(row);
  }
  if (ItemPlayScreen* item = on_stage<ItemPlayScreen>())
    g_run.item_play_texts_ok = has_text(item->play_button) && !shows_text(item, tools::kSampleItemName);
  if (quit_dialog_instance != nullptr) g_run.confirmation_texts_ok = stacked_texts(quit_dialog_instance);
  g_run.reached.emplace_back(step.name);
  ++g_run.next;
  if (step.hook) step.hook();
  if (step.buttons != 0) g_run.pad.press(frame, step.buttons);
}

std::vector<std::string> run_steps(std::vector<const Step*> steps) {
  g_run = Run{};
  g_run.steps = std::move(steps);
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), kFrameLimit + 1, &drive);
  user_record_default_init(&user_records[0]);
  EXPECT_EQ(run.result, 0);
  return g_run.reached;
}

// The first lead steps of kToPause (all of them: into the pause menu; three:
// into play, not paused), then the path.
std::vector<std::string> run_path(const Step* first, size_t count, size_t lead = std::size(kToPause)) {
  std::vector<const Step*> steps;
  for (size_t i = 0; i < lead; ++i) steps.push_back(&kToPause[i]);
  for (size_t i = 0; i < count; ++i) steps.push_back(first + i);
  return run_steps(std::move(steps));
}

std::vector<std::string> names(const Step* first, size_t count, size_t lead = std::size(kToPause)) {
  std::vector<std::string> out;
  for (size_t i = 0; i < lead; ++i) out.emplace_back(kToPause[i].name);
  for (size_t i = 0; i < count; ++i) out.emplace_back(first[i].name);
  return out;
}

TEST(TitlePlayFlowTest, PadsPlayAnItemPauseResumeAndReturnFromTheResultToTheGrid) {
  g_grid_titles = GridTitles{};
  const auto reached = run_path(kResumeThenResult, std::size(kResumeThenResult));
  EXPECT_EQ(reached, names(kResumeThenResult, std::size(kResumeThenResult)));
  EXPECT_TRUE(g_run.pause_rows_ok);
  EXPECT_FALSE(g_grid_titles.first.empty());
  EXPECT_EQ(g_grid_titles.back, g_grid_titles.first) << "the grid keeps its title on the way back";
  // The camera films the selected item on the way back as on the first
  // visit: in front of the eye and on the screen, across the middle.
  for (const GridAnchor& a : {g_grid_titles.first_anchor, g_grid_titles.back_anchor}) {
    EXPECT_GT(a.w, 0.0f) << "the selected item is in front of the camera";
    EXPECT_LT(std::fabs(a.x), 0.25f);
    EXPECT_LT(std::fabs(a.y), 0.8f);
  }
}

TEST(TitlePlayFlowTest, PadsStartASecondPlayFromTheGridTheResultReturnsTo) {
  std::vector<const Step*> steps;
  std::vector<std::string> expected;
  auto add = [&](const Step* first, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      steps.push_back(first + i);
      expected.emplace_back(first[i].name);
    }
  };
  add(kToPause, std::size(kToPause));
  // Up to the back row; the grid steps follow.
  add(kResumeThenResult, std::size(kResumeThenResult) - 1);
  add(kPlayAgainFromTheGrid, std::size(kPlayAgainFromTheGrid));
  EXPECT_EQ(run_steps(std::move(steps)), expected);
}

TEST(TitlePlayFlowTest, PadsReplayTheItemFromTheResultAndReturnFromTheSecondResult) {
  const auto reached = run_path(kReplay, std::size(kReplay));
  EXPECT_EQ(reached, names(kReplay, std::size(kReplay)));
}

TEST(TitlePlayFlowTest, PadsQuitFromThePauseMenuThroughItsConfirmationToTheGrid) {
  const auto reached = run_path(kQuit, std::size(kQuit));
  EXPECT_EQ(reached, names(kQuit, std::size(kQuit)));
  EXPECT_TRUE(g_run.pause_rows_ok);
  EXPECT_TRUE(g_run.item_play_texts_ok);
  EXPECT_TRUE(g_run.confirmation_texts_ok);
}

TEST(TitlePlayFlowTest, PadsThroughThePauseListsSettingsAndQuitToTheGrid) {
  const auto reached = run_path(kPauseList, std::size(kPauseList));
  EXPECT_EQ(reached, names(kPauseList, std::size(kPauseList)));
}

TEST(TitlePlayFlowTest, ASignOutDuringPlayPausesItUnderThePauseChoiceWhoseContinueLeadsBackToPlay) {
  const size_t n = std::size(kSignOutPausesIntoTheChoice);
  const auto reached = run_path(kSignOutPausesIntoTheChoice, n, kIntoPlay);
  kiln::xam::UsersResetForTest(true);
  EXPECT_EQ(reached, names(kSignOutPausesIntoTheChoice, n, kIntoPlay));
}

TEST(TitlePlayFlowTest, PadsStartAnItemWhosePlayEndsByItsOwnRuleIntoTheResult) {
  const size_t n = std::size(kPlayEndsByItself);
  EXPECT_EQ(run_path(kPlayEndsByItself, n, kIntoPlay), names(kPlayEndsByItself, n, kIntoPlay));
}

TEST(TitlePlayFlowTest, PadsFireTheFirstShotOfTheLimitedShotsItemWhichEndsTheRoundIntoTheResult) {
  g_shot_round = ShotRound{};
  std::vector<const Step*> steps = {&kShotsLead[0], &kToPause[1], &kToPause[2]};
  std::vector<std::string> expected = {kShotsLead[0].name, kToPause[1].name, kToPause[2].name};
  for (const Step& step : kShotEndsTheRound) {
    steps.push_back(&step);
    expected.emplace_back(step.name);
  }
  EXPECT_EQ(run_steps(std::move(steps)), expected);
  EXPECT_EQ(g_shot_round.mode, 5);
  EXPECT_TRUE(g_shot_round.shot_in_flight);
}

TEST(TitlePlayFlowTest, PadsSteerTheParticipantTheGameCameraFollowsAndAFocusEventDrawsItIn) {
  const size_t n = std::size(kCameraFollows);
  EXPECT_EQ(run_path(kCameraFollows, n, kIntoPlay), names(kCameraFollows, n, kIntoPlay));
}

std::vector<std::string> run_walk(const Step* first, size_t count) { return run_path(first, count, 0); }

TEST(TitlePlayFlowTest, PadsGoBackFromTheGridToTheMainMenu) {
  EXPECT_EQ(run_walk(kBackToMainMenu, std::size(kBackToMainMenu)),
            names(kBackToMainMenu, std::size(kBackToMainMenu), 0));
}

TEST(TitlePlayFlowTest, PadsGoBackFromTheItemPlayScreenToTheGridAndOnToTheMainMenu) {
  g_grid_camera_states.clear();
  EXPECT_EQ(run_walk(kBackFromItemPlay, std::size(kBackFromItemPlay)),
            names(kBackFromItemPlay, std::size(kBackFromItemPlay), 0));
  ASSERT_EQ(g_grid_camera_states.size(), 2u);
  EXPECT_EQ(g_grid_camera_states[1], g_grid_camera_states[0]) << "the camera films the grid as before";
}

}  // namespace
}  // namespace vantor::host
