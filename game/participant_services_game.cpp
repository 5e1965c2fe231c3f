/*
 * Connects the participant code's service interface to the global play state and the script
 * variables. Each override looks up an entry, record or variable at the time of the call, and the
 * adapter holds no data of its own, so one instance serves every caller. Lookups by entry index
 * cope with a missing entry, while methods handed a record use it unchecked.
 */
#include "game/participant_services_game.h"

#include "entities/participants/participant.h"
#include "game/play_state.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace {

class GameParticipantServices : public ParticipantServices {
 public:
  // The vantor:: qualifier is needed: without it the name would find this member and hide the free
  // function.
  uint8_t play_single_record_test() override { return vantor::play_single_record_test(play_state()); }
  int32_t participant_count() override { return script_game_vars.entry_count; }
  float game_time() override { return script_game_vars.play_time; }
  // Null means either no such entry or an entry with no participant attached.
  Participant* play_entry_participant(int32_t entry) override {
    const PlayEntry* e = play_entry_get(play_state(), entry);
    return e ? e->participant_link : nullptr;
  }
  void play_entry_attach(int32_t entry, Participant* participant) override {
    PlayEntry* e = play_entry_get(play_state(), entry);
    if (!e) return;
    e->participant_link = participant;
    e->entry_value_a() = 0.0f;
  }
  // Copies the exit position and direction into the entry, so they stay available after the
  // participant is gone. Both pointers must be valid whenever the entry exists.
  void play_entry_release(int32_t entry, const Vec4* exit_position, const Vec4* exit_direction) override {
    PlayEntry* e = play_entry_get(play_state(), entry);
    if (!e) return;
    e->entry_value_b() = 0.0f;
    e->participant_link = nullptr;
    const float p[4] = {exit_position->x, exit_position->y, exit_position->z, exit_position->w};
    const float d[4] = {exit_direction->x, exit_direction->y, exit_direction->z, exit_direction->w};
    for (int i = 0; i < 4; ++i) {
      e->exit_position()[i] = p[i];
      e->exit_direction()[i] = d[i];
    }
  }
  ParticipantRecord* peer_record_find(int32_t peer) override {
    auto& map = play_state().participants;
    // find is used because operator[] would insert an empty record for an unknown peer.
    auto it = map.find(uint32_t(peer));
    return it == map.end() ? nullptr : it->second;
  }
  void team_anchor_set(ParticipantRecord* record, const float colour[4], uint8_t left) override {
    record->team_colour() = Vec4{colour[0], colour[1], colour[2], colour[3]};
    record->left_flag() = left;
  }
  void team_anchor_mark_left(ParticipantRecord* record) override { record->left_flag() = 1; }
  // Compares against the record at index -1, the same one credit_kill scores on; without that
  // record the answer is false.
  bool team_anchor_same_team(const ParticipantRecord* record) override {
    const ParticipantRecord* shared = play_record_get(play_state(), -1);
    return shared && shared->team == record->team;
  }
  void credit_kill() override {
    if (ParticipantRecord* r = play_record_get(play_state(), -1)) r->score += 1;
  }
  // -1 tells the caller that the entry does not exist.
  int32_t sound_variant(int32_t entry) override {
    const PlayEntry* e = play_entry_get(play_state(), entry);
    return e ? const_cast<PlayEntry*>(e)->sound_variant() : -1;
  }
};

}  // namespace

ParticipantServices& game_participant_services() {
  static GameParticipantServices services;
  return services;
}

}  // namespace vantor
