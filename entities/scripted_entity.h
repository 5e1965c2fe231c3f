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
};

// The scripted entity with the id, or null.
ScriptedEntity* scripted_entity_find(int32_t id);

}  // namespace vantor
