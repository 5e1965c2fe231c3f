#include "entities/entity/entity_helpers.h"

#include "core/shared/object_flags.h"
#include "entities/entity/constants.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"

namespace vantor {

WorldObject* entity_find_linked_target(const Entity* entity) {
  if (!entity->owner_link) return target_find_nearest(entity, true);
  const OwningObjectList& list = target_list();
  for (const ObjectListNode* node = list.next; node->owner; node = node->next) {
    auto* p = static_cast<Participant*>(node->owner);
    if (!object_flag_bit11(&p->shared)) continue;
    if (p->flags & kObjectQueued) continue;
    if (p == entity->owner_link) continue;
    return p;
  }
  return nullptr;
}

WorldObject* reward_piece_find_nearest(const WorldObject* object) {
  float best = entity_constants::kRewardPieceSearchLimit;
  WorldObject* result = nullptr;
  const OwningObjectList& list = reward_list();
  for (const ObjectListNode* node = list.next; node->owner; node = node->next) {
    WorldObject* r = node->owner;
    if (r->flags & kObjectQueued) continue;
    const float dx = r->position.x - object->position.x, dy = r->position.y - object->position.y,
                dz = r->position.z - object->position.z, dw = r->position.w - object->position.w;
    const float q = dx * dx + dy * dy + dz * dz + dw * dw;
    if (q < best) {
      best = q;
      result = r;
    }
  }
  return result;
}

}  // namespace vantor
