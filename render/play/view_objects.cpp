/*
 * Forwards to a play-owned object, doing nothing for null: one call steps it, the other overwrites
 * state_word.
 */
#include "render/play/view_objects.h"

#include "core/bases/play_owned_objects.h"

namespace vantor {

void view_object_step(PlayOwnedObject* object, float dt) {
  if (object) object->step(dt);
}

void owned_object_state_set(PlayOwnedObject* object, int32_t value) {
  if (object) object->state_word = value;
}

}  // namespace vantor
