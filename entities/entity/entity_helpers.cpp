#include "entities/entity/entity_helpers.h"

#include <cstddef>
#include <cstdint>

#include <immintrin.h>

#include "core/shared/object_flags.h"
#include "entities/entity/constants.h"
#include "entities/entity/reward_search.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"
#include "platform/maths/cpu_lanes.h"
#include "platform/maths/ordered_distance.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "platform/maths/vector_math.h"

namespace vantor {

namespace {

// A claimed entity's ask: the first local player other than its claimant.
[[gnu::always_inline]] inline WorldObject* other_local_walk(const Entity* entity) {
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

// Apart from the search, so that an unclaimed entity's ask saves nothing
// before going on to it.
[[gnu::noinline]] WorldObject* first_other_local(const Entity* entity) { return other_local_walk(entity); }

[[gnu::noinline]] TargetDistance first_other_local_squared(const Entity* entity) {
  WorldObject* const target = other_local_walk(entity);
  if (!target) return {};
  return {target, distance_squared_ordered(_mm_loadu_ps(&entity->position.x), &target->position.x)};
}

}  // namespace

WorldObject* entity_find_linked_target(const Entity* entity) {
  if (!entity->owner_link) return target_find_nearest(entity, true);
  return first_other_local(entity);
}

TargetDistance entity_find_linked_target_squared(const Entity* entity) {
  if (!entity->owner_link) return target_find_nearest_squared(entity, true);
  return first_other_local_squared(entity);
}

void entities_strike_others() {
  for (ObjectListNode* n = entity_list().next; n->owner; n = n->next) {
    auto* other = static_cast<Entity*>(n->owner);
    if ((other->flags & entity_constants::kStrikeSpared) || other->type_number == entity_constants::kStrikeSparedType)
      continue;
    const HitRecord record{other, other, 0, 0};
    other->hit(&record);
  }
}

void entity_launch_at_target(Entity* entity, const Vec4& from, float speed, float scatter) {
  if (const WorldObject* t = entity_find_linked_target(entity)) {
    const Vec4 d = v4_sub(t->position, from);
    Vec4 u;
    vec4_normalize_to(&u, &d);  // a target on the spot gives no launch
    entity->velocity = v4_mul(u, speed);
  }
  Vec4 r;
  random_vector(&r, &game_random(), scatter);
  entity->velocity = v4_add(entity->velocity, r);
}

#if defined(__x86_64__) || defined(__i386__)
bool reward_search_eight = cpu_has_avx2();
#else
bool reward_search_eight = false;
#endif

namespace {

// A queued piece is passed over: asked only of one that would be nearer,
// so the walk reads no more than the places of the rest.
[[gnu::always_inline]] inline void piece_visit(RewardObject* r, __m128 at, float& best, WorldObject*& result) {
  if (!r) return;
  const float q = distance_squared_ordered(at, &r->position.x);
  if (q < best && !(r->flags & kObjectQueued)) {
    best = q;
    result = r;
  }
}

#if defined(__x86_64__) || defined(__i386__)
// An empty slot's place: its squares are NaN, nearer than nothing.
alignas(16) constexpr float kNoPlace[4] = {__builtin_nanf(""), __builtin_nanf(""), __builtin_nanf(""),
                                           __builtin_nanf("")};

// Asks for a piece's place, `place` bytes into the object. An empty slot
// asks for a line near address nought instead of being tested for, which a
// prefetch may do.
[[gnu::always_inline]] inline void ask_place(const RewardObject* r, std::uintptr_t place) {
  const auto at = reinterpret_cast<std::uintptr_t>(static_cast<const WorldObject*>(r));
  __builtin_prefetch(reinterpret_cast<const void*>(at + place));
}

// Eight slots at a time: each lane's squares summed x, y, z, w as the
// one-by-one distance has them, and only the lanes nearer than the best at
// the eight's start met again one by one, in slot order, against the best
// as it then stands.
[[gnu::target("avx2")]] WorldObject* nearest_piece8(const RewardWalkOrder& order, __m128 at, std::uintptr_t place) {
  const std::size_t count = order.slot_count();
  // Only read: nothing in the search adds a member.
  RewardObject* const* const slots = order.slots();
  float best = entity_constants::kRewardPieceSearchLimit;
  WorldObject* result = nullptr;
  const __m256 px = _mm256_set1_ps(_mm_cvtss_f32(at));
  const __m256 py = _mm256_set1_ps(_mm_cvtss_f32(_mm_shuffle_ps(at, at, _MM_SHUFFLE(1, 1, 1, 1))));
  const __m256 pz = _mm256_set1_ps(_mm_cvtss_f32(_mm_movehl_ps(at, at)));
  const __m256 pw = _mm256_set1_ps(_mm_cvtss_f32(_mm_shuffle_ps(at, at, _MM_SHUFFLE(3, 3, 3, 3))));
  constexpr std::size_t kAhead = 16;
  static_assert(kAhead <= RewardWalkOrder::kAheadSlots);
  for (std::size_t s = 0; s < kAhead; ++s) ask_place(slots[s], place);
  std::size_t b = 0;
  for (;; b += 8) {
    // Tested here rather than at the loop's head, so that the reads below
    // are known to lie within the slots.
    if (b + 8 > count) break;
    // The empty slots past the last stand in for the ones ahead of it.
#pragma GCC unroll 8
    for (std::size_t k = 0; k < 8; ++k) ask_place(slots[b + kAhead + k], place);
    // Read in this shape the eight need no bound test each. An empty
    // slot's lane reads the stand-in, whose square is no nearer than any.
    // Empty slots are found by one compare of the eight slots as they
    // stand. Indexed only by constants, so the eight stay in registers; the
    // nearer lanes below ask the slots again.
    RewardObject* o[8] = {};
#pragma GCC unroll 8
    for (std::size_t k = b; k < b + 8; ++k) o[k - b] = slots[k];
    const __m256i s0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(slots + b));
    const __m256i s1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(slots + b + 4));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i empty = _mm256_or_si256(_mm256_cmpeq_epi64(s0, zero), _mm256_cmpeq_epi64(s1, zero));
    __m256 r0, r1, r2, r3;
    if (_mm256_testz_si256(empty, empty)) {
      const auto load = [&](int k) __attribute__((always_inline, target("avx2"))) {
        return _mm_loadu_ps(&o[k]->position.x);
      };
      r0 = _mm256_set_m128(load(4), load(0)), r1 = _mm256_set_m128(load(5), load(1));
      r2 = _mm256_set_m128(load(6), load(2)), r3 = _mm256_set_m128(load(7), load(3));
    } else {
      const auto load = [&](int k) __attribute__((always_inline, target("avx2"))) {
        return _mm_loadu_ps(o[k] ? &o[k]->position.x : kNoPlace);
      };
      r0 = _mm256_set_m128(load(4), load(0)), r1 = _mm256_set_m128(load(5), load(1));
      r2 = _mm256_set_m128(load(6), load(2)), r3 = _mm256_set_m128(load(7), load(3));
    }
    const __m256 t0 = _mm256_unpacklo_ps(r0, r1), t1 = _mm256_unpacklo_ps(r2, r3);
    const __m256 t2 = _mm256_unpackhi_ps(r0, r1), t3 = _mm256_unpackhi_ps(r2, r3);
    const __m256 dx = _mm256_sub_ps(_mm256_shuffle_ps(t0, t1, 0x44), px);
    const __m256 dy = _mm256_sub_ps(_mm256_shuffle_ps(t0, t1, 0xee), py);
    const __m256 dz = _mm256_sub_ps(_mm256_shuffle_ps(t2, t3, 0x44), pz);
    const __m256 dw = _mm256_sub_ps(_mm256_shuffle_ps(t2, t3, 0xee), pw);
    const __m256 q = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)), _mm256_mul_ps(dz, dz)),
        _mm256_mul_ps(dw, dw));
    uint32_t nearer = uint32_t(_mm256_movemask_ps(_mm256_cmp_ps(q, _mm256_set1_ps(best), _CMP_LT_OQ)));
    if (!nearer) continue;
    alignas(32) float qs[8];
    _mm256_store_ps(qs, q);
    for (; nearer; nearer &= nearer - 1) {
      const int k = __builtin_ctz(nearer);
      if (qs[k] < best) {
        RewardObject* const r = order.member_at(b + std::size_t(k));
        if (!(r->flags & kObjectQueued)) {
          best = qs[k];
          result = r;
        }
      }
    }
  }
  for (; b < count; ++b) piece_visit(order.member_at(b), at, best, result);
  return result;
}
#endif

}  // namespace

WorldObject* reward_piece_find_nearest(const WorldObject* object) {
  const RewardWalkOrder& order = reward_walk_order();
  const std::size_t count = order.slot_count();
  // The four differences and squares side by side.
  const __m128 at = _mm_loadu_ps(&object->position.x);
#if defined(__x86_64__) || defined(__i386__)
  if (reward_search_eight) {
    const std::uintptr_t place =
        reinterpret_cast<std::uintptr_t>(&object->position) - reinterpret_cast<std::uintptr_t>(object);
    return nearest_piece8(order, at, place);
  }
#endif
  float best = entity_constants::kRewardPieceSearchLimit;
  WorldObject* result = nullptr;
  // The walk order holds the rewards in list order; its array lets the
  // walk ask for the rewards a few ahead.
  constexpr std::size_t kAhead = 4;
  std::size_t slot = 0;
  for (; slot + kAhead < count; ++slot) {
    if (const RewardObject* ahead = order.member_at(slot + kAhead)) __builtin_prefetch(&ahead->position);
    piece_visit(order.member_at(slot), at, best, result);
  }
  for (; slot < count; ++slot) piece_visit(order.member_at(slot), at, best, result);
  return result;
}

}  // namespace vantor
