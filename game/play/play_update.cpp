// The per-step play update and the round end.
#include "game/play/play_update.h"

#include "core/bases/play_owned_objects.h"
#include "data/records/player_record_play.h"
#include "entities/kind_play_steps.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_play.h"
#include "core/shared/object_flags.h"
#include "core/text/message_texts.h"
#include "game/scoring/play_points.h"
#include "render/floating_messages/floating_messages.h"
#include "entities/rewards/reward_object.h"
#include "game/world/camera_framing.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_object.h"
#include "game/flow/side_game.h"
#include "game/play/play_constants.h"
#include "game/play/play_continue.h"
#include "game/play/play_item.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/spawn/named_spawner.h"
#include "game/world/removal_queue.h"
#include "game/flow/state_requests.h"
#include "game/world/world_walks.h"
#include "platform/maths/float_convert.h"
#include "platform/system/service_registry.h"
#include "platform/threads/timed_item_sets.h"
#include "render/passes/play_passes.h"
#include "render/play/view_objects.h"
#include "script/host/script_host.h"
#include "script/script_game_vars.h"
#include "sound/sound_layer.h"

namespace vantor {

namespace pc = play_constants;

namespace {

// Record 0 is the one judged, as index -1 selects it. Only a score below the threshold fails: with
// a threshold of 5000, 4999 fails and 5000 does not.
bool round_failed(const PlaySessionObject* s) {
  return play_record_get(play_state(), -1)->score < int64_t(uint64_t(s->threshold_low));
}

// Live participants, entries with a free respawn and the lives left.
int32_t round_resources() {
  // mode_rule_over only asks whether this sum is below 1, so one remaining source of any kind
  // keeps the round going. A live participant with no lives left gives 1; once it is gone, with no
  // free respawn, the sum is 0.
  PlayState& state = play_state();
  int32_t total = 0;
  const OwningObjectList& list = target_list();
  // The list ends at a node without an owner. Objects already queued for removal are still linked
  // here, so they are left out of the count.
  for (ObjectListNode* node = list.next; node->owner; node = node->next)
    if (!(node->owner->flags & kObjectQueued)) ++total;
  for (int32_t i = 0; i < state.entries_in_play; ++i) {
    const PlayEntry* e = play_entry_get(state, i);
    if (e && e->free_respawn) ++total;
  }
  for (int32_t i = 0; i < state.records_in_play; ++i) {
    ParticipantRecord* r = play_record_get(state, i);
    if (r) total += r->lives();
  }
  return total;
}

// The objective message goes to the peers on every step the rule holds.
bool objective_end(PlaySessionObject* s) {
  objective_message_send(s);
  return true;
}

// Every active participant shows the overtime message; false with none.
bool overtime_message_show() {
  bool shown = false;
  const OwningObjectList& list = target_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    auto* p = dynamic_cast<Participant*>(node->owner);
    if (!p || !object_flag_bit11(&p->shared)) continue;
    message_printf(&p->position, pc::kOvertimeMessageStart, pc::kOvertimeMessageValue, p->colour_number, "%s",
                   get_message_text(pc::kOvertimeText));
    shown = true;
  }
  // A false result leaves overtime_shown unset in mode 7, so the message is tried again on the
  // next step.
  return shown;
}

// Decides whether the rule of the current game mode ends the round. It is more than a test: it can
// send the objective message, extend the time allowance or show the overtime message. Modes
// without a case never end by rule.
bool mode_rule_over(PlaySessionObject* s, bool single) {
  ScriptGameVars& v = script_game_vars;
  FlowServices& flow = flow_services();
  switch (v.game_mode) {
    case 0:
      return round_resources() < 1;
    case 2:
      if (!single) return v.play_time >= v.time_allowance;
      // A shared start of 0 means that no shared start is set yet, so no time can run out.
      if (v.shared_start_time != 0.0f) {
        const float now = flow.session_clock_seconds();
        if (v.shared_start_time + v.time_allowance < now) {
          if (v.overtime_allowance != 0.0f) {
            // Overtime moves into the allowance once and is then zeroed, so it cannot be added
            // again. With start 100, allowance 60 and overtime 30, the step at 161 raises the
            // allowance to 90 and the round runs on until the clock passes 190.
            v.time_allowance += v.overtime_allowance;
            v.overtime_allowance = 0.0f;
          }
          return v.shared_start_time + v.time_allowance < now;
        }
      }
      return false;
    case 4:
      if (!single) {
        if (round_resources() < 1) return objective_end(s);
      } else if (v.limited_respawn && v.shared_start_time != 0.0f &&
                 v.shared_start_time + v.time_allowance < flow.session_clock_seconds()) {
        return objective_end(s);
      }
      // A completed objective ends the round in both kinds of play, even while resources or time
      // remain.
      if (objective_any_done(s)) return objective_end(s);
      return false;
    case 5: {
      if (play_record_get(play_state(), -1)->mode5_count < v.mode5_target) return round_resources() < 1;
      return !object_list_empty(large_object_list());
    }
    case 6:
      if (int32_t(v.mode6_best) >= int32_t(v.mode6_target)) return true;
      return round_resources() < 1;
    case 7: {
      if (!single) return v.play_time >= v.time_allowance;
      if (v.shared_start_time == 0.0f) return false;
      const float now = flow.session_clock_seconds();
      const float deadline = v.time_allowance + v.shared_start_time;
      int64_t t0 = 0, t1 = 0;
      play_team_totals(play_state(), &t0, &t1);
      if (!(now > deadline)) return false;
      // Past the deadline only a tie with overtime left continues. With a deadline of 160 and
      // overtime of 30, a 5:5 score plays on until 190, but a change to 6:5 at 170 ends the round
      // on that step. Here the overtime value is not consumed.
      if (t0 != t1 || v.overtime_allowance == 0.0f) return true;
      if (!s->overtime_shown && overtime_message_show()) s->overtime_shown = 1;
      return deadline + v.overtime_allowance < now;
    }
    default:
      return false;
  }
}

// Online play ends when everybody else left or a team has no member.
void online_end_checks(PlaySessionObject* s) {
  ScriptGameVars& v = script_game_vars;
  FlowServices& flow = flow_services();
  if (void* session = flow.online_session_object(); session && flow.session_end_flag_get(session)) return;
  PlayState& state = play_state();
  const float now = flow.session_clock_seconds();
  const int32_t members0 = play_team_member_count(state, 0);
  const int32_t members1 = play_team_member_count(state, 1);
  if (!(v.shared_start_time < now) || state.participants.empty()) return;
  // Being alone is tested first because a lone member usually leaves a team empty too, and only
  // one notice should open.
  if (flow.session_layer_member_count() == 1) {
    // This mark counts as an ended round in round_end_step and also keeps these checks from
    // running again, so the countdown is not restarted.
    v.online_end_started = 1;
    play_end_countdown_start(5, pc::kOnlineEndCountdown);
    play_front_end().online_alone_notice();
  } else if (members0 == 0 || members1 == 0) {
    v.online_end_started = 1;
    play_end_countdown_start(5, pc::kOnlineEndCountdown);
    play_front_end().online_team_empty_notice();
  }
}

}  // namespace

