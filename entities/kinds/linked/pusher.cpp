#include "entities/kinds/linked/pusher.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>

#include "entities/entity/constants.h"
#include "entities/entity/grid_members.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/reach_lanes.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/rewards/entity_rewards.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

namespace {

void drifter_setup(Entity* e) {
  e->flags |= kc::kDrifterFlags;
  e->scale_x = e->scale_y = e->scale_z = kc::kDrifterScale;
}

}  // namespace

uint32_t segment_closest_point_within(const Vec4* p, const Vec4* a, const Vec4* b, Vec4* c, float r) {
  const Vec4 ab = v4_sub(*b, *a);
  const float t = v4_dot(v4_sub(*p, *a), ab);
  const float m = v4_dot(ab, ab);
  if (t <= 0.0f) *c = *a;
  else if (m <= t) *c = *b;
  else *c = v4_add(*a, v4_mul(ab, t / m));
  const Vec4 d = v4_sub(*p, *c);
  return v4_dot(d, d) <= r * r ? 1u : 0u;
}

EntityKind17::EntityKind17(const Vec4* at) : Entity(at, kc::kPusherType, kc::kPusherDataName) {
  radius = kc::kDrifterRadius;
  drifter_setup(this);
  const float c[4] = {kc::kPusherLevel, 1.0f, kc::kPusherLevel, 1.0f};
  colour_set(colour, c);
  outline_points = kc::kPusherOutline;
  outline_point_count = kc::kPusherOutlinePoints;
  direction = kind_turned(this, direction, kc::kPusherTurn * kind_signed_draw());
  entity_activate_kind(this);
}

EntityKind17* entity_kind17_setup(void* storage, const Vec4* position) { return new (storage) EntityKind17(position); }

void EntityKind17::update() {
  const float g = kind17_glow;
  const float c[4] = {g + kc::kPusherLevel, g + 1.0f, g + kc::kPusherLevel, 1.0f};
  colour_set(colour, c);
  kind17_glow *= kc::kPusherGlowDecay;
  velocity = v4_mul(velocity, kc::kDrifterDamping);
  separate(radius, kc::kPusherStrength);
}

