#include "entities/entity/participant_tracker.h"

#include "entities/world/world_object.h"

namespace vantor {

OwningObjectList& tracker_list() {
  static OwningObjectList list;
  return list;
}

void object_set_tracked_participant(WorldObject* object, WorldObject* participant) {
  if (auto* tracker = dynamic_cast<ParticipantTracker*>(object)) tracker->set_tracked_participant(participant);
}

}  // namespace vantor
