/*
 * Starts the chain count at zero, answers each id lookup with null and stores team values,
 * ignoring a null receiver.
 */
#include "entities/scripted_entity.h"

namespace vantor {

int32_t scripted_chain_count = 0;

ScriptedEntity* scripted_entity_find(int32_t) { return nullptr; }

void team_receiver_hit(ScriptedEntity* receiver, uint32_t value) {
  if (receiver) receiver->team_hit_value = value;
}

void team_receiver_stage(ScriptedEntity* receiver, uint32_t value) {
  if (receiver) receiver->team_stage_value = value;
}

}  // namespace vantor