// Runs on each step until the play is ending. An ended round first passes the direct-start and
// continue branches, then is marked over, and is closed only once the end sequence has been
// requested. Until then each step returns here, so work that must happen once needs its own mark.
void round_end_step(PlaySessionObject* s, float) {
  ScriptGameVars& v = script_game_vars;
  const bool single = play_single_record_test(play_state());
  // Called ahead of every early return because the rule also has effects, such as sending messages
  // and extending time.
  const bool over = mode_rule_over(s, single);
  const int32_t phase = play_phase_block().play_phase.load();
  if ((phase == 2 || phase == 3) && single && !v.online_end_started) online_end_checks(s);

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
  } else if (failed && phase == kPhaseRunning && !v.end_ui_suppressed && !v.round_over &&
             continue_offer_available(s)) {
    // A failed round is held for the continue offer until it is taken or refused.
    play_phase2_event_post();
    return;
  }

  if (!v.end_ui_suppressed && !single && !direct) play_front_end().end_screen_open();
  if (single) {
    flow_services().session_participants_sync(s->participants);
    // No end screen is opened online to ask for the end sequence: without
    // this the round would stay over and never end.
    v.end_sequence_requested = 1;
  }
  v.round_over = 1;
  v.first_spawn_sound_off = 1;
  if (!v.end_sounds_played) {
    uint32_t sound = 1;
    if (!single && selected_table_get() != 2) {
      // Mode 4 is judged by its objectives, the other modes by the score threshold.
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
    // The next link is read first because the current object may be deleted. Objects whose state
    // word is 1 survive.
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

// Clears the marks that round_end_step leaves behind. A leftover online_end_started would end the
// new round on its first step, and a leftover end_sounds_played would keep its end silent. The
// time allowance and shared start are not touched.
void play_round_vars_reset() {
  ScriptGameVars& v = script_game_vars;
  v.play_time = 0.0f;
  v.online_end_started = 0;
  v.end_sequence_requested = 0;
  v.round_over = 0;
  v.end_sounds_played = 0;
  v.first_spawn_sound_off = 0;
  // A best count an earlier play left would end a mode-6 round at once.
  v.mode6_best = 0;
}

// Advances the play by one step. The script runs first, even while play is suspended; then come
// clocks, objects and participants, and last the respawn and round decisions, which rely on the
// state the earlier steps produced.
void play_update_step(PlaySessionObject* s, float dt) {
  if (s->script_context) script_context_step(s->script_context, dt);
  // A play whose script failed cannot go on: the player is told, and the
  // notice's OK ends the play.
  if (s->script_failure_shown == 0 && script_context_failed(s->script_context)) {
    // Set once so the notice opens a single time; play_session_teardown reads it to close the
    // notice.
    s->script_failure_shown = 1;
    play_front_end().script_failure_notice_open();
  }
  if (play_is_suspended(1)) return;
  ScriptGameVars& v = script_game_vars;
  play_front_end().action_state_word_clear();

  const auto* context = static_cast<const ScriptContext*>(service_registry_get(game_service_slot));
  // The play clock stands still while the script context's flag is set.
  if (!(context && linked_object_flag_get(context))) v.play_time += step_length;

  if (s->pending_bonus_time > 0.0f) {
    float d = pc::kFieldScale * step_length;
    // Bonus time is paid out in portions, the last cut to what remains. With 0.5 pending and 0.2
    // per step, the allowance gains 0.2, 0.2 and 0.1.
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
  listed_entities_step();
  props_step(dt);
  delayed_spawn_step(s);
  outside_zone_time_step(s, dt);
  kind_step_a();
  kind_step_b();
  kind_step_c();
  kind_step_d();
  kind_step_e();
  rewards_attract_step();
  kind_list_objects_step(&s->stats_object);
  timed_item_sets_step(dt);
  activity_level_update(s);
  side_game_step(s);

  for (int32_t i = 0; i < play_state().records_in_play; ++i) {
    ParticipantRecord* r = play_record_get(play_state(), i);
    if (!r) break;
    // The decay applies once per step without regard to dt, so its speed follows the step rate.
    r->meter_a *= pc::kMeterDecay;
    r->meter_b *= pc::kMeterDecay;
  }

  participant_appear_burst(s, dt);
  camera_framing_update(s, dt);
  if (pc::kSwayOption) camera_sway_update(s, dt);

  // The clear waits until no participant is live and comes before the respawn step, which could
  // otherwise bring one back and delay it.
  if (v.respawn_clear_pending && !participant_any_live(1)) {
    sound_trigger(pc::kSoundFieldCleared);
    play_field_clear(s, 0);
    v.respawn_clear_pending = 0;
  }

  if (!play_is_ending()) {
    // Respawns go before the round end so that round_resources counts their outcome in the same
    // step.
    participant_respawn_step(s, dt);
    round_end_step(s, dt);
    award_tier_announce_step(s);
  }

  if (v.game_mode == 2) {
    const int64_t a = float_to_int32_saturating(v.time_allowance);
    const int64_t b = float_to_int32_saturating(v.play_time);
    // The subtraction is done in 64 bits, so saturated values cannot overflow, and the result is
    // held between 0 and the allowance.
    int64_t left = a - b;
    left = left < 0 ? 0 : (a < left ? a : left);
    // The shown seconds only go down: if 40 is shown and bonus time raises the remainder to 45, 40
    // stays until less is left.
    if (left < s->seconds_left_shown) s->seconds_left_shown = int32_t(left);
  } else if (v.game_mode == 6) {
    // Keeps the highest count seen. It is updated after the round end, so reaching the target ends
    // the round on the next step.
    if (v.mode6_best < mode6_counter()) v.mode6_best = mode6_counter();
  }

  if (game_object_get()->direct_start) {
    if (PlayerRecord* record = local_player_record()) player_record_time_touch(*record);
  }
}

}  // namespace vantor
