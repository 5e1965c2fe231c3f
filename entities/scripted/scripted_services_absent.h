// What the scripted entities meet before the title installs the game, and
// the base fixtures derive from: nothing reported, no participant, no play
// session.
#pragma once

#include <vector>

#include "entities/scripted/scripted_services.h"

namespace vantor {

// Lets the entity steps call the services without testing for null. The answers are chosen per
// method, and not all are zero.
class AbsentScriptedServices : public ScriptedEntityServices {
 public:
  uint8_t single_record() override { return 0; }
  int32_t record0_side() override { return 0; }
  // Empties the caller's vector, so entries from an earlier call do not remain.
  void participant_map(std::vector<ScriptedSideEntry>* out) override { out->clear(); }
  int32_t side_member_count(int32_t side) override { return 0; }
  ScriptedEntity* current_entity() override { return nullptr; }
  void current_entity_set(ScriptedEntity* entity) override {}
  void side_stages_publish(int32_t side, const int32_t* values, int32_t count) override {}
  void flow_send_hit(uint32_t value) override {}
  void flow_send_stage_end(int32_t stage, uint32_t value) override {}
  void flow_mark_side_result() override {}
  // False leaves value unwritten, so a caller must not read it; the step code then lets the inflow
  // run.
  bool time_bank_override(float* value) override { return false; }
  void time_bank_show(float value) override {}
  uint8_t query_override() override { return 0; }
  // 1 keeps the time bank draining in scripted_step_common; 0 would hold it still.
  uint8_t linked_flag_clear() override { return 1; }
  // With 0, scripted_entity_update skips the shared state and moves the entity locally.
  uint8_t online_running() override { return 0; }
  void pulse_add(float amount) override {}
  void slot_item_add(int32_t row, const Vec4* position) override {}
  void slot_item_post(int32_t row, const Vec4* position, int32_t a, int32_t b) override {}
  void particle_burst(const Vec4* position, int32_t count, const Vec4* colour, float speed) override {}
};

}  // namespace vantor