namespace {

constexpr std::ptrdiff_t kAhead = 8;

// The members' objects lie all over memory: the scans ask for those a few ahead.
// A departed member's addresses lie near zero, where a prefetch is harmless,
// so there is no test for it. Any object tells where the two lines lie.
[[gnu::always_inline]] inline void ask(const GridMember* a, const WorldObject* any) {
  const auto at = [any](const void* field) {
    return std::uintptr_t(static_cast<const char*>(field) - reinterpret_cast<const char*>(any));
  };
  const auto o = reinterpret_cast<std::uintptr_t>(a->owner);
  __builtin_prefetch(reinterpret_cast<const void*>(o + at(&any->position)));
  __builtin_prefetch(reinterpret_cast<const void*>(o + at(&any->radius)));
}

#if defined(__SSE2__)
// An object's worth of NaNs, never within reach: its squares sum to NaN,
// which is below no reach. The lanes of departed members read it.
struct Nowhere {
  alignas(64) float words[sizeof(WorldObject) / sizeof(float) + 1];
  constexpr Nowhere() : words{} {
    for (float& w : words) w = __builtin_nanf("");
  }
};
constexpr Nowhere kNowhere;

// Whether none of eight members has departed, read from the cell's array
// itself, where every other word is an owner.
[[gnu::target("avx2"), gnu::always_inline]] inline bool all_present8(const GridMember* m) {
  static_assert(sizeof(GridMember) == 16 && offsetof(GridMember, owner) == 0);
  const auto* w = reinterpret_cast<const __m256i*>(m);
  const __m256i zero = _mm256_setzero_si256();
  const auto null = [&](int k) __attribute__((always_inline, target("avx2"))) {
    return _mm256_cmpeq_epi64(_mm256_loadu_si256(w + k), zero);
  };
  const __m256i any = _mm256_or_si256(_mm256_or_si256(null(0), null(1)), _mm256_or_si256(null(2), null(3)));
  return _mm256_testz_si256(any, _mm256_setr_epi64x(-1, 0, -1, 0)) != 0;
}

// The pushes of a cell's members, eight at a time. Each eight are tested for
// reach and their pushes worked out at once, every lane with the one-by-one
// push's operations in its order (the difference and its square as the test
// has them, the length, its normalising and the push's scale), then the
// ones within reach pushed, or kicked, in the cell's order. Never cloned:
// a clone is handed the place in two halves, and reading them back whole
// stalls every call.
[[gnu::target("avx2"), gnu::noclone]] void push_members8(EntityKind17* self, const GridMember* m, std::ptrdiff_t n,
                                                         const Vec4& from, float own, float k) {
  // A copy no push can reach, so that its lanes stay in registers.
  const Vec4 at = from;
  for (std::ptrdiff_t i = 0; i < n && i < kAhead; ++i) ask(m + i, self);
  for (std::ptrdiff_t b = 0; b < n; b += 8) {
    uint32_t present = 0xffu;
    bool whole = false;
    if (b + 8 <= n) {
      if (b + kAhead + 8 <= n) {
#pragma GCC unroll 8
        for (std::ptrdiff_t i = b + kAhead; i < b + kAhead + 8; ++i) ask(m + i, self);
      } else {
        for (std::ptrdiff_t i = b + kAhead; i < n; ++i) ask(m + i, self);
      }
      whole = all_present8(m + b);
    } else {
      present = (1u << (n - b)) - 1u;
    }
    // Departed members are few: eight present ones are read without the
    // empty lane's stand-in, and their owners from the array, not a copy.
    const GridMember* const mb = m + b;
    const auto owner = [mb](int i) __attribute__((always_inline)) -> const WorldObject* { return mb[i].owner; };
    Reach8 r;
    if (whole) {
      const auto place = [&](int i) __attribute__((always_inline, target("avx2"))) {
        return _mm_loadu_ps(&owner(i)->position.x);
      };
      r = reach8_lanes(place(0), place(1), place(2), place(3), place(4), place(5), place(6), place(7),
                       _mm256_setr_ps(owner(0)->radius, owner(1)->radius, owner(2)->radius, owner(3)->radius,
                                      owner(4)->radius, owner(5)->radius, owner(6)->radius, owner(7)->radius),
                       at, own);
    } else {
      // A departed member's lane reads nowhere, as does a lane past the
      // cell's end: no lane is tested for being empty, and none such comes
      // up among those within reach below. Any object tells where the place
      // and radius lie in an object.
      const auto field_at = [self](const void* field) {
        return std::uintptr_t(static_cast<const char*>(field) - reinterpret_cast<const char*>(self));
      };
      const std::uintptr_t place_at = field_at(&self->position), radius_at = field_at(&self->radius);
      std::uintptr_t nowhere = reinterpret_cast<std::uintptr_t>(kNowhere.words);
      // Hidden, or the compiler branches on every owner to read nowhere's
      // NaNs as constants.
      asm("" : "+r"(nowhere));
      std::uintptr_t o[8];
#pragma GCC unroll 8
      for (int i = 0; i < 8; ++i) {
        const auto e = reinterpret_cast<std::uintptr_t>(present == 0xffu || b + i < n ? owner(i) : nullptr);
        o[i] = e | (-std::uintptr_t(e == 0) & nowhere);
      }
      const auto at_lane = [&](int i) __attribute__((always_inline, target("avx2"))) {
        return _mm_loadu_ps(reinterpret_cast<const float*>(o[i] + place_at));
      };
      const auto radius = [&](int i) __attribute__((always_inline)) {
        return *reinterpret_cast<const float*>(o[i] + radius_at);
      };
      r = reach8_lanes(at_lane(0), at_lane(1), at_lane(2), at_lane(3), at_lane(4), at_lane(5), at_lane(6),
                       at_lane(7),
                       _mm256_setr_ps(radius(0), radius(1), radius(2), radius(3), radius(4), radius(5), radius(6),
                                      radius(7)),
                       at, own);
    }
    uint32_t near = r.near & present;
    if (!near) continue;
    // Each lane's push as a whole vector, lane i at 4 * i.
    alignas(32) float parts[32];
    reach_pushes8(r, _mm256_set1_ps(k), _mm256_set1_ps(kc::kPusherGain), parts);
    const uint32_t far =
        uint32_t(_mm256_movemask_ps(_mm256_cmp_ps(r.d2, _mm256_set1_ps(kc::kPusherLevel), _CMP_GE_OQ)));
    // All eight present and every one within reach far enough not to be
    // kicked (so none is the pusher, whose own lane lies at nought): the
    // loop below without its tests, for all eight or for those in reach.
    if (whole && !(near & ~far)) {
      if (near == 0xffu) {
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
          WorldObject* e = const_cast<WorldObject*>(owner(i));
          _mm_storeu_ps(&e->velocity.x, _mm_add_ps(_mm_loadu_ps(&e->velocity.x), _mm_load_ps(parts + 4 * i)));
        }
        continue;
      }
      for (; near; near &= near - 1) {
        const int i = __builtin_ctz(near);
        WorldObject* e = mb[i].owner;
        _mm_storeu_ps(&e->velocity.x, _mm_add_ps(_mm_loadu_ps(&e->velocity.x), _mm_load_ps(parts + 4 * i)));
      }
      continue;
    }
    for (; near; near &= near - 1) {
      const int i = __builtin_ctz(near);
      auto* e = static_cast<Entity*>(mb[i].owner);
      if (!e || e == self) continue;
      if (far >> i & 1u) {
        const __m128 p = _mm_load_ps(parts + 4 * i);
        _mm_storeu_ps(&e->velocity.x, _mm_add_ps(_mm_loadu_ps(&e->velocity.x), p));
      } else {
        Vec4 kick;
        random_vector(&kick, &game_random(), 1.0f);
        self->velocity = v4_add(self->velocity, kick);
        random_vector(&kick, &game_random(), 1.0f);
        e->velocity = v4_add(e->velocity, kick);
      }
    }
  }
}
#endif

}  // namespace

