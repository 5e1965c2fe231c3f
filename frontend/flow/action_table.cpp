/*
 * Runs the front end as a state machine over one table of callbacks. Outside events arrive through
 * action_dispatch_event, which turns some into an action and queues those the entered action
 * doesn't claim. The frame step moves camera, grid, scene and front state, then lets the current
 * callback name its successor. Both paths switch through action_table_invoke. Until front_setup
 * has built the callbacks, a switch only records the id and restarts the time.
 */
#include "frontend/flow/action_table.h"

#include "core/text/action_queue.h"
#include "frontend/constants.h"
#include "frontend/model/front_state.h"
#include "frontend/flow/front_actions.h"
#include "frontend/screens/online_notice.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "frontend/menu_scene/menu_scene.h"
#include "game/flow/game_object.h"
#include "game/play/play_phase.h"
#include "online/services/online_services.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/bars/ui_panel_host.h"

namespace vantor {

ActionTable action_state;

namespace {

// Without a game object the full set of actions is used.
bool alternate_front_end() {
  const GameObject* g = game_object_get();
  return g != nullptr && g->reduced_front_end != 0;
}

ActionCallback* state_at(const ActionTable* table, int32_t id) {
  if (table->states == nullptr || id < 0 || id >= kActionTableSize) return nullptr;
  return table->states[id];
}

// Frees the array at exit.
struct TableTeardown {
  ~TableTeardown() { action_table_destroy(&action_state); }
} g_teardown;

}  // namespace

void action_table_construct(ActionTable* table) {
  table->current_id = 0;
  table->time_in_state = 0.0f;
  table->states = nullptr;
}

// Nulling the array makes a second call harmless and lets front_setup build the callbacks again.
void action_table_destroy(ActionTable* table) {
  if (table->states == nullptr) return;
  for (int32_t i = 0; i < kActionTableSize; ++i) {
    delete table->states[i];
    table->states[i] = nullptr;
  }
  delete[] table->states;
  table->states = nullptr;
}

// Invoking the current id does nothing: enter doesn't rerun, the time runs on and *handled stays
// unwritten, so callers preset it to 0. During enter, current_id is still the old id; a nested
// switch made there is overwritten by this one.
void action_table_invoke(ActionTable* table, int32_t id, uint8_t* handled) {
  if (table == nullptr || id == table->current_id) return;
  // An id without a callback claims nothing: the caller queues the event.
  uint8_t flag = 0;
  if (ActionCallback* state = state_at(table, id)) state->enter(table->current_id, &flag);
  if (handled != nullptr) *handled = flag;
  table->current_id = id;
  table->time_in_state = 0.0f;
}

void action_dispatch_event(ActionTable* table, int32_t event) {
  if (table == nullptr) return;
  ActionQueue* queue = action_queue_get();
  if (event == 5) {
    online_services_set_modes(get_online_services(), 0, 0);
    // Read before the push below, so it still names the action queued ahead of this event.
    const int32_t last = action_queue_last_action(queue);
    online_notice_set(front_global_object_get(), last, -1, last);
  }
  uint8_t handled = 0;
  int32_t target = -1;
  switch (event) {
    case 11: target = 5; break;
    case 12: target = 6; break;
    case 20:
      if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_close(host, 0);
      target = 2;
      break;
    case 22: target = 9; break;
    case 23: {
      // Menu states other than 1 and 2 name no action.
      const int32_t kind = menu_object != nullptr ? menu_object->mode : 0;
      if (kind == 1) target = 3;
      else if (kind == 2) target = 4;
      break;
    }
    // Going through idle makes action 2 see 0 as its previous id, for which it sets up its screen.
    // From action 10, say, a direct switch would match none of its cases, and from action 2 itself
    // nothing would run.
    case 46: {
      uint8_t dropped = 0;
      action_table_invoke(table, 0, &dropped);
      target = 2;
      break;
    }
    case 61: target = 3; break;
    default: break;
  }
  if (target >= 0) {
    action_table_invoke(table, target, &handled);
    if (handled) return;
  }
  // Reached with no target, with the target already current, or unclaimed. Action 2 entered from 1
  // claims event 20 because it pushes 20 itself; queuing here too would repeat it.
  action_queue_push(queue, event);
}

void action_invoke_id10(ActionTable* table) {
  uint8_t dropped = 0;
  action_table_invoke(table, 10, &dropped);
}

void action_table_reset(ActionTable* table) {
  uint8_t dropped = 0;
  action_table_invoke(table, 0, &dropped);
  // The plate's buffer goes and a looping sound is stopped, not dropped.
  front_state_release(&front_state_record);
  if (menu_scene != nullptr) menu_scene->on_action_reset();
}

// The models move first so that the callback's tests, such as a finished camera flight, see this
// frame's state. A newly entered action gets its first update on the next frame.
void action_table_step(ActionTable* table, float seconds) {
  if (table == nullptr || play_is_suspended(0)) return;
  if (table->current_id == 0) return;
  if (menu_camera != nullptr) menu_camera->camera_step(seconds);
  if (menu_object != nullptr) menu_object->menu_grid_update(seconds);
  if (menu_scene != nullptr) menu_scene_step(menu_scene, seconds);
  front_state_update(&front_state_record, seconds);
  table->time_in_state += seconds;
  if (ActionCallback* state = state_at(table, table->current_id)) {
    // The callback receives the total time in its action, not the frame time.
    const int32_t next = state->update(table->time_in_state);
    if (next != table->current_id) {
      uint8_t handled = 0;
      action_table_invoke(table, next, &handled);
    }
  }
}

// The scene and the plate are drawn by the render layer's scene pass.
void action_table_draw(ActionTable*) {}

// Fires once per visit: the switch to 9 makes the check for action 3 fail on the next call.
void action_table_auto_advance(ActionTable* table) {
  ActionQueue* queue = action_queue_get();
  if (!alternate_front_end() || table->current_id != 3 || action_queue_last_action(queue) != 61) return;
  if (menu_camera == nullptr || !keyframe_track_finished(menu_camera)) return;
  sound_trigger(27);
  uint8_t dropped = 0;
  action_table_invoke(table, 9, &dropped);
}

// Leaves action 0 current, so stepping stays off until another action is invoked. The variant is
// read only when the array is built; later calls keep those callbacks.
void front_setup(ActionTable* table) {
  uint8_t dropped = 0;
  action_table_invoke(table, 0, &dropped);
  menu_object_ensure();
  menu_camera_ensure();
  MenuScene* scene = menu_scene_ensure();
  scene->on_open();
  front_mode_switch(scene, 1);
  front_state_init(&front_state_record);
  front_state_set(&front_state_record, 0);
  if (table->states != nullptr) return;
  // The parentheses zero the array, which state_at relies on: the reduced set fills 5 of the 13
  // entries and the other 8 must read as null.
  table->states = new ActionCallback*[kActionTableSize]();
  front_actions_create(table->states, alternate_front_end());
}

bool front_selected_item_unlocked(const ActionTable* table) {
  const int32_t id = table->current_id;
  if ((id != 3 && id != 4 && id != 6) || menu_object == nullptr) return false;
  return grid_selected_item_unlocked(menu_object) != 0;
}

}  // namespace vantor
