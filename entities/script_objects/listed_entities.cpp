#include "entities/script_objects/listed_entities.h"

namespace vantor {

OwningObjectList& listed_entity_list() {
  static OwningObjectList list;
  return list;
}

void listed_entity_step(Entity*) {}
Entity* spawned_entity_allocate() { return nullptr; }
Entity* spawned_entity_setup(Entity* entity, int32_t, int32_t, int32_t, const char*) { return entity; }

}  // namespace vantor
