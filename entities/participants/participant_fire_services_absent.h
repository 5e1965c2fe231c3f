// The fire services with nothing installed: no records, nothing blocked, no
// pools. What tests derive their services from, overriding what they use.
#pragma once

#include "entities/participants/participant_fire_services.h"

namespace vantor {

class AbsentParticipantFireServices : public ParticipantFireServices {
 public:
  int32_t game_mode() override { return 0; }
  int32_t shot_gate_limit() override { return 0; }
  uint8_t fire_blocked() override { return 0; }
  uint8_t fire_needs_zone() override { return 0; }
  uint8_t play_mode_shared_pool() override { return 0; }
  float view_angle() override { return 0.0f; }
  bool shot_record_present() override { return false; }
  int32_t shot_gate_count() override { return 0; }
  void shot_gate_count_set(int32_t count) override {}
  void first_shot_time_set(float time) override {}
  int32_t* carried_count(int32_t record) override { return nullptr; }
  int32_t* pool_count(int32_t record) override { return nullptr; }
  int32_t play_carried_available(int32_t record) override { return 0; }
  void play_record_bank(int32_t record) override {}
  void power_shot_mark(int32_t record) override {}
};

}  // namespace vantor
