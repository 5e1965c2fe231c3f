#include "frontend/flow/front_actions.h"

#include <bit>
#include <cstring>


#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/screens/front_screen_flag.h"
#include "frontend/model/front_end_state.h"
#include "frontend/model/front_state.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "frontend/menu_scene/constants.h"
#include "frontend/menu_scene/menu_scene.h"
#include "data/formats/data_arena.h"
#include "data/records/player_record.h"
#include "game/data/data_lookup.h"
#include "game/flow/player_table.h"
#include "game/flow/state_requests.h"
#include "online/services/online_services.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/bars/ui_panel_host.h"

namespace vantor {

namespace {

namespace fc = frontend_constants;

ActionQueue* queue() { return action_queue_get(); }
void mode(int32_t m) {
  if (menu_scene != nullptr) front_mode_switch(menu_scene, m);
}
void seq(uint32_t n) {
  if (menu_camera != nullptr) menu_camera->menu_camera_set_state(n);
}
void fstate(int32_t s) { front_state_set(&front_state_record, s); }
void focus(uint8_t f) {
  if (menu_object != nullptr) front_set_focus_flag(menu_object, f);
}
void qflag(int32_t b) { action_queue_set_flag(queue(), b); }
// A screen of the flow: the focus cleared, then the scene's mode, the
// camera's sequence and the front state.
void scene(int32_t m, uint32_t n, int32_t s) {
  focus(0);
  mode(m);
  seq(n);
  fstate(s);
}
bool push(int32_t a) { return action_queue_push(queue(), a); }
void menu(int32_t n, int32_t k) {
  if (menu_object != nullptr) menu_object->menu_grid_set_mode(n, k);
}
void select0() {
  if (menu_object != nullptr) grid_select_element(menu_object, 0);
}
void select_record() {
  if (menu_object != nullptr) grid_select_last_chosen(menu_object);
}
void select_saved() {
  if (menu_object != nullptr) grid_select_highest_unlocked(menu_object);
}
bool finished() { return menu_camera == nullptr || keyframe_track_finished(menu_camera); }
uint32_t scene_mode() { return front_end_mode(); }
uint32_t front_state() { return front_state_record.state; }
int32_t menu_state() { return menu_object != nullptr ? menu_object->mode : 0; }
int32_t last_action() { return action_queue_last_action(queue()); }
void set_handled(uint8_t* handled) {
  if (handled != nullptr) *handled = 1;
}
// The scene's shift on the way back to the grid turns the lowered grid half
// a turn away from the camera: it is held within a short swing of its rest
// instead, so the grid shows while the camera flies and the follow spring
// then swings it in.
void hold_grid_near() {
  if (menu_scene != nullptr) menu_scene_scroll_near(menu_scene, menu_scene_constants::kIntroSwing);
}
// The route flag of the flow: a return from play that asked for the table.
bool route_flag() { return frontend_request_flag_get() != 0; }

}  // namespace

// The page after an online game: the teams' outcome when the game was
// played in teams, else the player's progress; -1 offline.
int32_t online_after_play_action() {
  OnlineServices* services = online_services_existing();
  if (services == nullptr || online_session_get(services) == nullptr) return -1;
  const PlayerTable* table = player_tiles_table_get();
  return table != nullptr && table->result_mode != 1 ? fc::kActionOutcomeTiles : fc::kActionLevelProgress;
}

void menu_state_action_push() {
  const int32_t last = last_action();
  if (const int32_t online = online_after_play_action(); online >= 0 && last != 5) {
    if (last != online) {
      action_queue_clear(queue());
      push(online);
    }
  } else if (last != 5) {
    switch (menu_state()) {
      case 1:
        // A play of several local entries ranks them; a single play climbs
        // its records, then shows its result.
        if (last != fc::kActionPlayResult && last != fc::kActionClimbResult && last != fc::kActionScoreClimb &&
            last != fc::kActionPlayResults) {
          action_queue_clear(queue());
          push(std::popcount(frontend_request_value_get()) > 1 ? fc::kActionPlayResults : fc::kActionScoreClimb);
        }
        break;
      case 2: {
        // The local join's grid ranks its joined users' play the same way.
        const int32_t page =
            std::popcount(frontend_request_value_get()) > 1 ? fc::kActionPlayResults : fc::kActionResultTable2;
        if (last != page) push(page);
        break;
      }
      case 3:
      case 4:
        // The challenge and records grids close a play with the session
        // summary, whose return re-enters their grid (events 11 and 12).
        if (last != fc::kActionSessionSummary) push(fc::kActionSessionSummary);
        break;
      default: break;
    }
  }
  qflag(0);
}

void FrontAction0::enter(int32_t, uint8_t*) {
  mode(0);
  seq(0);
  fstate(0);
  focus(0);
  qflag(0);
}

void FrontAction1::enter(int32_t, uint8_t*) {
  mode(1);
  seq(1);
  fstate(0);
  focus(0);
  qflag(1);
}

int32_t FrontAction1::update(float) {
  if (scene_mode() == 2 && front_state() == 0) fstate(1);
  return front_state() == 2 ? 2 : 1;
}

void FrontAction2::enter(int32_t previous, uint8_t* handled) {
  previous_action = previous;
  switch (previous) {
    case 1:
      set_handled(handled);
      push(20);
      [[fallthrough]];
    case 0:
    case 7:
      mode(2);
      seq(1);
      fstate(2);
      focus(0);
      qflag(0);
      break;
    case 3:
    case 4:
    case 5:
    case 6:
      set_handled(handled);
      mode(9);
      seq(7);
      fstate(0);
      focus(0);
      qflag(1);
      break;
    default: break;
  }
}

int32_t FrontAction2::update(float) {
  if (previous_action >= 3 && previous_action <= 6) {
    if (front_state() == 2) {
      front_flags_reset();
      action_queue_restart(queue(), 20, -1);
      action_queue_append(queue(), 23, -1);
      action_queue_back(queue());
      previous_action = 0;
      qflag(0);
    } else if (scene_mode() == 2 && finished() && front_state() == 0) {
      fstate(1);
      qflag(1);
    }
  }
  return 2;
}

namespace {
// The grid actions 3 and 4 enter the same way; `grid` is the menu's grid.
void grid_action_enter(int32_t previous, int32_t grid) {
  switch (previous) {
    case 1:
      push(23);
      qflag(1);
      menu(grid, 13);
      select_record();
      scene(2, 1, 3);
      break;
    case 2:
      menu(grid, 13);
      select_record();
      scene(2, 1, 3);
      qflag(1);
      break;
    case 9:
    case 11: {
      const bool routed = previous == 11 && route_flag();
      menu(grid, 13);
      scene(routed ? 13 : 11, routed ? 16 : 9, 0);
      qflag(1);
      break;
    }
    case 12:
      menu(grid, 13);
      focus(1);
      mode(3);
      seq(2);
      fstate(0);
      qflag(0);
      break;
    default: break;
  }
}

// The grid actions 3 and 4 follow the scene the same way; `id` is the action
// that stays current.
int32_t grid_action_update(int32_t previous_action, int32_t id) {
  if (previous_action == 9) {
    // Back from the item play: the camera has flown out to the overview;
    // the cells rise under it. While it flies the lowered grid stays in
    // view (the scene's shift turned it half a turn away).
    if (scene_mode() == 7) hold_grid_near();
    if (scene_mode() == 7 && finished()) {
      mode(14);
      qflag(1);
      return id;
    }
  } else if (previous_action == 11) {
    if (scene_mode() == 7 && !finished() && menu_scene != nullptr) menu_scene_scroll_settle(menu_scene);
    if (scene_mode() == 7 && finished()) {
      select_saved();
      // The item view is built from where the selected item stands now:
      // the drum has spun while the cells were down, and the saved item may
      // sit on another row. It turns to its rest first, so the view films
      // the item where it stays.
      if (menu_scene != nullptr) menu_scene_scroll_settle(menu_scene);
      seq(4);
      mode(14);
      qflag(1);
      return id;
    }
    if (scene_mode() == 4) {
      mode(11);
      seq(17);
      qflag(1);
      return id;
    }
  } else if (scene_mode() == 2 && front_state() == 0) {
    mode(8);
    seq(6);
    qflag(1);
  }
  if (scene_mode() == 3 && finished()) {
    focus(1);
    qflag(0);
  }
  return id;
}
}  // namespace

void FrontAction3::enter(int32_t previous, uint8_t*) {
  previous_action = previous;
  // A start from action 0 enters as one from action 1.
  grid_action_enter(previous == 0 ? 1 : previous, 1);
}

int32_t FrontAction3::update(float) { return grid_action_update(previous_action, 3); }

void FrontAction4::enter(int32_t previous, uint8_t*) {
  previous_action = previous;
  grid_action_enter(previous, 2);
}

int32_t FrontAction4::update(float) { return grid_action_update(previous_action, 4); }

namespace {
void menu_kind_enter(int32_t n, int32_t previous) {
  switch (previous) {
    case 2:
      menu(n, 13);
      select0();
      scene(2, 1, 3);
      qflag(1);
      break;
    case 0:
    case 11:
      menu(n, 13);
      focus(0);
      mode(3);
      fstate(0);
      seq(previous == 0 ? 14 : 9);
      qflag(1);
      break;
    default: break;
  }
}

// The paired grids stand wider than the overview shows: once the grid is up
// the camera takes the item view of the selected item (the overview's move
// to it first), and builds it again for each newly selected cell.
void menu_kind_follow(int32_t* viewed_cell) {
  if (menu_camera == nullptr || menu_object == nullptr || !finished()) return;
  const int32_t cell = menu_object->selected_row * menu_object->column_count + menu_object->selected_column;
  if (menu_camera->state == 2) {
    seq(8);
    *viewed_cell = cell;
  } else if (menu_camera->state == 3 && cell != *viewed_cell) {
    seq(3);
    *viewed_cell = cell;
  }
}

void menu_kind_update(int32_t* viewed_cell) {
  if (scene_mode() == 2 && front_state() == 0) {
    mode(8);
    seq(6);
    qflag(1);
  }
  if (scene_mode() == 3 && finished()) {
    focus(last_action() != 5 ? 1 : 0);
    qflag(0);
  }
  if (scene_mode() == 3) menu_kind_follow(viewed_cell);
}
}  // namespace

void FrontAction5::enter(int32_t previous, uint8_t*) {
  previous_action = previous;
  viewed_cell = -1;
  menu_kind_enter(menu_kind, previous);
}

int32_t FrontAction5::update(float) {
  menu_kind_update(&viewed_cell);
  return id;
}

FrontAction7::FrontAction7() {
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 10; ++i) records[r].values[i] = fc::kAction7Records[r][i];
}

