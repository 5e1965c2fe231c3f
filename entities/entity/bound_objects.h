// The objects bound to a participant: a kind of that sort joins the list and
// follows its participant until the participant's defeat releases it. None
// of the kinds made so far is such a kind, so the list stays empty.
#pragma once

#include "entities/world/object_list.h"
#include "entities/world/world_object.h"

namespace vantor {

OwningObjectList& participant_bound_list();
// The participant the object follows; null when none.
WorldObject* linked_participant_get(const WorldObject* object);
void linked_participant_set(WorldObject* object, WorldObject* participant);

}  // namespace vantor
