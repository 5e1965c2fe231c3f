// The per-step play update and the round end.
#include "game/play/play_update.h"

#include <cmath>
#include <limits>

#include "core/bases/play_owned_objects.h"
#include "data/records/player_record_play.h"
#include "entities/kind_play_steps.h"
#include "entities/participants/participant_play.h"
#include "entities/rewards/reward_object.h"
#include "game/world/camera_framing.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_object.h"
#include "game/play/play_constants.h"
#include "game/play/play_item.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/world/removal_queue.h"
#include "game/flow/state_requests.h"
#include "game/world/world_walks.h"
#include "platform/system/service_registry.h"
#include "platform/threads/timed_item_sets.h"
#include "render/passes/play_passes.h"
#include "render/play/view_objects.h"
#include "script/host/script_host.h"
#include "script/script_game_vars.h"
#include "sound/sound_layer.h"

namespace vantor {

namespace pc = play_constants;

int32_t float_to_int32_saturating(float value) {
  if (std::isnan(value)) return std::numeric_limits<int32_t>::min();
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

namespace {

bool round_failed(const PlaySessionObject* s) {
  return play_record_get(play_state(), -1)->score < int64_t(uint64_t(s->threshold_low));
}

}  // namespace

void round_end_step(PlaySessionObject* s, float) {
  ScriptGameVars& v = script_game_vars;
  const bool single = play_single_record_test(play_state());
  // The rules of the other modes and the online end checks come with the
  // rest of the round end; mode 2 here ends by the play time.
  bool over = false;
  if (v.game_mode == 2 && !single) over = v.play_time >= v.time_allowance;

  const bool ended = over || v.online_end_started;
  const bool failed = round_failed(s);
  const uint8_t direct = game_object_get()->direct_start;
  if (ended && failed && direct) {
    if (!v.end_ui_suppressed) {
      play_pause_event63();
      return;
    }
  } else if (!ended) {
    return;
  }

  if (!v.end_ui_suppressed && !single && !direct) play_front_end().end_screen_open();
  if (single) flow_services().session_participants_sync(s->participants);
  v.round_over = 1;
  v.first_spawn_sound_off = 1;
  if (!v.end_sounds_played) {
    uint32_t sound = 1;
    if (!single && selected_table_get() != 2) {
      const bool lost = v.game_mode == 4 ? !objective_any_done(s) : failed;
      sound = lost ? 3 : 2;
    }
    sound_trigger(sound);
    sound_trigger(pc::kSoundRoundEnd);
    v.end_sounds_played = 1;
  }

  if (!v.end_sequence_requested) return;
  play_field_clear(s, 1);
  for (PlayOwnedObject* o = play_owned_objects.first; o;) {
    PlayOwnedObject* next = o->next;
    if (o->state_word != 1) delete o;
    o = next;
  }
  const char* name = pc::kRoundFailedFunction;
  if (!failed) {
    render_end_effect_start(s->objective_mode == 0 ? pc::kEndEffectValue : 0.0f);
    name = pc::kRoundWonFunction;
  }
  if (s->script_context) script_list_call(s->script_context, name);
  play_end_countdown_start(2, 0.0f);
}

void play_round_vars_reset() {
  ScriptGameVars& v = script_game_vars;
  v.play_time = 0.0f;
  v.online_end_started = 0;
  v.end_sequence_requested = 0;
  v.round_over = 0;
  v.end_sounds_played = 0;
  v.first_spawn_sound_off = 0;
}

void play_update_step(PlaySessionObject* s, float dt) {
  if (s->script_context) script_context_step(s->script_context, dt);
  if (play_is_suspended(1)) return;
  ScriptGameVars& v = script_game_vars;
  play_front_end().action_state_word_clear();

  const auto* context = static_cast<const ScriptContext*>(service_registry_get(game_service_slot));
  if (!(context && linked_object_flag_get(context))) v.play_time += step_length;

  if (s->pending_bonus_time > 0.0f) {
    float d = pc::kFieldScale * step_length;
    if (d > s->pending_bonus_time) d = s->pending_bonus_time;
    v.time_allowance += d;
    s->pending_bonus_time -= d;
  }

  for (PlayOwnedObject* o = play_owned_objects.first; o;) {
    PlayOwnedObject* next = o->next;
    view_object_step(o, dt);
    o = next;
  }
  entity_removal_flush();
  play_entry_fades_step(play_state(), dt);
  participants_step(s, dt);
  world_objects_step(s, dt);
  delayed_spawn_step(s);
  outside_zone_time_step(s, dt);
  kind_step_a();
  kind_step_b();
  kind_step_d();
  kind_step_e();
  kind_step_c();
  rewards_attract_step();
  kind_list_objects_step(&s->stats_object);
  timed_item_sets_step(dt);
  activity_level_update(s);

  for (int32_t i = 0; i < play_state().records_in_play; ++i) {
    ParticipantRecord* r = play_record_get(play_state(), i);
    if (!r) break;
    r->meter_a *= pc::kMeterDecay;
    r->meter_b *= pc::kMeterDecay;
  }

  participant_appear_burst(s, dt);
  camera_framing_update(s, dt);
  if (pc::kSwayOption) camera_sway_update(s, dt);

  if (v.respawn_clear_pending && !participant_any_live(1)) {
    sound_trigger(pc::kSoundFieldCleared);
    play_field_clear(s, 0);
    v.respawn_clear_pending = 0;
  }

  if (!play_is_ending()) {
    participant_respawn_step(s, dt);
    round_end_step(s, dt);
    award_tier_announce_step(s);
  }

  if (v.game_mode == 2) {
    const int64_t a = float_to_int32_saturating(v.time_allowance);
    const int64_t b = float_to_int32_saturating(v.play_time);
    int64_t left = a - b;
    left = left < 0 ? 0 : (a < left ? a : left);
    if (left < s->seconds_left_shown) s->seconds_left_shown = int32_t(left);
  } else if (v.game_mode == 6) {
    if (v.mode6_best < mode6_counter) v.mode6_best = mode6_counter;
  }

  if (game_object_get()->direct_start) {
    if (PlayerRecord* record = local_player_record()) player_record_time_touch(*record);
  }
}

}  // namespace vantor
