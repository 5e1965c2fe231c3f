// A world object (type 25, not an entity) that keeps every instance in its
// own list, with an empty child list and no child index of its own.
#pragma once

#include <cstdint>

#include "entities/world/world_object.h"

namespace vantor {

class ListedWorldObject : public WorldObject {
 public:
  explicit ListedWorldObject(const Vec4* position);
  ~ListedWorldObject() override;

  // The class's empty operation.
  virtual void idle() {}

  ObjectListNode list_link{this};
  ObjectListNode child_list{this};
  int32_t child_index = -1;
};

ListedWorldObject* listed_world_object_init(void* storage, const Vec4* position);
OwningObjectList& listed_object_list();
// Deletes every member (exit time).
void listed_object_list_clear();
// The class's hook in the world update: nothing to do.
void listed_object_step_hook();

}  // namespace vantor