void FrontAction7::enter(int32_t, uint8_t*) {
  mode(2);
  seq(1);
  fstate(1);
  focus(0);
}

int32_t FrontAction7::update(float) { return front_state() == 2 ? 2 : 7; }

namespace {
// The grid's page is 23 from the main menu and 61 on the way back from a
// result (the same page under the grid's title): either one leads on to the
// item play page.
bool grid_page_newest() {
  const int32_t last = last_action();
  return last == fc::kActionGridDetails || last == fc::kActionGridAgain;
}
}  // namespace

void FrontAction9::enter(int32_t previous, uint8_t* handled) {
  if (grid_page_newest()) set_handled(handled);
  if (previous == 3 || previous == 4) {
    scene(10, 8, 0);
    qflag(1);
  } else if (previous == 11) {
    scene(4, 3, 4);
    qflag(0);
  }
}

int32_t FrontAction9::update(float) {
  if (grid_page_newest() && finished()) {
    fstate(4);
    if (push(fc::kActionItemPlay)) qflag(0);
  }
  return 9;
}

namespace {
// Plays of the challenge and records grids start without the player's
// chosen entry and item. With no controlling user nothing is stored.
void saved_choices_clear() {
  PlayerRecord* record = menu_active_player_record();
  if (record == nullptr) return;
  record->set_i32(rec::selected_profile_entry, -1);
  record->set_i32(rec::selected_upgrade_entry, -1);
}
}  // namespace

