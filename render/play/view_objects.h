// The play-owned view objects' services that play calls each step.
#pragma once

#include <cstdint>

namespace vantor {

class PlayOwnedObject;

// The per-step update of one play-owned object.
void view_object_step(PlayOwnedObject* object, float dt);
// Stores the value in the object's state word.
void owned_object_state_set(PlayOwnedObject* object, int32_t value);

}  // namespace vantor
