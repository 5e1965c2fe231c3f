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
      participant_hold_step(participant, dt);
    }
  }
}

namespace {

// The hints of world_walk_order_ahead, with the ten lines of the member four
// ahead asked for in ten instructions: as a loop they cost four times that,
// for every object of every step.
[[gnu::always_inline]] inline void step_ahead(const WorldWalkOrder& order, std::size_t slot) {
  if (const WorldObject* after = order.member_at(slot + 4)) {
    const char* at = reinterpret_cast<const char*>(after);
#pragma GCC unroll 10
    for (int line = 0; line < 10; ++line) __builtin_prefetch(at + line * 64);
  }
  const WorldObject* o = order.member_at(slot + 2);
  if (!o) return;
  if (o->parts_may_spin) {
    const ObjectPart* parts = o->primary_parts.data();
    const std::size_t part_count = o->primary_parts.size();
    for (std::size_t i = 0; i < part_count && i < 5; ++i) __builtin_prefetch(&parts[i].spinning);
  }
  if (!o->drawable_parts.empty()) __builtin_prefetch(o->drawable_parts.data());
}

}  // namespace

void world_objects_step(PlaySessionObject*, float dt) {
  WorldWalkOrder& order = world_walk_order();
  WorldWalkAnswers answers;
  order.walk(
      [dt, &answers](WorldObject* o) {
        if (o->flags & (kObjectQueued | kObjectParticipant)) return;
        world_object_update(o, dt, answers);
      },
      [&order](std::size_t slot) __attribute__((always_inline)) { step_ahead(order, slot); });
  listed_object_step_hook();
}

namespace {

bool in_world(const WorldObject* object) {
  const OwningObjectList& list = world_object_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next)
    if (node->owner == object) return !(object->flags & kObjectQueued);
  return false;
}

}  // namespace

void props_step(float dt) {
  const PropListNode& props = prop_list();
  for (const PropListNode* node = props.next; node->owner; node = node->next)
    if (node->owner->parent && !in_world(node->owner->parent)) node->owner->parent = nullptr;
  prop_list_step(dt);
}

}  // namespace vantor
