/*
 * Turns a choice of what runs next into a queued descriptor, and keeps the flow globals that tell
 * later code what was chosen. Each request also marks the current state leaving, so the manager
 * switches on a later fixed step. The local enqueue adds behind pending descriptors, while request
 * drops them first. Without a manager the descriptor is simply freed, though the globals still
 * change.
 */
#include "game/flow/state_requests.h"

#include "core/text/message_texts.h"
#include "core/text/text_services.h"
#include "game/flow/constants.h"
#include "game/flow/flow_services.h"
#include "game/flow/flow_small_services.h"
#include "game/flow/flow_states.h"
#include "game/flow/game_object.h"
#include "game/scoring/match_results.h"
#include "game/scoring/play_results.h"

namespace vantor {

namespace fc = flow_constants;

uint32_t flow_id = 0;
// -1 means the play was not chosen from a table, as after a start by data key.
int32_t selected_table = -1;
int32_t selected_item = -1;
uint32_t selected_item_key = 0;
uint32_t flow_reason = 0;
uint8_t next_item_unlocked = 0;
std::unique_ptr<PlayResults> last_play_results;
std::unique_ptr<MatchResults> last_match_results;
int32_t current_user_index = -1;
uint8_t interrupt_flag = 0;
uint8_t frontend_request_flag = 0;
uint32_t frontend_request_value = 0;
uint32_t game_kind_word = 0;
uint8_t link_lost_outside_game = 0;
float online_flow_deadline = 0.0f;

// The two kept result objects are not touched here.
void flow_globals_reset() {
  flow_id = 0;
  selected_table = -1;
  selected_item = -1;
  selected_item_key = 0;
  flow_reason = 0;
  next_item_unlocked = 0;
  current_user_index = -1;
  interrupt_flag = 0;
  frontend_request_flag = 0;
  frontend_request_value = 0;
  game_kind_word = 0;
  link_lost_outside_game = 0;
  online_flow_deadline = 0.0f;
}

namespace {
void mark_current_leaving() {
  if (state_manager && state_manager->current) state_manager->current->leaving = 1;
}

// Waits its turn: if A is already pending, d is built only after A's state has left in its turn.
void enqueue(std::unique_ptr<StateDescriptor> d) {
  if (state_manager) state_manager_enqueue(*state_manager, std::move(d));
  mark_current_leaving();
}

void request(std::unique_ptr<StateDescriptor> d) {
  if (state_manager) state_manager_request(*state_manager, std::move(d));
  mark_current_leaving();
}
}  // namespace

// direct_start wins over force. Otherwise an open online session or a non-zero force gives the
// online reason, and only a local start closes the online services.
uint8_t state_request_first(uint8_t force) {
  FlowServices& services = flow_services();
  std::unique_ptr<StateDescriptor> d;
  if (game_object_get()->direct_start) {
    d = std::make_unique<DirectStartStateRequest>();
  } else {
    auto start = std::make_unique<StartStateRequest>();
    start->reason = fc::kStartReasonLocal;
    if (services.online_session_id() != 0 || force) {
      start->reason = fc::kStartReasonOnline;
    } else {
      services.online_services_close(1);
    }
    d = std::move(start);
  }
  request(std::move(d));
  return 1;
}

// The descriptor has no field for the reason, so flow_reason carries it; a second call before the
// switch overwrites the first reason. Reasons 7 and 11 both clear the focus flag, and 11 also
// resets the action queue.
uint8_t state_request_with_reason(uint32_t reason) {
  FlowServices& services = flow_services();
  if (reason == 7 || reason == 11) services.front_set_focus_flag(0);
  if (reason == 11) services.action_queue_reset(fc::kReasonResetAction, -1);
  flow_reason = reason;
  enqueue(std::make_unique<ReasonStateRequest>());
  return 1;
}

// Records the choice in the globals and in the descriptor, so code that never sees the descriptor
// can still tell what was started.
void play_request_from_table(int32_t table, int32_t item, uint32_t flow) {
  selected_item = item;
  selected_table = table;
  flow_id = flow;
  auto d = std::make_unique<PlayStateRequest>();
  d->item_key = flow_services().params_table_item_key(table, item);
  d->item_index = item;
  d->is_match = 0;
  // Must be read before the move on the next line, which leaves d null.
  selected_item_key = d->item_key;
  enqueue(std::move(d));
}

// These four fix the pairing of table and flow id: tables 0, 1, 2 and 3 go with ids 1, 6, 2 and 3.
// For example, play_request_table1(4) sets table 1, item 4 and flow id 6.
void play_request_item(int32_t item) { play_request_from_table(0, item, 1); }
void play_request_table1(int32_t item) { play_request_from_table(1, item, 6); }
void play_request_table2(int32_t item) { play_request_from_table(2, item, 2); }
void play_request_table3(int32_t item) { play_request_from_table(3, item, 3); }

namespace {
// Builds a play named by its key alone. Table and item index become -1 here, so a choice left from
// an earlier table play cannot be mistaken for this one.
std::unique_ptr<PlayStateRequest> data_play(uint32_t key, uint8_t is_match, uint32_t flow) {
  selected_item = -1;
  auto d = std::make_unique<PlayStateRequest>();
  d->item_key = key;
  d->item_index = -1;
  d->is_match = is_match;
  selected_item_key = key;
  flow_id = flow;
  selected_table = -1;
  return d;
}
}  // namespace

// A plain data play queues behind pending states under flow id 5, while a match uses id 4 and
// discards those states first.
void play_request_data(uint32_t key) { enqueue(data_play(key, 0, 5)); }
void play_request_match(uint32_t key) { request(data_play(key, 1, 4)); }

// Shares flow id 5 with play_request_data, but leaves selected_item and its key as they were.
void flow_object_install() {
  if (state_manager) state_manager_enqueue(*state_manager, std::make_unique<FlowReturnStateRequest>());
  flow_id = 5;
  selected_table = -1;
  mark_current_leaving();
}

void frontend_request() {
  flow_services().friends_list_refresh(0);
  enqueue(std::make_unique<FrontEndStateRequest>());
}

// The user index, slot and lock are set before play_request, so code run by that call can already
// read them.
void play_user_select(int32_t user) {
  FlowServices& services = flow_services();
  current_user_index = user;
  services.active_user_slot_set(user);
  services.session_lock_set(1);
  services.play_request(user);
}

int32_t current_user_index_get() { return current_user_index; }
uint32_t flow_state_id_get() { return flow_id; }
void selected_table_set(int32_t k) { selected_table = k; }
int32_t selected_table_get() { return selected_table; }
int32_t selected_item_get() { return selected_item; }

const char* item_kind_name(int32_t kind) { return get_message_text(int32_t(message_id_for_slot18(uint32_t(kind)))); }
uint32_t selected_item_key_get() { return selected_item_key; }
uint32_t data_handle_key_get(const DataHandle& handle) { return data_handle_block_id(handle); }
uint8_t next_item_unlocked_get() { return next_item_unlocked; }
uint32_t flow_reason_get() { return flow_reason; }
// Borrowed pointers, null when nothing is kept. Replacing the owned results frees the old object,
// so do not hold one across a commit.
PlayResults* last_play_results_get() { return last_play_results.get(); }
MatchResults* last_match_results_get() { return last_match_results.get(); }
void interrupt_flag_set() { interrupt_flag = 1; }
void interrupt_flag_clear() { interrupt_flag = 0; }
uint8_t interrupt_flag_get() { return interrupt_flag; }

void frontend_request_set(uint8_t flag, uint32_t value) {
  frontend_request_flag = flag;
  frontend_request_value = value;
}
uint8_t frontend_request_flag_get() { return frontend_request_flag; }
uint32_t frontend_request_value_get() { return frontend_request_value; }
void frontend_flag_set(uint8_t b) { request_param_a.flag = b; }

void flow_id_set_notify_all(uint32_t argument) {
  // A member may join or leave the set while it is notified: step on from
  // the last key instead of holding an iterator.
  auto& set = flow_id_set();
  for (auto it = set.begin(); it != set.end();) {
    FlowIdSetMember* member = *it;
    member->flow_id_notify(argument);
    // Only the key value is needed, so this works even if the member has just removed itself:
    // after A in a set of A, B, C it finds B. A member that joins later in the order is still
    // notified in this call.
    it = set.upper_bound(member);
  }
}

uint8_t online_session_active() { return flow_services().online_session_id() != 0 ? 1 : 0; }

void online_flow_deadline_set(float seconds) { online_flow_deadline = seconds; }

uint8_t online_deadline_passed() {
  FlowServices& services = flow_services();
  if (services.online_session_object() == nullptr || !services.session_layer_joined()) return 0;
  // 0.0 means no deadline and must be caught here, since any positive clock would otherwise count
  // as past it.
  if (online_flow_deadline == 0.0f) return 0;
  // Strictly before the clock: a deadline of 30.0 gives 0 at 30.0 seconds and 1 at 30.5.
  return online_flow_deadline < services.session_clock_seconds() ? 1 : 0;
}

// Only tables 0 and 1 have a limit to ask for. The limit itself is excluded: with a limit of 5,
// item 4 gives 1 and item 5 gives 0.
uint8_t selected_item_reached(int32_t table) {
  if (table != 0 && table != 1) return 0;
  return selected_item < flow_services().progress_limit(table) ? 1 : 0;
}

}  // namespace vantor
