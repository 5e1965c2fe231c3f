// tracker_list: the objects of a kind that follow a participant. A new
// participant controlled here points every member at itself.
#pragma once

#include <cstdint>

#include "entities/world/object_list.h"

namespace vantor {

class WorldObject;

// What a member of tracker_list is: it keeps the participant it follows and
// re-runs its own set-up with its index word when that changes.
class ParticipantTracker {
 public:
  virtual ~ParticipantTracker() = default;
  virtual void set_tracked_participant(WorldObject* participant) = 0;
};

OwningObjectList& tracker_list();
// A member that is no ParticipantTracker is left alone.
void object_set_tracked_participant(WorldObject* object, WorldObject* participant);

}  // namespace vantor
