/*
 * Steps the participants, the other world objects and the props, each through its own list. The
 * walks here end at the node whose owner is null. An object queued for removal gets no participant
 * step and counts as gone when it is a prop's parent.
 */
#include "game/world/world_walks.h"

#include "entities/participants/participant.h"
#include "entities/world/listed_world_object.h"
#include "entities/world/world_update.h"
#include "game/play/play_phase.h"
#include "game/play/play_state.h"
#include "game/props/script_prop.h"

namespace vantor {

void participants_step(PlaySessionObject*, float dt) {
  // Without the single-record exemption: suspended here means single-record
  // play, where the rest of the world stands.
  const bool suspended = play_is_suspended(0) != 0;
  const OwningObjectList& list = target_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    WorldObject* p = node->owner;
    if (p->flags & kObjectQueued) continue;
    if (!suspended) {
      world_object_update(p, dt);
    } else if (auto* participant = dynamic_cast<Participant*>(p)) {
      // A suspended list entry that is not a Participant gets no step at all.
      participant_hold_step(participant, dt);
    }
  }
}

void world_objects_step(PlaySessionObject*, float dt) {
  world_objects_update(dt);
  listed_object_step_hook();
}

namespace {

// The address is compared before any flag is read, so a pointer to an object no longer listed is
// not dereferenced.
bool in_world(const WorldObject* object) {
  const OwningObjectList& list = world_object_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next)
    if (node->owner == object) return !(object->flags & kObjectQueued);
  return false;
}

}  // namespace

void props_step(float dt) {
  const PropListNode& props = prop_list();
  // Parents are dropped before prop_list_step, so that no prop starts the step attached to a
  // departed object.
  for (const PropListNode* node = props.next; node->owner; node = node->next)
    if (node->owner->parent && !in_world(node->owner->parent)) node->owner->parent = nullptr;
  prop_list_step(dt);
}

}  // namespace vantor
