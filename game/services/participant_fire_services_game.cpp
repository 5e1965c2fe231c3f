/*
 * Answers the firing code's questions from global state: the rules come from the script variables,
 * the counts from the play records. The object keeps no values of its own and looks them up on
 * each call, so a rule changed between two calls shows in the second.
 */
#include "game/services/participant_fire_services_game.h"

#include "entities/participants/constants.h"
#include "game/play/play_state.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace {

class GameParticipantFireServices : public ParticipantFireServices {
 public:
  int32_t game_mode() override { return script_game_vars.game_mode; }
  int32_t shot_gate_limit() override { return script_game_vars.shot_gate_limit; }
  uint8_t fire_blocked() override { return script_game_vars.fire_blocked; }
  uint8_t fire_needs_zone() override { return script_game_vars.fire_needs_zone; }
  uint8_t play_mode_shared_pool() override { return script_game_vars.play_mode_shared_pool; }
  // The view looks across the surface direction.
  float view_angle() override { return participant_constants::kAxisTurnAngle; }
  bool shot_record_present() override { return first() != nullptr; }
  int32_t shot_gate_count() override { return first() ? first()->shot_gate_count : 0; }
  void shot_gate_count_set(int32_t count) override {
    if (ParticipantRecord* r = first()) r->shot_gate_count = count;
  }
  void first_shot_time_set(float time) override {
    if (ParticipantRecord* r = first()) r->first_shot_time = time;
  }
  // The pointer leads into the record itself, so a write through it changes the count. The caller
  // must test it for null and must not keep it longer than the record lives.
  int32_t* carried_count(int32_t record) override {
    ParticipantRecord* r = play_record_get(play_state(), record);
    return r ? &r->carried_count() : nullptr;
  }
  int32_t* pool_count(int32_t record) override {
    ParticipantRecord* r = play_record_get(play_state(), record);
    return r ? &r->pool_count() : nullptr;
  }
  int32_t play_carried_available(int32_t record) override {
    return vantor::play_carried_available(play_state(), record);
  }
  void play_record_bank(int32_t record) override { vantor::play_record_bank(play_record_get(play_state(), record)); }
  void power_shot_mark(int32_t record) override {
    if (ParticipantRecord* r = play_record_get(play_state(), record)) r->power_shot_mark = 1;
  }

 private:
  // Index -1 picks the record that holds the shot count and the first shot time. The lookup can
  // give null, so the methods above test it: the count then reads 0 and writes are dropped.
  static ParticipantRecord* first() { return play_record_get(play_state(), -1); }
};

}  // namespace

// The one object is built on the first call and then shared by all callers.
ParticipantFireServices& game_participant_fire_services() {
  static GameParticipantFireServices services;
  return services;
}

}  // namespace vantor
