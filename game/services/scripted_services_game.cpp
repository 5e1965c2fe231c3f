/*
 * Answers the scripted entities' questions from the play state, the current play session and the
 * script's variables, and carries their team events back into game flow. The session is fetched
 * anew in each call that needs it, and without one a read gives null and a write or event does
 * nothing. Hits and stage ends go out as events when the session has a shared link, and are
 * handled directly when it has none or the send reports failure. The service object holds no state
 * of its own.
 */
#include "game/services/scripted_services_game.h"

#include "entities/participants/participant.h"
#include "game/flow/state_requests.h"
#include "game/play/play_constants.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/scoring/event_channels.h"
#include "game/scoring/play_points.h"
#include "game/world/effect_emitters.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/pass_driver.h"
#include "platform/system/service_registry.h"
#include "script/host/script_host.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace pc = play_constants;

namespace {

// Without a record the answer is side 0, which passes side_valid, so the flow calls still go ahead
// for side 0.
int32_t local_side() {
  const ParticipantRecord* r = play_record_get(play_state(), -1);
  return r ? r->team : 0;
}

// A side indexes the session's per-team rows, so it is checked before a row is written or an event
// is sent.
bool side_valid(int32_t side) { return side == 0 || side == 1; }

class GameScriptedServices final : public ScriptedEntityServices {
 public:
  uint8_t single_record() override { return play_single_record_test(play_state()) ? 1 : 0; }
  int32_t record0_side() override { return local_side(); }
  void participant_map(std::vector<ScriptedSideEntry>* out) override {
    out->clear();
    PlayState& state = play_state();
    for (const auto& [peer, record] : state.participants) {
      if (!record) continue;
      ScriptedSideEntry entry;
      entry.side = record->team;
      // Only the record's first entry supplies the participant; a record without one is still
      // listed, with its side alone.
      if (record->entry_count > 0)
        if (const PlayEntry* e = play_entry_get(state, record->entry_index[0])) entry.participant = e->participant_link;
      // The whole && expression is the condition, so an entry without a participant reads as 0,
      // not as inactive.
      entry.inactive = entry.participant && (entry.participant->flags & kObjectQueued) ? 1 : 0;
      out->push_back(entry);
    }
  }
  int32_t side_member_count(int32_t side) override { return play_team_member_count(play_state(), side); }

  ScriptedEntity* current_entity() override {
    PlaySessionObject* s = play_session_current();
    return s ? s->team_receiver : nullptr;
  }
  void current_entity_set(ScriptedEntity* entity) override {
    if (PlaySessionObject* s = play_session_current()) s->team_receiver = entity;
  }
  // Stage sizes past the new count keep their old values, so team_stage_count tells how many are
  // valid. A count of 12 stores ten sizes; a count of 0 or less reads no value and leaves nothing
  // remaining.
  void side_stages_publish(int32_t side, const int32_t* values, int32_t count) override {
    PlaySessionObject* s = play_session_current();
    if (!s || !side_valid(side)) return;
    // The rows hold ten stages.
    const int32_t n = count < 0 ? 0 : count > pc::kTeamStages ? pc::kTeamStages : count;
    for (int32_t i = 0; i < n; ++i) s->stage_size[side][i] = values[i];
    s->team_remaining[side] = n > 0 ? values[0] : 0;
    s->team_stage_count[side] = n;
    s->team_stage[side] = 0;
  }
  void flow_send_hit(uint32_t value) override {
    PlaySessionObject* s = play_session_current();
    if (!s) return;
    const int32_t side = local_side();
    if (!side_valid(side)) return;
    if (s->shared_link) {
      EventHandle handle;
      event_handle_b(&handle, s->shared_link, s, team_hit_event_handler());
      // A successful send ends the call here, so the hit is not also booked by the direct call
      // below.
      if (event_send_b(&handle, uint32_t(side), value)) return;
    }
    on_team_hit_message(s, uint32_t(side), value);
  }
  void flow_send_stage_end(int32_t stage, uint32_t value) override {
    PlaySessionObject* s = play_session_current();
    if (!s) return;
    const int32_t side = local_side();
    // A negative stage is dropped, while a stage of 10 or more is moved to row 9 below.
    if (!side_valid(side) || stage < 0) return;
    // The last of ten stages ends on the last row.
    if (stage >= pc::kTeamStages) stage = pc::kTeamStages - 1;
    if (s->shared_link) {
      EventHandle handle;
      event_handle_c(&handle, s->shared_link, s, team_stage_event_handler());
      if (event_send_c(&handle, uint32_t(side), uint32_t(stage), value)) return;
    }
    on_team_stage_message(s, uint32_t(side), uint32_t(stage), value);
  }
  void flow_mark_side_result() override {
    if (PlaySessionObject* s = play_session_current()) objective_mark_local_team(s);
  }

  // The value is written only when the result is true, so the caller's own stands otherwise.
  bool time_bank_override(float* value) override {
    if (!script_game_vars.time_bank_override) return false;
    *value = script_game_vars.time_bank_override_value;
    return true;
  }
  void time_bank_show(float value) override { script_game_vars.time_bank = value; }
  uint8_t query_override() override { return script_game_vars.query_override; }
  // The bank stands still while the script camera runs.
  uint8_t linked_flag_clear() override {
    // With no script context registered the flag counts as clear, and the answer is 1.
    const auto* context = static_cast<const ScriptContext*>(service_registry_get(game_service_slot));
    return context == nullptr || linked_object_flag_get(context) == 0 ? 1 : 0;
  }
  // Past the online play's deadline a shared state owned elsewhere drives
  // the entity.
  uint8_t online_running() override { return online_deadline_passed(); }

  void pulse_add(float amount) override { render_pulse_level += amount; }
  void slot_item_add(int32_t row, const Vec4* position) override { vantor::slot_item_add(row, position); }
  void slot_item_post(int32_t row, const Vec4* position, int32_t a, int32_t b) override {
    vantor::slot_item_post(row, position, a, b);
  }
  void particle_burst(const Vec4* position, int32_t count, const Vec4* colour, float speed) override {
    effect_burst_emit_coloured(position, speed, count, colour);
  }
};

}  // namespace

ScriptedEntityServices& game_scripted_services() {
  static GameScriptedServices services;
  return services;
}

}  // namespace vantor
