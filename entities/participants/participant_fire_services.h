// What the participants' aiming, firing and shots need of the play state and
// the round's rules above the entities: one interface the title's start-up
// installs. With nothing installed every call answers "absent": no records,
// nothing blocked, no pools (AbsentParticipantFireServices).
#pragma once

#include <cstdint>

namespace vantor {

class ParticipantFireServices {
 public:
  virtual ~ParticipantFireServices() = default;

  // The round's rules (the script game variables).
  virtual int32_t game_mode() = 0;
  virtual int32_t shot_gate_limit() = 0;
  virtual uint8_t fire_blocked() = 0;
  virtual uint8_t fire_needs_zone() = 0;
  virtual uint8_t play_mode_shared_pool() = 0;
  // The angle of the current view about the surface axis.
  virtual float view_angle() = 0;

  // Record 0's shot count and first-shot time.
  virtual bool shot_record_present() = 0;
  virtual int32_t shot_gate_count() = 0;
  virtual void shot_gate_count_set(int32_t count) = 0;
  virtual void first_shot_time_set(float time) = 0;

  // A play record's carried items and its team's pool; null without the
  // record (index -1 is record 0).
  virtual int32_t* carried_count(int32_t record) = 0;
  virtual int32_t* pool_count(int32_t record) = 0;
  // The record's carried count plus, in shared-pool modes, its team's pool.
  virtual int32_t play_carried_available(int32_t record) = 0;
  // Banks the record's carried items into its pool and its statistics total.
  virtual void play_record_bank(int32_t record) = 0;
  virtual void power_shot_mark(int32_t record) = 0;
};

ParticipantFireServices& participant_fire_services();
// Installs services (null restores the do-nothing instance); not owned.
void participant_fire_services_set(ParticipantFireServices* services);

}  // namespace vantor
