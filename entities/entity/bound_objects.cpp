/*
 * Keeps one shared list and wraps an object's owner_link, tolerating a null object: reading gives
 * null, setting does nothing.
 */
#include "entities/entity/bound_objects.h"

namespace vantor {

OwningObjectList& participant_bound_list() {
  static OwningObjectList list;
  return list;
}

WorldObject* linked_participant_get(const WorldObject* object) { return object ? object->owner_link : nullptr; }

void linked_participant_set(WorldObject* object, WorldObject* participant) {
  if (object) object->owner_link = participant;
}

}  // namespace vantor
