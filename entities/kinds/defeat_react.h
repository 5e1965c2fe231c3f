// How the object that defeated a participant reacts, by its type. No kind
// made so far reacts: the call changes nothing.
#pragma once

#include "entities/world/world_object.h"

namespace vantor {

void defeat_source_react(WorldObject* source);

}  // namespace vantor
