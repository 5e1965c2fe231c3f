#include "entities/kinds/linked/disguised_splitter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "entities/entity/entity_kill.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/reach_lanes.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world/view_facing.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/passes/falloff_slots.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

OwningObjectList& kind48_list() {
  static OwningObjectList list;
  return list;
}

namespace {

// The shells in list order, walked by every shell's separation each step:
// kept along with the list as shells join it (at its end) and leave it, so
// the kills and splits of a busy step do not send the next separation over
// the whole list again.
struct ShellOrder {
  std::vector<EntityKind48*> shells;
  bool current = false;  // else made again from the list at the next walk
};

ShellOrder& shell_order() {
  // Never destroyed: shells may still leave during the exit-time clears.
  static ShellOrder& order = *new ShellOrder;
  return order;
}

void shell_joined(EntityKind48* shell) {
  ShellOrder& order = shell_order();
  if (!order.current) return;
  try {
    order.shells.push_back(shell);
  } catch (...) {
    order.current = false;
  }
}

void shell_left(EntityKind48* shell) {
  ShellOrder& order = shell_order();
  if (!order.current) return;
  // The newest shells are the likeliest to go.
  const auto found = std::find(order.shells.rbegin(), order.shells.rend(), shell);
  if (found == order.shells.rend()) {
    order.current = false;
    return;
  }
  order.shells.erase(std::next(found).base());
}

const std::vector<EntityKind48*>& shells_in_order() {
  ShellOrder& order = shell_order();
  if (!order.current) {
    order.shells.clear();
    for (ObjectListNode* node = kind48_list().next; node->owner; node = node->next)
      order.shells.push_back(static_cast<EntityKind48*>(static_cast<Entity*>(node->owner)));
    order.current = true;
  }
  return order.shells;
}

}  // namespace

void kind48_list_clear() {
  shell_order().current = false;
  owning_list_clear(&kind48_list());
}

namespace {

void place_on_field(WorldObject* o, Vec4* at) {
  if (ShapedKind* field = world_services().play_field_shape()) {
    Vec4 v{};
    field->place_on_surface(at, &o->direction, &v, nullptr, &o->surface_index, o->surface_param);
  }
}

}  // namespace

EntityKind48::EntityKind48(const Vec4* at, int32_t kind, int32_t m)
    : Entity(at, kc::kShellType, kc::kShellDataName), mimicked_kind(kind), mode(m) {
  object_list_append(&kind48_list(), &kind48_node);
  shell_joined(this);
  flags |= kc::kShellFlags;
  radius = kc::kShellRadius;
  colour_set(colour, kc::kShellColour);
  random_vector(&velocity, &game_random(), mode == 1 ? kc::kShellDriftSmall : kc::kShellDriftLarge);
  entity_mark_active(this);
  take_look();
  hit_points = mode == 1 ? kc::kShellHitsSmall : kc::kShellHitsLarge;
  const float size = mode == 1 ? kc::kShellSizeSmall : kc::kShellSizeLarge;
  scale_x *= size;
  scale_y *= size;
  scale_z *= size;
  radius *= size;
  outer_radius = radius * (mimicked_kind == 1 ? kc::kShellOuterA : kc::kShellOuterB) + kc::kShellOuterOffset;
  colour_set(saved_colours[0], colour);
  colour_set(saved_colours[1], colour_c);
  colour_set(saved_colours[2], colour_d);
  place_on_field(this, &position);
  orientation_from_direction(&local_matrix, &position, &direction, &surface_index);
}

EntityKind48* entity_kind48_setup(void* storage, const Vec4* position, int32_t mimicked_kind, int32_t mode) {
  return new (storage) EntityKind48(position, mimicked_kind, mode);
}

EntityKind48::~EntityKind48() {
  object_list_unlink(&kind48_node);
  shell_left(this);
}

void EntityKind48::take_look() {
  for (const kc::ShellLook& look : kc::kShellLooks) {
    if (look.kind != mimicked_kind) continue;
    type_number = look.type_number;
    definition_name = look.name;
    object_bind_definition(this, look.name);
    world_services().data_handle_find(&kind_params, look.name);
    object_apply_params(this, static_cast<const KindParamRecord*>(data_handle_resolve(kind_params)));
    break;
  }
  no_secondary_parts = secondary_parts.empty() ? 1 : 0;
}

void EntityKind48::update() {
  if (flash_countdown > 0 && --flash_countdown == 0) {
    colour_set(colour, saved_colours[0]);
    colour_set(colour_c, saved_colours[1]);
    colour_set(colour_d, saved_colours[2]);
  }
  separate();
}

