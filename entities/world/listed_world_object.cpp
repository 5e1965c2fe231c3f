/*
 * Objects join one global list when constructed and leave it when destroyed, so the exit-time
 * clear reaches those still linked.
 */
#include "entities/world/listed_world_object.h"

#include <new>

#include "entities/world/constants.h"

namespace vantor {

OwningObjectList& listed_object_list() {
  static OwningObjectList list;
  return list;
}

ListedWorldObject::ListedWorldObject(const Vec4* at)
    : WorldObject(at, world_constants::kListedObjectType, world_constants::kListedObjectDataName) {
  object_list_append(&listed_object_list(), &list_link);
  child_list.next = child_list.previous = &child_list;
  child_index = -1;
}

// Without the unlink, the neighbours would keep pointing into the dead object.
ListedWorldObject::~ListedWorldObject() { object_list_unlink(&list_link); }

// Allocates nothing: the caller's storage must fit and align the class.
ListedWorldObject* listed_world_object_init(void* storage, const Vec4* position) {
  return new (storage) ListedWorldObject(position);
}

void listed_object_list_clear() { owning_list_clear(&listed_object_list()); }

void listed_object_step_hook() {}

}  // namespace vantor
