#include "entities/entity/entity_helpers.h"

#include <cstddef>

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
  const Vec4 at = object->position;
  // The walk order holds the rewards in list order; its array lets the
  // walk ask for the rewards a few ahead.
  const RewardWalkOrder& order = reward_walk_order();
  const std::size_t count = order.slot_count();
  for (std::size_t slot = 0; slot < count; ++slot) {
    if (const RewardObject* ahead = order.member_at(slot + 4)) {
      __builtin_prefetch(&ahead->position);
      __builtin_prefetch(&ahead->flags);
    }
    RewardObject* r = order.member_at(slot);
    if (!r || (r->flags & kObjectQueued)) continue;
    const float dx = r->position.x - at.x, dy = r->position.y - at.y, dz = r->position.z - at.z,
                dw = r->position.w - at.w;
    const float q = dx * dx + dy * dy + dz * dz + dw * dw;
    if (q < best) {
      best = q;
      result = r;
    }
  }
  return result;
}

}  // namespace vantor
