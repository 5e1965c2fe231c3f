#include "entities/entity/entity_helpers.h"

#include <cstddef>

#include <xmmintrin.h>

#include "core/shared/object_flags.h"
#include "entities/entity/constants.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"
#include "platform/maths/ordered_distance.h"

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
  const RewardWalkOrder& order = reward_walk_order();
  const std::size_t count = order.slot_count();
  // The four differences and squares side by side.
  const __m128 at = _mm_loadu_ps(&object->position.x);
  // A queued piece is passed over: asked only of one that would be nearer,
  // so the walk reads no more than the places of the rest.
  const auto visit = [&](RewardObject* r) __attribute__((always_inline)) {
    if (!r) return;
    const float q = distance_squared_ordered(at, &r->position.x);
    if (q < best && !(r->flags & kObjectQueued)) {
      best = q;
      result = r;
    }
  };
  // The walk order holds the rewards in list order; its array lets the
  // walk ask for the rewards a few ahead.
  constexpr std::size_t kAhead = 4;
  std::size_t slot = 0;
  for (; slot + kAhead < count; ++slot) {
    if (const RewardObject* ahead = order.member_at(slot + kAhead)) __builtin_prefetch(&ahead->position);
    visit(order.member_at(slot));
  }
  for (; slot < count; ++slot) visit(order.member_at(slot));
  return result;
}

}  // namespace vantor
