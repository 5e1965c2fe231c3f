// State requests and the flow globals: what was chosen and how play was
// started. Requests queue a descriptor and mark the current state leaving.
#pragma once

#include "data/formats/data_arena.h"
#include "game/flow/state_manager.h"

#include <cstdint>
#include <memory>

namespace vantor {

enum StateKind : uint32_t {
  kStateFrontEnd = 1,
  kStateStart = 2,
  kStateDirectStart = 3,
  kStateReason = 4,
  kStatePlay = 5,
  kStateFlowReturn = 6,
};

class StartStateRequest : public StateDescriptor {
 public:
  uint32_t kind() const override { return kStateStart; }
  uint32_t reason = 0;
};

class DirectStartStateRequest : public StateDescriptor {
 public:
  uint32_t kind() const override { return kStateDirectStart; }
};

class ReasonStateRequest : public StateDescriptor {
 public:
  uint32_t kind() const override { return kStateReason; }
};

class PlayStateRequest : public StateDescriptor {
 public:
  uint32_t kind() const override { return kStatePlay; }
  uint32_t item_key = 0;
  int32_t item_index = -1;
  uint8_t is_match = 0;
};

class FlowReturnStateRequest : public StateDescriptor {
 public:
  uint32_t kind() const override { return kStateFlowReturn; }
};

class FrontEndStateRequest : public StateDescriptor {
 public:
  uint32_t kind() const override { return kStateFrontEnd; }
};

struct PlayResults;
struct MatchResults;

// Flow globals.
extern uint32_t flow_id;
extern int32_t selected_table;
extern int32_t selected_item;
extern uint32_t selected_item_key;
extern uint32_t flow_reason;
extern uint8_t next_item_unlocked;
// The kept copy of the last play's results, replaced at each commit.
extern std::unique_ptr<PlayResults> last_play_results;
// The kept copy of the last team match's results.
extern std::unique_ptr<MatchResults> last_match_results;
extern int32_t current_user_index;
extern uint8_t interrupt_flag;
extern uint8_t frontend_request_flag;
extern uint32_t frontend_request_value;
// 2 while an online game is in progress.
extern uint32_t game_kind_word;
// Set when the online link went while no online game ran.
extern uint8_t link_lost_outside_game;
// Session-clock seconds from which a shared object's owner drives it on
// every machine; 0.0 none. The shared start of an online play sets it.
extern float online_flow_deadline;

// Back to the values at start (tests and a fresh start).
void flow_globals_reset();

uint8_t state_request_first(uint8_t force);
uint8_t state_request_with_reason(uint32_t reason);
void play_request_from_table(int32_t table, int32_t item, uint32_t flow);
void play_request_item(int32_t item);
void play_request_table1(int32_t item);
void play_request_table2(int32_t item);
void play_request_table3(int32_t item);
void play_request_data(uint32_t key);
void play_request_match(uint32_t key);
void flow_object_install();
void frontend_request();
void play_user_select(int32_t user);

int32_t current_user_index_get();
uint32_t flow_state_id_get();
void selected_table_set(int32_t k);
int32_t selected_table_get();
int32_t selected_item_get();
// The text of a play-field kind's name (0 to 17; any other kind: message 0).
const char* item_kind_name(int32_t kind);
uint32_t selected_item_key_get();
// The key of the handle's block while the handle is current, else 0.
uint32_t data_handle_key_get(const DataHandle& handle);
uint8_t next_item_unlocked_get();
uint32_t flow_reason_get();
PlayResults* last_play_results_get();
// The finished play's result object that the result pages read; null when none.
inline PlayResults* session_object_get() { return last_play_results_get(); }
MatchResults* last_match_results_get();
void interrupt_flag_set();
void interrupt_flag_clear();
uint8_t interrupt_flag_get();
void frontend_request_set(uint8_t flag, uint32_t value);
uint8_t frontend_request_flag_get();
uint32_t frontend_request_value_get();
void frontend_flag_set(uint8_t b);
// Notifies every member of flow_id_set in set order.
void flow_id_set_notify_all(uint32_t argument);
uint8_t online_session_active();
// The online play's deadline: stored, 0.0 clears it.
void online_flow_deadline_set(float seconds);
// 1 when the online services hold a session object, the session layer is
// in its session and joined, and a non-zero deadline lies before the
// session clock; else 0.
uint8_t online_deadline_passed();
uint8_t selected_item_reached(int32_t table);

}  // namespace vantor
