// The scripted entities (type 59), found by the script-visible id that each
// takes from the game-wide counter. The kind itself comes with its
// bindings; until then no scripted entity exists.
#pragma once

#include <cstdint>

#include "platform/vector_math.h"

namespace vantor {

class ScriptedEntity {
 public:
  int32_t id = 0;
  Vec4 position;  // world position
};

// The scripted entity with the id, or null.
ScriptedEntity* scripted_entity_find(int32_t id);

}  // namespace vantor
