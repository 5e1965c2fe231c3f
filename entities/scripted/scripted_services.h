// What the scripted entities need of game flow and the play above them:
// the play session's side rows and its hit and stage-end reports, the
// single-record rule and the sides of the participants, the script game
// variables' time bank, and the effects of the render-pass driver. The
// title's start-up installs the game's implementation; with nothing
// installed nothing is reported and no participant exists.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

class ScriptedEntity;
class WorldObject;

// One entry of the participant map: its record's side, its participant
// object (null when none) and the participant's inactive mark.
struct ScriptedSideEntry {
  int32_t side = 0;
  WorldObject* participant = nullptr;
  uint8_t inactive = 0;
};

class ScriptedEntityServices {
 public:
  virtual ~ScriptedEntityServices() = default;
  virtual uint8_t single_record() = 0;
  // The side of play record 0 (0 without one).
  virtual int32_t record0_side() = 0;
  virtual void participant_map(std::vector<ScriptedSideEntry>* out) = 0;
  virtual int32_t side_member_count(int32_t side) = 0;

  // The play session's current scripted entity, and its replacement.
  virtual ScriptedEntity* current_entity() = 0;
  virtual void current_entity_set(ScriptedEntity* entity) = 0;
  // The side rows: the stage values of a side (at most ten) with the
  // current value, the stage count and the progress.
  virtual void side_stages_publish(int32_t side, const int32_t* values, int32_t count) = 0;
  // Game flow's reports: a hit of the local side, the end of a stage
  // (counted from 1) and the result mark of the local side.
  virtual void flow_send_hit(uint32_t value) = 0;
  virtual void flow_send_stage_end(int32_t stage, uint32_t value) = 0;
  virtual void flow_mark_side_result() = 0;

  // The script game variables: the time bank's override, the game value
  // showing the bank, the grid query's override, and 1 unless the script
  // context's linked object (its camera) has its flag set.
  virtual bool time_bank_override(float* value) = 0;
  virtual void time_bank_show(float value) = 0;
  virtual uint8_t query_override() = 0;
  virtual uint8_t linked_flag_clear() = 0;
  // Past the online play's deadline: a shared state owned elsewhere may
  // drive the entity.
  virtual uint8_t online_running() = 0;

  // The render-pass driver's effect point and pulse, the point effect, the
  // slot table's rows and the particle bursts in a colour. The driver has no
  // point effect pass, and only that pass would read the point: both stay empty.
  virtual void effect_point_set(const Vec4* position) {}
  virtual void point_effect_start(const Vec4* position) {}
  virtual void pulse_add(float amount) = 0;
  virtual void slot_item_add(int32_t row, const Vec4* position) = 0;
  virtual void slot_item_post(int32_t row, const Vec4* position, int32_t a, int32_t b) = 0;
  virtual void particle_burst(const Vec4* position, int32_t count, const Vec4* colour, float speed) = 0;
};

ScriptedEntityServices& scripted_entity_services();
// Installs services (null restores the do-nothing instance); not owned.
void scripted_entity_services_set(ScriptedEntityServices* services);

}  // namespace vantor