void EntityKind17::separate(float s, float k) {
  if (!entity_grid) return;
  const Vec4 at = position;
  const float own = radius;
  kind_grid_square(at, s, [&](int32_t row, int32_t column) {
    // Only motion changes below: the cell's members, their places and radii
    // stay as they are, so they are tested several at once and the ones
    // within reach pushed in the cell's order. Departed entries and the
    // pusher's own lane are passed over among the few within reach.
    const GridCellMembers members = entity_grid_cell_members(row * 32 + column);
    const GridMember* const m = members.begin;
    const std::ptrdiff_t n = members.end - members.begin;
    const auto push = [&](std::ptrdiff_t b, uint32_t near) __attribute__((always_inline)) {
      for (; near; near &= near - 1) {
        auto* o = static_cast<Entity*>(m[b + __builtin_ctz(near)].owner);
        if (!o || o == this) continue;
        Vec4 d = v4_sub(o->position, at);
        const float q = v4_dot(d, d);
        const float r = o->radius + own;
        if (!(q < r * r)) continue;
        if (q >= kc::kPusherLevel) {
          const float len = vec4_normalize(&d);
          o->velocity = v4_add(o->velocity, v4_mul(d, (r - len) * k * kc::kPusherGain));
        } else {
          Vec4 kick;
          random_vector(&kick, &game_random(), 1.0f);
          velocity = v4_add(velocity, kick);
          random_vector(&kick, &game_random(), 1.0f);
          o->velocity = v4_add(o->velocity, kick);
        }
      }
    };
#if defined(__SSE2__)
    if (reach_lanes_eight) return push_members8(this, m, n, at, own, k);
#endif
    for (std::ptrdiff_t i = 0; i < n && i < kAhead; ++i) ask(m + i, this);
    std::ptrdiff_t b = 0;
    for (; b + 4 <= n; b += 4) {
      if (b + kAhead + 4 <= n) {
        for (std::ptrdiff_t i = b + kAhead; i < b + kAhead + 4; ++i) ask(m + i, this);
      } else {
        for (std::ptrdiff_t i = b + kAhead; i < n; ++i) ask(m + i, this);
      }
      const uint32_t near = within_reach4_unmasked(m[b].owner, m[b + 1].owner, m[b + 2].owner, m[b + 3].owner, at, own);
      if (near) push(b, near);
    }
    if (b < n) {
      const auto member = [&](std::ptrdiff_t i) __attribute__((always_inline)) -> const WorldObject* {
        return i < n ? m[i].owner : nullptr;
      };
      const uint32_t present = (1u << (n - b)) - 1u;
      push(b, within_reach4_unmasked(member(b), member(b + 1), member(b + 2), member(b + 3), at, own) & present);
    }
  });
}