void FrontAction10::enter(int32_t previous, uint8_t*) {
  ui_overlay_show(queue(), 0, nullptr);
  if (previous == 3 || previous == 9 || previous == 11) {
    scene(4, 10, 4);
    qflag(1);
  } else if (previous == 5 || previous == 6) {
    // A paired grid's camera at its item view flies in from there.
    scene(15, menu_camera != nullptr && menu_camera->state == 3 ? 10 : 15, 6);
    qflag(1);
  }
}

int32_t FrontAction10::update(float) {
  if (!finished()) return 10;
  MenuGridItem* item = menu_object != nullptr ? grid_selected_item(menu_object) : nullptr;
  const int32_t id = item != nullptr ? item->element_index : -1;
  if (item != nullptr) {
    switch (menu_state()) {
      // The solo grid lists table 0: a play of one.
      case 1: play_request_item(id); break;
      // The local join's grid lists table 1: its joined users play together.
      case 2: play_request_table1(id); break;
      case 3:
        // The challenge grid lists the levels of parameter table 2; its
        // flow returns to that grid.
        saved_choices_clear();
        play_request_table2(id);
        break;
      case 4: {
        // A records grid cell is a mode block: its first word names the
        // mode slot whose item is played.
        saved_choices_clear();
        DataHandle block;
        global_handle_table_get(&block, uint32_t(id));
        if (const auto* slot = static_cast<const uint32_t*>(data_handle_resolve(block)))
          play_request_table3(int32_t(*slot));
        break;
      }
      default: break;
    }
  }
  qflag(0);
  front_fade_white(fc::kPlayStartFadeSpeed);
  return 0;
}

