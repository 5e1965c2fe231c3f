// The play session: the object the play game state holds for the play in
// progress, from play start and enter play through the per-step update to
// the teardown that dispatches the results. The entity layer, the UI and
// the HUD reach the current play through the registry's play_rules_slot.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/bases/ui_input_event.h"
#include "game/play/play_constants.h"
#include "game/spawn/factory_services.h"
#include "game/world/registered_object.h"
#include "platform/maths/vector_math.h"

namespace vantor {

// A play session's participant pointers.
inline constexpr size_t kSessionParticipantSlots = 12;

class Spawner;
class ParticipantSpawner;
class ScriptedEntity;
class ShapedKind;
class SharedObject;
struct ParticipantRecord;
struct PlayResults;
struct ScriptContext;

class PlaySessionObject : public RegisteredObject {
 public:
  // play_session_construct: the fields' initial values, the spawner, the
  // input handler, the object list, the shared object and the team events.
  PlaySessionObject();
  // play_session_destroy.
  ~PlaySessionObject() override;

  int32_t data_id = 0;
  int32_t entry_id = 0;
  ScriptContext* script_context = nullptr;  // owned
  ShapedKind* play_field = nullptr;         // owned
  int32_t unused_word_a = 0;
  float activity_level = 0.0f;
  uint32_t threshold_top;
  uint32_t threshold_middle;
  uint32_t threshold_low;
  int32_t seconds_left_shown;
  int32_t tiers_announced = 0;
  uint8_t start_flag = 0;
  uint8_t objective_mode = 0;
  uint8_t objective_done[2] = {};
  int32_t team_remaining[2] = {};
  int32_t stage_size[2][10] = {};
  int32_t team_stage_count[2] = {};
  int32_t team_stage[2] = {};
  ParticipantSpawner* participant_spawner = nullptr;  // owned
  Spawner* named_spawner = nullptr;              // owned
  ScriptedEntity* team_receiver = nullptr;
  uint8_t enter_flag = 0;
  float enter_scale = 0.0f;
  uint8_t extra_results_flag = 0;
  uint8_t delayed_spawn_pending = 0;
  float delayed_spawn_timer;
  float pending_bonus_time = 0.0f;
  int32_t bonus_value = 0;
  float flow2_value = 0.0f;
  // The background track's event name; null or empty: none.
  const char* sound_track = nullptr;
  uint8_t overtime_shown = 0;
  // The notice of a failed script went up.
  uint8_t script_failure_shown = 0;
  SharedObject* shared_link = nullptr;  // owned
  int32_t unused_word_b = 0;
  float unused_float = 0.0f;
  ParticipantRecord* participants[kSessionParticipantSlots] = {};
  PlayStatsObject stats_object;
  int32_t mode_id = 0;
  uint8_t open_flag = 0;
  // The continue offer's price in rush; doubles with each continue taken.
  int32_t continue_price = 0;
  // What the game camera reads of the play for a participant's focus event.
  uint8_t focus_camera_on = play_constants::kFocusCameraOn;
  float focus_distance_floor = play_constants::kFocusDistanceFloor;
};

// The deleting destructor: destroys, and frees when bit 0 of the flags is set.
void play_session_delete(PlaySessionObject* session, uint32_t flags);

// The end countdown's hold: while set, the input handler zeroes the countdown.
extern uint8_t end_countdown_hold;

// Accessors; the caller keeps a team at 0 or 1 and a stage at 0 to 9.
void stage_size_set(PlaySessionObject* s, int32_t team, int32_t stage, int32_t value);
int32_t stage_size_get(const PlaySessionObject* s, int32_t team, int32_t stage);
void team_remaining_set(PlaySessionObject* s, int32_t team, int32_t value);
int32_t team_remaining_get(const PlaySessionObject* s, int32_t team);
void team_stage_set(PlaySessionObject* s, int32_t team, int32_t value);
int32_t team_stage_get(const PlaySessionObject* s, int32_t team);
void team_stage_count_set(PlaySessionObject* s, int32_t team, int32_t value);
int32_t team_stage_count_get(const PlaySessionObject* s, int32_t team);
// Tier 0 the low threshold, 1 the middle one, any other the top one.
uint32_t award_threshold_get(const PlaySessionObject* s, int32_t tier);
uint8_t objective_any_done(const PlaySessionObject* s);

// Play start: what the front-end state's play request hands over.
struct PlayStartRequest {
  uint32_t leading_word = 0;
  int32_t data_id = 0;
  int32_t entry_id = 0;
  uint8_t start_flag = 0;
};
uint8_t play_session_start(PlaySessionObject* session, const PlayStartRequest* request);

// Enter play, the play field and the team starts.
uint8_t play_session_enter(PlaySessionObject* session);
void play_field_build(PlaySessionObject* session);
void team_start_place(PlaySessionObject* session, Vec4* position, Vec4* facing, int32_t index);
// The broadcast mode of a flow id.
int32_t play_broadcast_mode(uint32_t flow);

// Team match events and progress. Events from peers with a team other than 0
// or 1, or a stage outside 0 to 9, are dropped.
void on_objective_message(PlaySessionObject* session, uint8_t flag, uint32_t team);
void on_team_hit_message(PlaySessionObject* session, uint32_t team, uint32_t value);
void on_team_stage_message(PlaySessionObject* session, uint32_t team, uint32_t stage, uint32_t value);
void objective_message_send(PlaySessionObject* session);
// The objective event's registered handler (the key of its channel entry).
using ObjectiveEventHandler = void (*)(Destructible* owner, uint8_t flag, uint32_t team);
ObjectiveEventHandler objective_event_handler();
// The team-hit and team-stage events' handlers (their channel entries' keys).
using TeamHitEventHandler = void (*)(Destructible* owner, uint32_t team, uint32_t value);
using TeamStageEventHandler = void (*)(Destructible* owner, uint32_t team, uint32_t stage, uint32_t value);
TeamHitEventHandler team_hit_event_handler();
TeamStageEventHandler team_stage_event_handler();
void objective_mark_local_team(PlaySessionObject* session);
// 0.0 to 1.0; 0.0 for a team whose stages add up to nothing while some remains.
float team_progress_fraction(const PlaySessionObject* session, int32_t team);
// Text 419 with the count: one integer conversion and nothing else is taken
// from the language's text, and the result always fits the buffer.
void stage_count_text_format(char* out, size_t size, const char* format, int32_t count);

// Award queries and the session's results routine.
int32_t award_next_index(const PlaySessionObject* session);
uint8_t award_top_reached(const PlaySessionObject* session);
uint8_t award_middle_reached(const PlaySessionObject* session);
uint8_t award_low_reached(const PlaySessionObject* session);
void play_results_fill(const PlaySessionObject* session, PlayResults* results);
void participant_record_assign(ParticipantRecord* destination, const ParticipantRecord* source);
// a and b are session members.
uint8_t participant_score_greater(void* a, void* b);

// Play controls and small play services.
uint8_t play_control_action(int32_t code);
void bonus_event(PlaySessionObject* session);
void delayed_spawn_step(PlaySessionObject* session);
void end_countdown_hold_set();
bool shared_start_reached();
void spawn_kind5_event();
uint8_t play_option_apply(int32_t choice);
// The item the shop's use row chose for the player's plays; -1 none.
extern int32_t chosen_item_id;
// The item a play starts with (-1 none), applied to the local player once
// entry 0 has its participant: at once when it has, else when it joins.
void play_chosen_item_arm(int32_t item);
void play_chosen_item_apply();
uint8_t script_context_idle();
void empty_callback();

// The session's input handler: always answers 1 (handled).
int32_t play_input_handler(PlaySessionObject* session, UiElement* source, int32_t kind, const UiInputEvent* event);

// The per-step update and the round end.
void play_update_step(PlaySessionObject* session, float dt);
void round_end_step(PlaySessionObject* session, float dt);
// The play's clock and what the round end keeps of an earlier round, reset
// as a play is entered (the rules the script set at start stay).
void play_round_vars_reset();

// End of play.
uint8_t play_session_teardown(PlaySessionObject* session);
void play_results_dispatch(PlaySessionObject* session);

// The registry's session, or null.
PlaySessionObject* play_session_current();
// Posts a script's spawn event through the session object to every machine
// (stamped with the session clock; w is sent as 0.0); each makes the entity
// of the kind at the point. False without a session object.
bool play_spawn_event_post(PlaySessionObject* session, const Vec4* position, int32_t kind);

}  // namespace vantor