namespace {

// Two shells on one spot: each kicked a random way, the separating one first.
[[gnu::always_inline]] inline void kick_apart(EntityKind48* self, EntityKind48* other) {
  Vec4 kick;
  random_vector(&kick, &game_random(), 1.0f);
  self->velocity = v4_add(self->velocity, kick);
  random_vector(&kick, &game_random(), 1.0f);
  other->velocity = v4_add(other->velocity, kick);
}

// One shell within reach of the separating one (not itself) pushed, or kicked.
[[gnu::always_inline]] inline void push_one(EntityKind48* self, EntityKind48* other, const Vec4& at, float own) {
  Vec4 d = v4_sub(other->position, at);
  const float d2 = v4_dot(d, d);
  const float reach = own + other->radius;
  if (!(d2 < reach * reach)) return;
  if (d2 < kc::kShellCoincidence) {
    kick_apart(self, other);
    return;
  }
  const float len = vec4_normalize(&d);
  const float push = (reach - len) * kc::kShellPushGain * kc::kShellPushShare;
  self->velocity = v4_sub(self->velocity, v4_mul(d, push));
  other->velocity = v4_add(other->velocity, v4_mul(d, push));
}

#if defined(__SSE2__)
// The separation eight shells at a time: each eight are tested for reach and
// their pushes worked out at once, every lane with the one-by-one push's
// operations in its order (the difference and its square as the test has
// them, the length, its normalising and the push's scale), then the ones
// within reach pushed, or kicked, in the list's order. Never cloned: a
// clone is handed the place in two halves, and reading them back whole
// stalls every call.
[[gnu::target("avx2"), gnu::noclone]] void separate8(EntityKind48* self, const std::vector<EntityKind48*>& shells,
                                                     const Vec4& from, float own) {
  // A copy no push can reach, so that its lanes stay in registers.
  const Vec4 at = from;
  const std::size_t n = shells.size();
  EntityKind48* const* const s = shells.data();
  // Every push but the other shell's lands on this shell's own motion, and
  // nothing here reads it: it is held in a register and stored at the end.
  __m128 mine = _mm_loadu_ps(&self->velocity.x);
  const auto kick = [&](EntityKind48* other) __attribute__((always_inline, target("avx2"))) {
    Vec4 k;
    random_vector(&k, &game_random(), 1.0f);
    mine = _mm_add_ps(mine, _mm_loadu_ps(&k.x));
    random_vector(&k, &game_random(), 1.0f);
    other->velocity = v4_add(other->velocity, k);
  };
  // The pushes of the eight shells from sb on whose bits are set in near.
  const auto push8 = [&](EntityKind48* const* sb, const Reach8& r, uint32_t near)
      __attribute__((always_inline, target("avx2"))) {
    if (!near) return;
    // A lone shell within reach, most often the separating one itself, is
    // cheaper pushed on its own.
    if (!(near & (near - 1))) {
      EntityKind48* other = sb[__builtin_ctz(near)];
      if (other == self) return;
      // push_one's operations, on the held motion.
      Vec4 d = v4_sub(other->position, at);
      const float d2 = v4_dot(d, d);
      const float reach = own + other->radius;
      if (!(d2 < reach * reach)) return;
      if (d2 < kc::kShellCoincidence) {
        kick(other);
        return;
      }
      const float len = vec4_normalize(&d);
      const float push = (reach - len) * kc::kShellPushGain * kc::kShellPushShare;
      const __m128 p = _mm_mul_ps(_mm_loadu_ps(&d.x), _mm_set1_ps(push));
      mine = _mm_sub_ps(mine, p);
      _mm_storeu_ps(&other->velocity.x, _mm_add_ps(_mm_loadu_ps(&other->velocity.x), p));
      return;
    }
    // Each lane's push as a whole vector, lane k at 4 * k.
    alignas(32) float parts[32];
    reach_pushes8(r, _mm256_set1_ps(kc::kShellPushGain), _mm256_set1_ps(kc::kShellPushShare), parts);
    const uint32_t close =
        uint32_t(_mm256_movemask_ps(_mm256_cmp_ps(r.d2, _mm256_set1_ps(kc::kShellCoincidence), _CMP_LT_OQ)));
    // None on the spot of this one (so none is this one, whose own lane
    // lies at nought): the loop below without its tests.
    if (!(near & close)) {
      for (; near; near &= near - 1) {
        const int k = __builtin_ctz(near);
        EntityKind48* other = sb[k];
        const __m128 p = _mm_load_ps(parts + 4 * k);
        mine = _mm_sub_ps(mine, p);
        _mm_storeu_ps(&other->velocity.x, _mm_add_ps(_mm_loadu_ps(&other->velocity.x), p));
      }
      return;
    }
    for (; near; near &= near - 1) {
      const int k = __builtin_ctz(near);
      EntityKind48* other = sb[k];
      if (other == self) continue;
      if (close >> k & 1u) {
        kick(other);
        continue;
      }
      const __m128 p = _mm_load_ps(parts + 4 * k);
      mine = _mm_sub_ps(mine, p);
      _mm_storeu_ps(&other->velocity.x, _mm_add_ps(_mm_loadu_ps(&other->velocity.x), p));
    }
  };
  // The lanes of the eight shells from sb on.
  const auto reach_of = [&](EntityKind48* const* sb) __attribute__((always_inline, target("avx2"))) {
    const auto place = [&](int k) __attribute__((always_inline, target("avx2"))) {
      return _mm_loadu_ps(&sb[k]->position.x);
    };
    return reach8_lanes(place(0), place(1), place(2), place(3), place(4), place(5), place(6), place(7),
                        _mm256_setr_ps(sb[0]->radius, sb[1]->radius, sb[2]->radius, sb[3]->radius, sb[4]->radius,
                                       sb[5]->radius, sb[6]->radius, sb[7]->radius),
                        at, own);
  };
  std::size_t b = 0;
  for (; b + 8 <= n; b += 8) {
    const Reach8 r = reach_of(s + b);
    push8(s + b, r, r.near);
  }
  if (b < n && n >= 8) {
    // The last few read as the list's last eight, with the lanes of the
    // shells already walked masked off: every lane answers as it would
    // anywhere, and there are no empty lanes to stand in for.
    const Reach8 r = reach_of(s + (n - 8));
    push8(s + (n - 8), r, r.near & ~((1u << (8 - (n - b))) - 1u));
  } else if (b < n) {
    // Fewer than eight: the first shell stands in for the others, its
    // lanes masked off.
    EntityKind48* o[8];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < 8; ++k) o[k] = s[k < n ? k : 0];
    const Reach8 r = reach_of(o);
    push8(o, r, r.near & ((1u << n) - 1u));
  }
  _mm_storeu_ps(&self->velocity.x, mine);
}
#endif

}  // namespace

