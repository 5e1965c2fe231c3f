// The named spawner's entities: script spawners it places at a point the
// game chooses, each set to the spawner's factory kind and count. They are
// listed here besides spawner_list; game flow steps the list once a play
// step, and a listed spawner leaves once spawning has stopped.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"
#include "entities/script_objects/script_spawner.h"

namespace vantor {

class ListedSpawner final : public ScriptSpawner {
 public:
  // The number is the named spawner's count when it was made.
  ListedSpawner(const Vec4* position, int32_t kind, int32_t count, int32_t number, const char* name);
  ~ListedSpawner() override;

  ObjectListNode listed_node{this};
  int32_t number = 0;
  const char* name = nullptr;  // read-only text
};

// The listed entities, oldest first.
OwningObjectList& listed_entity_list();
// The step of one listed entity: queued for removal while spawning stops.
void listed_entity_step(Entity* entity);
// Storage for a spawned entity; null when none can be had.
Entity* spawned_entity_allocate();
// Sets a spawned entity up from the spawner's two creation arguments (the
// factory kind it spawns and its count), its count so far and its name.
Entity* spawned_entity_setup(Entity* entity, int32_t a, int32_t b, int32_t count, const char* name);

}  // namespace vantor
