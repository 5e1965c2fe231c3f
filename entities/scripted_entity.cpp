#include "entities/scripted_entity.h"

namespace vantor {

ScriptedEntity* scripted_entity_find(int32_t) { return nullptr; }

}  // namespace vantor
