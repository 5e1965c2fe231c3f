// The participant services with nothing installed: no play, no records and
// every game-wide value 0. What tests and benchmarks derive their services
// from, overriding what they use.
#pragma once

#include "entities/participants/participant_records.h"
#include "entities/participants/participant_services.h"

namespace vantor {

// Stands in for the play state when there is none: queries answer zero, null, false or -1, and
// writes are dropped. Nothing is stored, so a write is not seen by a later read, and a derived
// class that needs such a pair to agree must override both halves. Calls that already have a body
// in ParticipantServices, such as script_steering, are not repeated here and keep the base answer.
class AbsentParticipantServices : public ParticipantServices {
 public:
  uint8_t play_single_record_test() override { return 0; }
  int32_t participant_count() override { return 0; }
  uint8_t alternate_set_flag() override { return 0; }
  uint8_t companion_enabled() override { return 0; }
  uint8_t shot_stock_enabled() override { return 0; }
  // The clock stands still at zero, so code that waits for game time to advance needs a derived
  // class that overrides this.
  float game_time() override { return 0.0f; }
  Participant* play_entry_participant(int32_t entry) override { return nullptr; }
  // After an attach, play_entry_participant still answers null for that entry.
  void play_entry_attach(int32_t entry, Participant* participant) override {}
  void play_entry_release(int32_t entry, const Vec4* exit_position, const Vec4* exit_direction) override {}
  ParticipantRecord* peer_record_find(int32_t peer) override { return nullptr; }
  void team_anchor_set(ParticipantRecord* record, const float colour[4], uint8_t left) override {}
  void team_anchor_mark_left(ParticipantRecord* record) override {}
  bool team_anchor_departed(const ParticipantRecord* record) override { return false; }
  bool team_anchor_same_team(const ParticipantRecord* record) override { return false; }
  void credit_kill() override {}
  void defeat_feedback(int32_t user_slot) override {}
  uint8_t overlay_active() override { return 0; }
  void note_input_seen() override {}
  void travel_distance_add(float distance) override {}
  // -1 is the interface's answer for a missing entry; 0 would read as a variant number.
  int32_t sound_variant(int32_t entry) override { return -1; }
  // With null links participant_script_step finds no effects: no lifetime bonus is added and no
  // closing effect items are sunk.
  const ParticipantParamLinks* participant_param_links() override { return nullptr; }
  ParticipantRingEntity* ring_create(const ParticipantSpawnRecord* spawn, Participant* owner) override {
    return nullptr;
  }
  // The three outputs are left unwritten, so a caller may read them only after a true answer.
  bool companion_choice(const Participant* owner, int32_t* variant, int32_t* level, int32_t* option) override {
    return false;
  }
  // -1 means that no ability is asked for, whereas 0 could be taken for a key.
  int32_t companion_ability_take() override { return -1; }
  int32_t record_collected(const ParticipantRecord* record) override { return 0; }
  int32_t record_team(const ParticipantRecord* record) override { return 0; }
  int32_t shared_record_team() override { return 0; }
  int32_t team_member_count(int32_t player_index) override { return 0; }
  int32_t team_scan(int32_t player_index) override { return 0; }
  int32_t entry_collected(int32_t entry) override { return 0; }
  void entry_collected_set(int32_t entry, int32_t count) override {}
  void record_set_collected(int32_t player_index, int32_t n) override {}
  void shared_record_exit(float scale_factor) override {}
  // As with companion_choice, false leaves the outputs untouched.
  bool pending_item_find(uint32_t* kind, int32_t* number_a, int32_t* number_b) override { return false; }
  uint8_t defeat_mode_flag() override { return 0; }
  uint8_t play_mode_team_pool() override { return 0; }
  void defeat_entry_write(int32_t entry, const Vec4* position, const Vec4* direction) override {}
  void defeat_record_count(int32_t record) override {}
  // Zero tells the defeat that there is nothing to drop.
  int32_t defeat_pool_take(int32_t record) override { return 0; }
  void defeat_stats_add(int32_t instigator_type) override {}
  void all_down_flag_set() override {}
  void hit_absorbed_set(int32_t record) override {}
  void absorb_kill_count(int32_t record) override {}
  void hazard_states_after_defeat(ScriptProp* touched) override {}
  ParticipantRecord* play_record(int32_t index) override { return nullptr; }
  void collected_credit(ParticipantRecord* record, int32_t entry, int32_t value) override {}
  void stats_special_use(bool second) override {}
  void play_end_countdown_start(int32_t reason, float least_time) override {}
  void script_list_call(const char* name) override {}
  void script_list_call_number(const char* name, int32_t number) override {}
  // Returned by value and value-initialised, which is why this header needs participant_records.h:
  // the interface only forward-declares RecordRefs and ParticipantRules.
  RecordRefs record_refs(ParticipantRecord*) override { return RecordRefs{}; }
  ParticipantRules rules() override { return ParticipantRules{}; }
};

}  // namespace vantor