// Without a session object (no play ran) the visit has no second stage.
void FrontAction11::enter(int32_t, uint8_t*) {
  alternate = 0;
  phase = 0;
  // The drum spun on while the camera flew in to play; the way back films
  // the item where the follow spring brings it to rest, not where it was.
  if (menu_scene != nullptr) menu_scene_scroll_settle(menu_scene);
  scene(4 + alternate, 12u + alternate, 4 + alternate);
  qflag(1);
}

int32_t FrontAction11::update(float) {
  switch (phase) {
    case 0:
      if (!finished()) break;
      if (alternate) {
        mode(12);
        fstate(0);
        phase = 1;
        qflag(1);
      } else {
        phase = 3;
        menu_state_action_push();
      }
      break;
    case 1:
      if (scene_mode() == 6) {
        phase = 2;
        seq(11);
        qflag(1);
      }
      break;
    case 2:
      if (finished()) {
        phase = 3;
        sound_trigger(33);
        fstate(4);
        menu_state_action_push();
      }
      break;
    default: break;
  }
  return 11;
}

void FrontAction12::enter(int32_t, uint8_t*) {
  scene(11, 14, 0);
  qflag(1);
}

int32_t FrontAction12::update(float) {
  // The cells lowered to rest rise again into the grid.
  if (scene_mode() == 7) hold_grid_near();
  if (scene_mode() == 7 && finished()) {
    mode(14);
    qflag(1);
  }
  if (scene_mode() == 3 && finished()) {
    push(23);
    qflag(0);
    return menu_state() == 1 ? 3 : 4;
  }
  return 12;
}

void ReducedAction0::enter(int32_t, uint8_t*) {
  fstate(0);
  qflag(0);
}

void ReducedAction1::enter(int32_t, uint8_t*) {
  menu(1, 9);
  select_record();
  scene(3, 2, 0);
  qflag(0);
}

int32_t ReducedAction3::update(float) {
  if (finished() && front_state() == 4) {
    focus(1);
    qflag(0);
    fstate(0);
  }
  return 3;
}

void ReducedAction8::enter(int32_t previous, uint8_t*) {
  if (previous == 0 || previous == 1 || previous == 3) {
    menu(1, 9);
    select_record();
    focus(1);
    mode(3);
    seq(2);
    fstate(0);
    qflag(0);
  } else if (previous == 9) {
    scene(11, 14, 4);
    qflag(1);
  }
  uint8_t h = 0;
  action_table_invoke(&action_state, 3, &h);
  if (!h) push(61);
}

void ReducedAction9::enter(int32_t, uint8_t*) {
  scene(10, 15, 4);
  qflag(1);
}

int32_t ReducedAction9::update(float) {
  if (finished() && scene_mode() == 4) {
    mode(0);
    fstate(0);
    if (push(66)) {
      const char* a = get_message_text(id_table_lookup(action_queue_previous_action(queue())));
      const char* b = get_message_text(id_table_lookup(22));
      char record[3 * 128] = {};
      std::strncpy(record, b ? b : "", 127);
      std::strncpy(record + 128, fc::kPanelSecondText, 127);
      std::strncpy(record + 256, a ? a : "", 127);
      if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_open(host, record);
    }
    qflag(0);
  }
  return 9;
}

void front_actions_create(ActionCallback** states, bool alternate) {
  if (alternate) {
    states[0] = new ReducedAction0;
    states[1] = new ReducedAction1;
    states[3] = new ReducedAction3;
    states[8] = new ReducedAction8;
    states[9] = new ReducedAction9;
    return;
  }
  states[0] = new FrontAction0;
  states[1] = new FrontAction1;
  states[7] = new FrontAction7;
  states[2] = new FrontAction2;
  states[3] = new FrontAction3;
  states[4] = new FrontAction4;
  states[5] = new FrontAction5;
  states[6] = new FrontAction6;
  states[9] = new FrontAction9;
  states[10] = new FrontAction10;
  states[11] = new FrontAction11;
  states[12] = new FrontAction12;
}

// The front end takes no step of its own when the play notice is dismissed:
// the notice goes and play runs on.
void frontend_notice_dismissed() {}

}  // namespace vantor