void EntityKind48::separate() {
  // Nothing below joins or leaves the list, and only motion changes: the
  // shells are tested several at once and the ones within reach pushed in
  // order. The shell's own lane answers too and is passed over among the
  // few within reach, rather than tested for in every lane.
  const Vec4 at = position;
  const float own = radius;
  const std::vector<EntityKind48*>& shells = shells_in_order();
#if defined(__SSE2__)
  if (reach_lanes_eight) return separate8(this, shells, at, own);
#endif
  const std::size_t n = shells.size();
  const auto push_near = [&](std::size_t b, uint32_t near) __attribute__((always_inline)) {
    for (; near; near &= near - 1) {
      EntityKind48* other = shells[b + std::size_t(__builtin_ctz(near))];
      if (other != this) push_one(this, other, at, own);
    }
  };
  std::size_t b = 0;
  for (; b + 4 <= n; b += 4) {
    if (const uint32_t near = within_reach4_all(shells[b], shells[b + 1], shells[b + 2], shells[b + 3], at, own))
      push_near(b, near);
  }
  if (b < n) {
    const auto shell = [&](std::size_t i) __attribute__((always_inline)) -> const WorldObject* {
      return i < n ? shells[i] : nullptr;
    };
    push_near(b, within_reach4(shell(b), shell(b + 1), shell(b + 2), shell(b + 3), at, own));
  }
}

void EntityKind48::transform_changed() {
  (void)view_facing_test_at(this, mode == 1 ? kc::kShellFacingSmall : kc::kShellFacingLarge);
}

void EntityKind48::on_contact(const Vec4* normal) {
  entity_reflect_motion(this, normal);
  face_velocity();
}

void EntityKind48::hit(const HitRecord* record) {
  --hit_points;
  flash_countdown = 1;
  colour_set(colour, kc::kShellFlashColour);
  colour_set(colour_c, kc::kShellFlashColour);
  colour_set(colour_d, kc::kShellFlashColour);
  if (hit_points < 0) kill(record);
}

void EntityKind48::kill(const HitRecord* record) {
  if (flags & kObjectQueued) return;
  WorldServices& services = world_services();
  const float spread = kc::kShellReleaseSpread * radius;
  if (mode == 0) {
    for (int i = 0; i < kc::kShellSmallShells; ++i) {
      Vec4 offset;
      random_vector(&offset, &game_random(), spread);
      const Vec4 at = v4_add(position, offset);
      if (void* storage = world_storage_take(sizeof(EntityKind48), std::nothrow))
        entity_kind48_setup(storage, &at, mimicked_kind, 1);
    }
  } else {
    for (int i = 0; i < kc::kShellReleased; ++i) {
      Vec4 offset;
      random_vector(&offset, &game_random(), spread);
      Vec4 at = v4_add(position, offset);
      place_on_field(this, &at);
      const double x = double(mt19937_next(&game_random()) & 3u) * double(kc::kShellQuarterTurn);
      const double k = x * kc::kWrapScale;
      const float angle = float((k - std::nearbyint(k)) * kc::kWrapTurn);
      services.create_entity(mimicked_kind, &at, angle);
    }
  }
  slot_item_post(kc::kShellSlotRow, &position, 0, 0);
  sound_trigger_at(kc::kShellSplitSound, &position);
  entity_kill_default(this, record);
}

void EntityKind48::on_spawn_complete() { kind_sound_at_position(this, kc::kShellSound); }

}  // namespace vantor
