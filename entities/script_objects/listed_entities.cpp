/*
 * Makes a named spawner in two steps and keeps it on listed_entity_list as well as the base
 * class's spawner_list. spawned_entity_allocate returns raw storage sized for a ListedSpawner, so
 * it must not be used as an Entity until spawned_entity_setup has constructed the object there.
 */
#include "entities/script_objects/listed_entities.h"

#include <new>

#include "entities/script_objects/constants.h"
#include "entities/world/object_storage.h"
#include "entities/world_services.h"

namespace vantor {

namespace so = script_object_constants;

OwningObjectList& listed_entity_list() {
  static OwningObjectList list;
  return list;
}

ListedSpawner::ListedSpawner(const Vec4* at, int32_t kind, int32_t count, int32_t spawn_number, const char* text)
    : ScriptSpawner(at, kind, count, so::kListedSpawnInterval, so::kListedSpawnPull), number(spawn_number), name(text) {
  object_list_append(&listed_entity_list(), &listed_node);
}

ListedSpawner::~ListedSpawner() { object_list_unlink(&listed_node); }

void listed_entity_step(Entity* entity) {
  if (entity && world_services().spawning_stopped()) world_services().entity_queue_removal(entity);
}

Entity* spawned_entity_allocate() { return static_cast<Entity*>(world_storage_take(sizeof(ListedSpawner), std::nothrow)); }

// Null storage gives null back, so a failed allocation can be passed straight in. The name pointer
// is stored, not copied, so its text must outlive the spawner.
Entity* spawned_entity_setup(Entity* entity, int32_t a, int32_t b, int32_t count, const char* name) {
  if (!entity) return nullptr;
  Vec4 at{0.0f, 0.0f, 0.0f, 1.0f};
  world_services().spawn_anchor(&at);
  return new (static_cast<void*>(entity)) ListedSpawner(&at, a, b, count, name);
}

}  // namespace vantor