void EntityKind17::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind17::kill(const HitRecord* r) {
  bool dies = true;
  if (r->source && r->source->type_number == kc::kShotType) {
    const auto* shot = dynamic_cast<const LargeWorldObject*>(r->source);
    const Vec4 start = shot ? shot->last_position : r->source->position;
    const Vec4 end = v4_add(start, v4_mul(r->source->velocity, kind_step()));
    Vec4 q{};
    const bool met = segment_closest_point_within(&position, &start, &end, &q, r->source->radius + radius) != 0;
    const Vec4 to = v4_sub(q, position);
    dies = met && vec_angle_between(&to, &direction) <= kc::kPusherFrontAngle;
  }
  if (!dies) {
    kind17_glow = 1.0f;
    radius += 1.0f;
    scale_x = scale_y = scale_z = kc::kPusherGrowScale * radius;
    return;
  }
  if (flags & kObjectQueued) return;
  WorldServices& services = world_services();
  services.kill_record_stats(r, this);
  entity_reward_by_type(r, this);
  services.entity_queue_removal(this);
  sound_trigger_at(entity_constants::kKillSound, &position);
}

EntityKind18::EntityKind18(const Vec4* at) : Entity(at, kc::kShooterType, kc::kShooterDataName) {
  radius = kc::kDrifterRadius;
  drifter_setup(this);
  kind18_fire_timer =
      std::fma(kind_unit_draw(), kc::kShooterTimerSpread, kc::kShooterTimerBase);
  colour_set(colour, kc::kShooterColour);
  outline_points = kc::kShooterOutline;
  outline_point_count = kc::kShooterOutlinePoints;
  direction = kind_turned(this, direction, kc::kShooterTurn * kind_signed_draw());
  entity_activate_kind(this);
}

EntityKind18* entity_kind18_setup(void* storage, const Vec4* position) { return new (storage) EntityKind18(position); }

void EntityKind18::update() {
  colour_set(colour, kc::kShooterColour);
  velocity = v4_mul(velocity, kc::kDrifterDamping);
  kind18_fire_timer += kind_step();
  if (kind18_fire_timer >= 1.0f) {
    kind18_fire_timer -= 1.0f;
    if (const WorldObject* t = target_find_nearest(this, true)) {
      const Vec4 none{};
      const Vec4 aim = v4_sub(t->position, position);
      if (void* storage = world_storage_take(sizeof(LargeWorldObject), std::nothrow)) {
        large_world_object_init(storage, &position, &none, &aim, kc::kShooterShotVariant, 0, kc::kShooterShotSpeed);
        sound_trigger_at(kc::kShooterFireSound, &position);
      }
    }
  }
  entity_grid_query_job(this, radius, 1.0f);
}

void EntityKind18::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind18::on_spawn_complete() { kind_sound_at_position(this, kc::kShooterSound); }

}  // namespace vantor
