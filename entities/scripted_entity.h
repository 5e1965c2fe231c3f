// The scripted entities (type 59), found by the script-visible id that each
// takes from the game-wide counter. The kind itself comes with its
// bindings; until then no scripted entity exists.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class ScriptedEntity : public Entity {
 public:
  using Entity::Entity;
  int32_t id = 0;
  // The team match's latest hit and stage values of the local side.
  uint32_t team_hit_value = 0;
  uint32_t team_stage_value = 0;
};

// Raised by each new scripted entity of a chain, cleared by one that is not.
extern int32_t scripted_chain_count;

// The scripted entity with the id, or null.
ScriptedEntity* scripted_entity_find(int32_t id);

// The receiver's reactions to a team-hit and a team-stage event of the
// local side; the kind's reactions come with its module.
void team_receiver_hit(ScriptedEntity* receiver, uint32_t value);
void team_receiver_stage(ScriptedEntity* receiver, uint32_t value);

}  // namespace vantor
