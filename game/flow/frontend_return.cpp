/*
 * Chooses how the game goes back to the front end after a play ends or is interrupted.
 * state_request_after_play selects a route by end reason and flow_id, and
 * frontend_return_after_interruption selects one by flow_reason. Most routes combine a front-end
 * state request, an action invoked on the front end's table, and a queue that is cleared or
 * restarted. The order of these steps differs between routes and decides what is left in the
 * queue, so keep it when editing.
 */
#include "game/flow/frontend_return.h"

#include "core/text/action_queue.h"
#include "game/flow/flow_services.h"
#include "game/flow/game_object.h"
#include "game/play/play_phase.h"
#include "game/flow/state_requests.h"
#include "online/platform/platform_services.h"

namespace vantor {

namespace {

void queue_reset(int32_t action) { action_queue_restart(action_queue_get(), action, -1); }

void menu_prepare(int32_t action) {
  PlayFrontEnd& front = play_front_end();
  // Callbacks are registered before the action is invoked, so the action can already reach them.
  front.action_callbacks_register();
  front.action_table_invoke(action, 0);
}

void queue_clear() { action_queue_clear(action_queue_get()); }
void dispatch(int32_t event) { play_front_end().action_dispatch_event(event); }
uint8_t direct_start() { return game_object_get()->direct_start; }

// Flows 2 and 3: the front end, the table's menu and its event.
void return_to_table(int32_t action, int32_t event) {
  frontend_request();
  menu_prepare(action);
  // Clearing after menu_prepare removes whatever was queued up to here, so action 20 is alone in
  // the queue when the event is dispatched.
  queue_clear();
  action_queue_append(action_queue_get(), 20, -1);
  dispatch(event);
}

// The flows a play can be started by: 1 to 6.
bool flow_handled(uint32_t flow) { return flow >= 1 && flow <= 6; }

}  // namespace

void frontend_return_default(uint8_t alternate) {
  frontend_request();
  menu_prepare(alternate ? 7 : 1);
}

void frontend_return_table0() {
  queue_reset(23);
  // A direct start dispatches event 65 and only registers the callbacks, without invoking table
  // action 11.
  if (direct_start()) {
    dispatch(65);
    play_front_end().action_callbacks_register();
  } else {
    menu_prepare(11);
  }
  frontend_request();
}

void frontend_return_table2() {
  queue_reset(20);
  menu_prepare(11);
  frontend_request();
}

void frontend_return_table3() {
  queue_reset(20);
  menu_prepare(11);
  frontend_request();
}

void frontend_return_play_end() {
  queue_clear();
  play_front_end().action_callbacks_register();
  // The second clear guarantees an empty queue even if registering the callbacks queued something.
  // A direct start then invokes action 3 with nothing queued, while a normal start queues 20 and
  // invokes action 12.
  queue_clear();
  if (!direct_start()) action_queue_append(action_queue_get(), 20, -1);
  play_front_end().action_table_invoke(direct_start() ? 3 : 12, 0);
  frontend_request();
}

void frontend_return_by_flow(int32_t end_reason) {
  switch (flow_id) {
    case 1:
    case 6:
      frontend_return_play_end();
      return;
    case 2:
      return_to_table(5, 11);
      return;
    case 3:
      return_to_table(6, 12);
      return;
    // For example, end reason 5 prepares menu 2, empties the queue, leaves the session if there is
    // one, queues 20 and dispatches event 7. Reasons other than 4 and 5 dispatch event 13 first
    // and end the online session last.
    case 4: {
      frontend_request();
      menu_prepare(2);
      queue_clear();
      if (end_reason == 4) {
        play_front_end().action_table_invoke(2, 0);
        dispatch(20);
      } else if (end_reason == 5) {
        FlowServices& services = flow_services();
        if (void* session = services.online_session_object()) services.session_leave(session);
        action_queue_append(action_queue_get(), 20, -1);
        dispatch(7);
      } else {
        action_queue_append(action_queue_get(), 20, -1);
        dispatch(13);
        flow_services().online_session_end();
      }
      return;
    }
    case 5:
      // This flow makes no front-end request here; installing the flow object takes its place.
      flow_object_install();
      return;
    default:
      return;
  }
}

void frontend_return_by_flow_reason2() {
  switch (flow_id) {
    case 1: frontend_return_table0(); return;
    case 2: frontend_return_table2(); return;
    case 3: frontend_return_table3(); return;
    case 4:
      frontend_request();
      menu_prepare(2);
      queue_clear();
      dispatch(34);
      return;
    case 5: flow_object_install(); return;
    // Unlike flow 1, this flow shows the header and does not look at direct start.
    case 6:
      queue_reset(23);
      play_front_end().frontend_header_show();
      menu_prepare(11);
      frontend_request();
      return;
    default: return;
  }
}

void state_request_after_play(int32_t end_reason) {
  if (!flow_handled(flow_id)) {
    frontend_return_default(0);
    return;
  }
  // With flow 2, end reason 2 leads to frontend_return_table2, while end reason 3 leads to
  // return_to_table with action 5 and event 11.
  if (end_reason == 2) {
    frontend_return_by_flow_reason2();
  } else {
    frontend_return_by_flow(end_reason);
  }
}

void frontend_return_after_interruption() {
  // Without an entry for user slot 0 there is no user to return with, so the first state is
  // requested again.
  if (!get_user_slot_entry(0)) {
    state_request_first(0);
    return;
  }
  switch (flow_reason) {
    case 7:
    case 11:
      queue_reset(20);
      menu_prepare(3);
      frontend_request();
      return;
    case 8:
      queue_reset(23);
      frontend_return_table0();
      return;
    case 12:
      state_request_first(0);
      return;
    default:
      queue_clear();
      // The flow and table choices are forgotten here; 0 is a flow that flow_handled rejects, so
      // nothing is taken for a play in progress.
      flow_id = 0;
      selected_table = -1;
      frontend_return_default(0);
      return;
  }
}

}  // namespace vantor
