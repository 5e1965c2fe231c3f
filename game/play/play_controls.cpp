// Play controls and small play services.
#include "data/records/json_document.h"
#include "entities/participants/participant_play.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/spawn/entity_factory.h"
#include "game/spawn/factory_services.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/play/play_constants.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/flow/state_requests.h"
#include "online/services/play_reports.h"
#include "platform/system/service_registry.h"
#include "script/host/script_host.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace pc = play_constants;

// The answer tells whether the code is known, not whether anything changed: pausing while
// suspended or resuming while running still gives 1. Code 2 is accepted without effect.
uint8_t play_control_action(int32_t code) {
  const uint8_t suspended = play_is_suspended(play_phase_block().end_countdown.load() > 0.0f ? 1 : 0);
  switch (code) {
    case 1:
    case 3:
      if (!suspended) {
        play_phase_pause();
        // Counted only when the pause is really made, so repeated requests during a suspension
        // don't raise it.
        ++play_record_get(play_state(), -1)->pause_count;
      }
      return 1;
    case 2:
      return 1;
    case 4:
      if (suspended) {
        play_front_end().ui_overlay_show(1);
        play_phase_resume();
      }
      return 1;
    default:
      return 0;
  }
}

// Unlike continue_apply, this lowers play_time instead of raising the allowance, and the number of
// lives has no minimum of one. Modes not listed get no lives or time, but the script call, the
// doubling and the flash still follow.
void bonus_event(PlaySessionObject* s) {
  ScriptGameVars& v = script_game_vars;
  ParticipantRecord* local = play_record_get(play_state(), -1);
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  const int32_t lives = params ? params->bonus_lives : 0;
  const float time = params ? params->bonus_time : 0.0f;
  switch (v.game_mode) {
    case 0: local->lives() += lives; break;
    case 2: v.play_time -= time; break;
    case 4:
      local->lives() += 1;
      v.play_time -= time;
      break;
    default: break;
  }
  // Called before the doubling, so a script that reads the bonus value here finds the one that
  // applied to this event.
  if (s->script_context) script_list_call(s->script_context, pc::kBonusFunction);
  s->bonus_value *= 2;
  // No participant on entry 0: nothing to flash.
  if (const PlayEntry* e = play_entry_get(play_state(), 0); e && e->participant_link)
    participant_bonus_flash(e->participant_link);
}

void delayed_spawn_step(PlaySessionObject* s) {
  if (!s->delayed_spawn_pending || !(s->delayed_spawn_timer > 0.0f)) return;
  s->delayed_spawn_timer -= step_length;
  if (s->delayed_spawn_timer < 0.0f) {
    // Cleared before the spawn, so one arming gives one spawn.
    s->delayed_spawn_pending = 0;
    spawn_kind50_random();
  }
}

// Does nothing without a current session. The zeroed countdown also changes what
// play_control_action passes to its suspension test.
void end_countdown_hold_set() {
  if (!play_session_current()) return;
  play_phase_block().end_countdown = 0.0f;
  end_countdown_hold = 1;
}

// Needs a session with enough members; until then the start time isn't even read.
bool shared_start_reached() {
  FlowServices& services = flow_services();
  void* session = services.online_session_object();
  if (!session || !services.session_layer_enough_members(2, 1)) return false;
  const float start = script_game_vars.shared_start_time;
  // Zero means no start time is set yet. The session object with the flag broadcasts the time on
  // each such call, and the answer stays false for this step.
  if (start == 0.0f) {
    if (services.session_object_flag_bit11(session)) services.session_time_broadcast(session);
    return false;
  }
  // Strictly later: with a start of 12.0, a clock of 12.0 is still false and 12.1 is true.
  return start < services.session_clock_seconds();
}

void spawn_kind5_event() {
  Vec4 position;
  spawn_position_pick(&position, pc::kKind5SpawnDistance);
  create_entity(5, &position, 0.0f);
}

int32_t chosen_item_id = -1;

namespace {
// The value -1 means no item is waiting.
int32_t g_chosen_item_pending = -1;
}  // namespace

// A new item replaces one still waiting, and passing -1 cancels it.
void play_chosen_item_arm(int32_t item) { g_chosen_item_pending = item; }

// The item is dropped only once it was applied. Without a participant on entry 0 it stays armed,
// and the join handler tries again when that participant is made.
void play_chosen_item_apply() {
  if (g_chosen_item_pending != -1 && play_option_apply(g_chosen_item_pending) != 0) g_chosen_item_pending = -1;
}

// Answers 1 only when the choice is 0 to 5 and entry 0 has a participant; otherwise nothing is
// changed.
uint8_t play_option_apply(int32_t choice) {
  const PlayEntry* e = play_entry_get(play_state(), 0);
  Participant* object = e ? e->participant_link : nullptr;
  if (choice == -1 || !object) return 0;
  JsonDocument document;
  json_document_new_empty(document);
  // The selected item is reported counting from 1. StringRef keeps a pointer to the name instead
  // of copying it, which suits a constant that outlives the document.
  document.AddMember(rapidjson::StringRef(pc::kOptionMemberName), selected_item_get() + 1, document.GetAllocator());
  // As unsigned, a negative choice becomes very large (-2 is 4294967294), so the one upper bound
  // rejects both ends before the tables are indexed.
  const uint32_t c = uint32_t(choice);
  if (c <= 5) {
    if (c == 0) {
      participant_choice_clear(object);
    } else if (c <= 4) {
      // The table is not the identity: choices 1 to 3 map to themselves, but 4 maps to 5.
      script_game_vars.script_choice = pc::kOptionScriptChoices[c];
      participant_choice_apply(object, script_game_vars.script_choice);
    } else {
      participant_bonus_flash_sound(object);
    }
    platform_noop(pc::kOptionEventNames[c], &document);
  }
  return c <= 5 ? 1 : 0;
}

// A missing script context counts as idle, so a caller waiting for scripts isn't held up without a
// host.
uint8_t script_context_idle() {
  const auto* context = static_cast<const ScriptContext*>(service_registry_get(game_service_slot));
  if (!context) return 1;
  return linked_object_flag_get(context) ? 0 : 1;
}

void empty_callback() {}

}  // namespace vantor
