// What the title tests look up in a running play: the first participant and
// the first live entity of a type number.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"
#include "entities/participants/participant.h"

namespace vantor::host::test {

// The oldest participant of target_list; null when there is none.
inline Participant* first_participant() {
  ObjectListNode* n = target_list().next;
  return n->owner ? static_cast<Participant*>(n->owner) : nullptr;
}

// The oldest entity of the type not queued for removal; null when none.
inline Entity* live_entity_of(int32_t type) {
  for (ObjectListNode* n = entity_list().next; n->owner; n = n->next)
    if (n->owner->type_number == type && !(n->owner->flags & kObjectQueued)) return static_cast<Entity*>(n->owner);
  return nullptr;
}

}  // namespace vantor::host::test
