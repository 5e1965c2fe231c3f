/*
 * Lets participant objects reach the rest of the game through one interface: entries and records
 * of the play state, script variables, statistics, script calls and profile data. Many methods
 * look up an entry or record by index, do nothing or return a neutral value when it is absent, and
 * otherwise read, write or forward. Index -1 selects the record that takes kills, input and travel
 * distance. The object holds no data of its own, so an answer reflects the global state at the
 * time of the call.
 */
#include "game/services/participant_services_game.h"

#include <new>

#include "entities/participants/participant.h"
#include "entities/participants/participant_ring.h"
#include "data/records/player_record.h"
#include "data/records/player_record_profile.h"
#include "entities/participants/participant_records.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/play/pad_rumble.h"
#include "game/play/play_item.h"
#include "game/scoring/play_points.h"
#include "game/scoring/play_defeat.h"
#include "game/scoring/stats_record.h"
#include "data/records/player_record_statistics.h"
#include "core/shared/shared_object.h"
#include "game/play/play_phase.h"
#include "game/play/play_state.h"
#include "game/play/play_update.h"
#include "platform/system/service_registry.h"
#include "render/camera/projection.h"
#include "script/host/script_host.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace {

class GameParticipantServices : public ParticipantServices {
 public:
  uint8_t play_single_record_test() override { return vantor::play_single_record_test(play_state()); }
  int32_t participant_count() override { return play_state().entries_in_play; }
  float game_time() override { return script_game_vars.play_time; }
  uint8_t alternate_set_flag() override { return script_game_vars.alternate_set_flag; }
  Participant* play_entry_participant(int32_t entry) override {
    const PlayEntry* e = play_entry_get(play_state(), entry);
    return e ? e->participant_link : nullptr;
  }
  // Counterpart of play_entry_release: this sets the link and zeroes entry_value_a, the release
  // clears the link and zeroes entry_value_b. Neither creates or deletes the participant, the
  // entry just points at it.
  void play_entry_attach(int32_t entry, Participant* participant) override {
    PlayEntry* e = play_entry_get(play_state(), entry);
    if (!e) return;
    e->participant_link = participant;
    e->entry_value_a() = 0.0f;
  }
  void play_entry_release(int32_t entry, const Vec4* exit_position, const Vec4* exit_direction) override {
    PlayEntry* e = play_entry_get(play_state(), entry);
    if (!e) return;
    e->entry_value_b() = 0.0f;
    e->participant_link = nullptr;
    // Both vectors are read in full before the first exit word is written, so arguments that
    // overlap the entry's own exit position or direction still arrive whole.
    const float p[4] = {exit_position->x, exit_position->y, exit_position->z, exit_position->w};
    const float d[4] = {exit_direction->x, exit_direction->y, exit_direction->z, exit_direction->w};
    for (int i = 0; i < 4; ++i) {
      e->exit_position()[i] = p[i];
      e->exit_direction()[i] = d[i];
    }
  }
  ParticipantRecord* peer_record_find(int32_t peer) override {
    auto& map = play_state().participants;
    // find is used because indexing the map would insert a null record for an unknown peer. A
    // negative peer becomes a large unsigned key.
    auto it = map.find(uint32_t(peer));
    return it == map.end() ? nullptr : it->second;
  }
  void team_anchor_set(ParticipantRecord* record, const float colour[4], uint8_t left) override {
    record->team_colour() = Vec4{colour[0], colour[1], colour[2], colour[3]};
    record->left_flag() = left;
  }
  void team_anchor_mark_left(ParticipantRecord* record) override { record->left_flag() = 1; }
  bool team_anchor_departed(const ParticipantRecord* record) override {
    const SharedObject* member = record->session_member();
    return member && object_departed_byte_get(member) != 0;
  }
  bool team_anchor_same_team(const ParticipantRecord* record) override {
    // Without the shared record no team matches, not even team 0, although shared_record_team
    // reports 0 in that case.
    const ParticipantRecord* shared = play_record_get(play_state(), -1);
    return shared && shared->team == record->team;
  }
  void credit_kill() override {
    if (ParticipantRecord* r = play_record_get(play_state(), -1)) r->score += 1;
  }
  void defeat_feedback(int32_t user_slot) override { pad_rumble_defeat(user_slot); }
  uint8_t overlay_active() override { return camera_freeze_flag; }
  // Record 0 keeps what the local controls did.
  void note_input_seen() override {
    if (ParticipantRecord* r = play_record_get(play_state(), -1)) r->input_seen = 1;
  }
  void travel_distance_add(float distance) override {
    if (ParticipantRecord* r = play_record_get(play_state(), -1)) r->travel_distance += distance;
  }
  uint8_t defeat_mode_flag() override { return script_game_vars.defeat_mode_flag; }
  uint8_t play_mode_team_pool() override { return script_game_vars.play_mode_team_pool; }
  void defeat_entry_write(int32_t entry, const Vec4* position, const Vec4* direction) override {
    play_defeat_entry_write(play_state(), entry, position, direction);
  }
  void defeat_record_count(int32_t record) override { play_defeat_record_count(play_state(), record); }
  int32_t defeat_pool_take(int32_t record) override { return play_defeat_pool_take(play_state(), record); }
  void defeat_stats_add(int32_t instigator_type) override { play_defeat_stats_add(instigator_type); }
  void all_down_flag_set() override { script_game_vars.all_down_flag = 1; }
  void hit_absorbed_set(int32_t record) override {
    if (ParticipantRecord* r = play_record_get(play_state(), record)) r->hit_absorbed() = 1;
  }
  void absorb_kill_count(int32_t record) override {
    if (ParticipantRecord* r = play_record_get(play_state(), record)) r->absorb_kills() += 1;
  }
  void play_end_countdown_start(int32_t reason, float least_time) override {
    vantor::play_end_countdown_start(reason, least_time);
  }
  uint8_t shot_stock_enabled() override { return script_game_vars.shot_stock_enabled; }
  uint8_t companion_enabled() override { return script_game_vars.companion_enabled; }
  ParticipantRingEntity* ring_create(const ParticipantSpawnRecord* spawn, Participant* owner) override {
    // The ring is built in place in this storage. When there is none the result is null, so the
    // caller must be ready to go on without a ring. Of the spawn record only the position is
    // passed on.
    void* storage = world_storage_take(sizeof(ParticipantRingEntity), std::nothrow);
    return storage ? participant_ring_init(storage, &spawn->position, owner) : nullptr;
  }
  bool companion_choice(const Participant*, int32_t* variant, int32_t* level, int32_t* option) override {
    return companion_choice_get(variant, level, option);
  }
  // Reading takes the request: the variable goes back to -1, so a request of 7 is returned once
  // and the next call gives -1 unless a new one was set in between.
  int32_t companion_ability_take() override {
    const int32_t key = script_game_vars.companion_ability_request;
    script_game_vars.companion_ability_request = -1;
    return key;
  }
  ParticipantRecord* play_record(int32_t index) override { return play_record_get(play_state(), index); }
  // The pointers lead into the record, so writes through them change it directly and they must not
  // be used after it is gone. A null record gives the refs in their default state.
  RecordRefs record_refs(ParticipantRecord* r) override {
    RecordRefs refs;
    if (!r) return refs;
    refs.stocks = &r->stocks;
    refs.score = &r->score;
    refs.score_b = &r->score_b;
    refs.stock_a = &r->stock_a();
    refs.stock_a_highlight = &r->milestone_float_a();
    refs.special_stock = &r->stock_b();
    refs.special_stock_highlight = &r->milestone_float_b();
    refs.scale_value = &r->scale_value();
    // This is the same number the fire services hand out as carried_count, so a change on either
    // side shows on the other.
    refs.shot_stock = &r->carried_count();
    refs.pool_count = &r->pool_count();
    refs.collected_count = &r->collected_count();
    refs.collect_milestone = &r->collect_milestone();
    refs.team = &r->team;
    refs.record_divisor = &r->start_count_a;
    return refs;
  }
  // The result is a copy made at the time of the call: later changes to the script variables do
  // not reach rules already handed out.
  ParticipantRules rules() override {
    const ScriptGameVars& v = script_game_vars;
    ParticipantRules r;
    r.special_enable = v.special_enable;
    r.special_flags = v.special_flags;
    r.second_special_enable = v.second_special_enable;
    r.second_special_mode = v.second_special_mode;
    r.choice_enabled = v.choice_enabled;
    r.choice_count = v.choice_count;
    r.team_action_max = v.team_action_max;
    r.team_action_duration = v.team_action_duration;
    r.shot_limit = v.shot_gate_limit;
    r.shot_stock_enabled = v.shot_stock_enabled;
    r.play_mode_team_pool = v.play_mode_team_pool;
    return r;
  }
  void collected_credit(ParticipantRecord* record, int32_t entry, int32_t value) override {
    if (record) participant_level_add(*record, value);
    play_entry_credit(play_entry_get(play_state(), entry), value);
  }
  void stats_special_use(bool second) override {
    // The first special counts in the record's second word, the second special in its first.
    if (StatsRecord* stats = current_stats_get()) stats_word_add(stats->data(), second ? stat_off::uses_a : stat_off::uses_b, 1);
  }
  void hazard_states_after_defeat(ScriptProp* touched) override { play_defeat_hazard_states(touched); }
  void script_list_call(const char* name) override {
    // With nothing in the service slot the call is dropped and the caller is not told. The cast
    // does no check, so the slot must hold a ScriptContext.
    if (auto* scripts = static_cast<ScriptContext*>(service_registry_get(game_service_slot)))
      vantor::script_list_call(scripts, name);
  }
  void script_list_call_number(const char* name, int32_t number) override {
    if (auto* scripts = static_cast<ScriptContext*>(service_registry_get(game_service_slot)))
      vantor::script_list_call_number(scripts, name, number);
  }
  int32_t sound_variant(int32_t entry) override {
    const PlayEntry* e = play_entry_get(play_state(), entry);
    // -1 means that there is no such entry. The cast is needed because the accessor cannot be
    // called on a const entry.
    return e ? const_cast<PlayEntry*>(e)->sound_variant() : -1;
  }
  const ParticipantParamLinks* participant_param_links() override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    // The address lies inside the shared parameters, so it is good only as long as they are;
    // without them the result is null.
    return params ? &params->participant : nullptr;
  }
  int32_t record_collected(const ParticipantRecord* record) override {
    return const_cast<ParticipantRecord*>(record)->collected_count();
  }
  int32_t record_team(const ParticipantRecord* record) override { return record->team; }
  int32_t shared_record_team() override {
    const ParticipantRecord* shared = play_record_get(play_state(), -1);
    return shared ? shared->team : 0;
  }
  int32_t team_member_count(int32_t index) override { return play_team_member_count(play_state(), index); }
  int32_t team_scan(int32_t index) override { return play_team_scan(play_state(), index); }
  int32_t entry_collected(int32_t entry) override {
    PlayEntry* e = play_entry_get(play_state(), entry);
    return e ? e->entry_collected_count() : 0;
  }
  void entry_collected_set(int32_t entry, int32_t count) override {
    if (PlayEntry* e = play_entry_get(play_state(), entry)) e->entry_collected_count() = count;
  }
  void record_set_collected(int32_t index, int32_t n) override {
    if (ParticipantRecord* r = play_record_get(play_state(), index)) participant_level_set(*r, n);
  }
  void shared_record_exit(float factor) override {
    ParticipantRecord* r = play_record_get(play_state(), -1);
    if (!r) return;
    r->collect_milestone() = 10;
    // The factor applies anew on each call, so two calls with 0.5 turn a scale of 8 into 2, while
    // the milestone ends at the same value however often this runs.
    r->scale_value() *= factor;
  }
  // Follows the profile's selected entries to the item definition. Each step can fail, and the
  // outputs are written only after the last one, so on false the caller's three numbers are
  // unchanged.
  bool pending_item_find(uint32_t* kind, int32_t* number_a, int32_t* number_b) override {
    PlayerRecord* record = local_player_record();
    if (!record) return false;
    const uint8_t* entry32 = profile_selected_entry32(*record);
    const uint8_t* entry8 = profile_selected_entry8(*record);
    if (!entry32 || !entry8) return false;
    DataHandle handle;
    // The entry words are big-endian: bytes 00 00 01 02 load as 258. The first word of entry32 is
    // the id looked up here; the second words of the two entries become the returned numbers.
    data_handle_find_by_id(&handle, load_be32(entry32));
    const auto* item = static_cast<const ProfileDefinitionRecord*>(data_handle_resolve(handle));
    if (!item) return false;
    *kind = item->slot;
    *number_a = int32_t(load_be32(entry32 + 4));
    *number_b = int32_t(load_be32(entry8 + 4));
    return true;
  }
};

}  // namespace

// The object is built on the first call and shared by all callers. The reference stays valid until
// the program shuts down, so it may be kept.
ParticipantServices& game_participant_services() {
  static GameParticipantServices services;
  return services;
}

}  // namespace vantor
