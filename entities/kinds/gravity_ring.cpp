#include "entities/kinds/gravity_ring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <type_traits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "core/bases/model_record.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/fade_objects.h"
#include "entities/entity/entity_helpers.h"
#include "entities/entity/grid_queries.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/seekers/drifting_seeker.h"
#include "entities/kinds/kind_common.h"
#include "entities/large_world_object.h"
#include "entities/rewards/entity_rewards.h"
#include "entities/rewards/reward_object.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world/sound_owners.h"
#include "entities/world_services.h"
#include "platform/maths/cpu_lanes.h"
#include "platform/maths/random.h"
#include "render/batches/shape_outline.h"
#include "render/math/lane_transpose.h"
#include "render/play/play_source.h"
#include "render/passes/falloff_slots.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

#if defined(__SSE2__)
bool ring_push_lanes_eight = cpu_has_avx2();
#else
bool ring_push_lanes_eight = false;
#endif

float kind5_outline[48][3] = {};
float kind5_turn = unit_angle_constant;
uint8_t kind5_outline_ready = 0;

// The rings are the sound-owning list 2 the sound front end walks.
OwningObjectList& kind5_list() { return owning_list_2(); }

void kind5_list_clear() { owning_list_clear(&kind5_list()); }

ForcePointView gravity_ring_force_point(const EntityKind5& ring) {
  ForcePointView point;
  point.active = ring.struck;
  point.first_weight = ring.pushed;
  point.second_weight = ring.grew;
  point.position[0] = ring.position.x;
  point.position[1] = ring.position.y;
  point.position[2] = ring.position.z;
  return point;
}

namespace {

void build_outline() {
  const float s = kind5_turn * kc::kRingOutlineStep;
  for (int n = 0; n < kc::kRingSegments; ++n) {
    kind5_outline[2 * n][0] = std::cos(float(n) * s);
    kind5_outline[2 * n][1] = std::sin(float(n) * s);
    kind5_outline[2 * n + 1][0] = std::cos(float(n + 1) * s);
    kind5_outline[2 * n + 1][1] = std::sin(float(n + 1) * s);
  }
  kind5_outline_ready = 1;
}

// colour_b = colour x the record's colour A, colour_c = colour x its colour B.
void tint_from(WorldObject* o, const KindParamRecord* r) {
  for (int i = 0; i < 4; ++i) {
    o->colour_b[i] = o->colour[i] * r->colour_b[i];
    o->colour_c[i] = o->colour[i] * r->colour_c[i];
  }
}

Vec4 wave(WorldObject* o, float phase, uint8_t mode) {
  const Vec4 q{o->position.x, o->position.y, 0.0f, 1.0f};
  Vec4 c;
  world_services().wave_vectors_compute(&c, &q, phase, mode, 1.0f);
  return c;
}

const KindParamRecord* params_of(const DataHandle& h) {
  return static_cast<const KindParamRecord*>(data_handle_resolve(h));
}

// d = P - o's position, made unit when longer than the threshold; the length.
float towards(const Vec4& p, const Vec4& o, Vec4* d) {
  *d = v4_sub(p, o);
  const float dist = v4_length(*d);
  if (dist > kc::kRingNormaliseThreshold) *d = v4_mul(*d, 1.0f / dist);
  return dist;
}

void pull_entity(EntityKind5* ring, Entity* o, const Vec4& p) {
  Vec4 d;
  const float dist = towards(p, o->position, &d);
  if (dist > kc::kRingFieldRadius) return;
  if (dist < ring->radius) {
    if ((o->flags & 0x4) && !(o->flags & 0x2000)) {
      if (ring->hits_left > kc::kRingWarnHits) return;
      const HitRecord absorb{ring, ring, kc::kRingAbsorbKind, 0};
      o->kill(&absorb);
      ring->absorbed_count += 1;
      ring->hits_left += 1;
      ring->grew = 1;
      return;
    }
    if (dist < 1.0f) return;
  }
  const Vec4 n = kind_field_normal(ring, &p);
  Vec4 t = v4_cross(d, n);
  vec4_normalize(&t);
  const float c = kc::kRingPeriod;
  float strength;
  Vec4 u = d;
  auto blended = [&](float k) {
    Vec4 b;
    const Vec4 m = v4_add(d, v4_mul(v4_sub(t, d), k));
    vec4_normalize_to(&b, &m);
    return b;
  };
  if (o->flags & kObjectParticipant) {
    strength = std::min(kc::kRingNearNumerator / dist, c);
  } else if (o->flags & 0x20) {
    const float k = std::min(kc::kRingNearNumerator / dist, c);
    u = blended(k * kc::kRingOrbitBlend);
    strength = k * kc::kRingOrbitStrength;
  } else if (o->type_number == 14) {
    strength = std::min(kc::kRingNearNumerator / dist, kc::kRingType14Cap);
  } else {
    const float d2 = dist * dist;
    if (o->type_number == 13) strength = std::min(kc::kRingType13Numerator / d2, c);
    else if (o->type_number == 19) strength = std::min(kc::kRingType19Numerator / d2, c);
    else strength = std::min(kc::kRingGeneralNumerator / d2, kc::kRingGeneralCap);
    u = blended(strength * kc::kRingBlendScale);
  }
  o->velocity = v4_add(o->velocity, v4_mul(u, kc::kRingPushStrength * strength));
}

void bend_shot(EntityKind5* ring, LargeWorldObject* o, const Vec4& p) {
  if (o->flags & 0x1000) return;
  Vec4 d;
  const float dist = towards(p, o->position, &d);
  if (dist < 1.0f || dist > kc::kRingFieldRadius) return;
  const Vec4 n = kind_field_normal(ring, &p);
  Vec4 t = v4_cross(d, n);
  const float len = v4_length(t);
  if (len > kc::kRingNormaliseThreshold) t = v4_mul(t, 1.0f / len);
  Vec4 m;
  vec4_normalize_to(&m, &o->velocity);
  if (v4_dot(m, t) < 0.0f) t = v4_mul(t, kc::kRingLargeFlip);
  const float k = kc::kRingLargeStrength * std::min(kc::kRingLargeNumerator / dist, kc::kRingPeriod);
  o->velocity = v4_add(o->velocity, v4_mul(t, k * o->style_value_1));
}

}  // namespace

EntityKind5::EntityKind5(const Vec4* at) : Entity(at, kc::kRingType, kc::kRingDataName) {
  object_list_append(&kind5_list(), &kind_link);
  sound = kNullSoundHandle;
  flags |= kc::kRingFlags;
  draw_options |= kc::kRingOwnDraw;
  hits_left = kc::kRingHits;
  const float r = float(mt19937_next(&game_random())) * kc::kSignedDraw - 1.0f;
  swirl_angle = kc::kRingScatter * r;
  direction = kind_turned(this, direction, swirl_angle);
  v4_store(colour, wave(this, swirl_angle + kc::kRingScatter, 1));
  pulse_phase = kind_unit_draw() * kind5_turn;
  radius = float(hits_left) + kc::kRingRadiusOffset;
  scale_x = scale_y = scale_z = radius;
  ring_timer = kc::kRingPeriod;
  if (kind5_outline_ready == 0) build_outline();
  outline_point_count = 2 * kc::kRingSegments;
  outline_points = kind5_outline;
  entity_activate_kind(this);
  if (const KindParamRecord* p = params_of(kind_params)) tint_from(this, p);
  sound_instance_create(&sound, kc::kRingInstanceSound);
  sound_instance_restart(sound);
  params_base = params_of(kind_params);
  DataHandle alt;
  world_services().data_handle_find(&alt, kc::kRingAltName);
  params_alt = params_of(alt);
  params_current = params_base;
  object_apply_params(this, params_base);
}

EntityKind5* entity_kind5_setup(void* storage, const Vec4* position) { return new (storage) EntityKind5(position); }

EntityKind5::~EntityKind5() {
  if (sound_handle_valid(sound)) {
    // The trigger lets the ring's sound play out; the middleware keeps the
    // event to its end, so the instance goes back now. The group's data
    // stays: the id's emitter holds it for the whole run.
    sound_command14_post(sound, kc::kRingReleaseText);
    sound_command7_post(sound);
  }
  object_list_unlink(&kind_link);
}

void EntityKind5::prepare_draw(const Mat44* matrix) {
  if (!data_handle_resolve(kind_data)) return;
  const ModelRecord* shape = entity_kind_shape(this);
  const Vec4 c = v4_mul(v4_from(colour), kc::kRingDrawColour);
  if (!(flags & kSpawning)) {
    line_part_submit(matrix, shape, &c, 0);
    return;
  }
  entity_pulse_draw(matrix, shape, c, spawn_time, entity_base_pulse());
}

void EntityKind5::hit(const HitRecord* record) {
  entity_push_neighbours(this);
  // Without its struck look the ring keeps the look it has.
  if (!struck && params_alt && params_current != params_alt) {
    primary_parts.clear();
    secondary_parts.clear();
    params_current = params_alt;
    object_bind_definition(this, kc::kRingAltDefinition);
    object_apply_params(this, params_current);
    tint_from(this, params_current);
  }
  struck = 1;
  hits_left -= 1;
  if (hits_left <= 0) kill(record);
  else damaged(record);
}

void EntityKind5::kill(const HitRecord* record) {
  if (flags & kObjectQueued) return;
  WorldServices& services = world_services();
  services.kill_record_stats(record, this);
  if (record) entity_reward_by_type(record, this);
  kill_effects(record, 0);
  kill_fade_objects(this);
  services.entity_queue_removal(this);
  if (!silent_death) sound_trigger_at(kc::kRingKillSound, &position);
  if (hits_left <= 0 && record && (record->kind == 1 || record->kind == 3)) {
    const float step = services.step_length();
    const float growth = step > 0.0f ? kc::kRingDropGrowth * kc::kRingDropRadius / step : 0.0f;
    if (void* storage = world_storage_take(sizeof(HitWave), std::nothrow))
      owned_object_init(storage, &position, record->owner, kc::kRingDropMode, nullptr, kc::kRingDropRadius, growth);
  }
}

void EntityKind5::kill_effects(const HitRecord*, uint32_t) {
  sound_trigger_at(kc::kRingBurstSound, &position);
  const float* b = kc::kRingBurst;
  const Vec4 first{b[0], b[1], b[2], 1.0f};
  const Vec4 second{b[0], b[3], kc::kRingPeriod, 1.0f};
  world_services().effect_burst_two_colour(&position, kc::kRingBurstCount, &first, &second, kc::kRingBurstParam);
}

void EntityKind5::on_spawn_complete() { sound_trigger_at(kc::kRingSound, &position); }

void EntityKind5::on_contact(const Vec4* n) { entity_reflect_motion(this, n); }

void EntityKind5::update() {
  pushed = 0;
  grew = 0;
  if (split_pending) {
    slot_item_post(kc::kRingSplitRow, &position, 0, 0);
    world_services().entity_queue_removal(this);
    return;
  }
  if (struck) {
    entity_kind5_field(this);
    const float a = float(hits_left) * kc::kRingSpinSlope + kc::kRingSpinBase;
    swirl_angle += a;
    direction = kind_turned(this, direction, a);
    ring_timer += kind_step();
    if (!(ring_timer < kc::kRingPeriod)) {
      slot_item_post(kc::kRingItemRow, &position, 0, 0);
      ring_timer = 0.0f;
    }
  }
  pulse_phase += float(hits_left) * kc::kRingPhaseSlope + kc::kRingPhaseBase;
  pulse_value = std::cos(pulse_phase * kc::kRingPulseRate) * kc::kRingPulseAmplitude;
  const float p = std::cos(pulse_phase) * kc::kRingPulseRate;
  if (hits_left != kc::kRingWarnHits) {
    warn_steps = 0;
  } else if (!silent_death) {
    if (warn_steps % kc::kRingWarnPeriod == 0) sound_trigger_at(kc::kRingWarnSound, &position);
    warn_steps += 1;
  }
  if (hits_left > kc::kRingWarnHits) {
    flags |= 0x40;
    split_pending = 1;
    grew = 1;
    sound_trigger_at(kc::kRingSplitSound, &position);
    if (!silent_death) {
      for (int ring = 0; ring < 3; ++ring)
        for (int i = 0; i < kc::kRingSplitCounts[ring]; ++i)
          if (EntityKind14* e = entity_kind14_allocate())
            entity_kind14_setup(e, &position, float(i) * kind5_turn * kc::kRingSplitFractions[ring],
                                kc::kRingSplitMagnitudes[ring]);
    }
  }
  if (const WorldObject* t = entity_find_linked_target(this)) {
    Vec4 d;
    const float dist = towards(t->position, position, &d);
    if (dist > kc::kRingTargetThreshold) velocity = v4_add(velocity, v4_mul(d, kc::kRingTargetPull));
  }
  velocity = v4_mul(velocity, kc::kRingDamping);
  radius = struck ? float(hits_left) + p * kc::kRingPulseRadius + kc::kRingRadiusOffset
                  : float(hits_left) + kc::kRingRadiusOffset;
  scale_x = scale_y = scale_z = radius;
  entity_grid_query_job(this, radius, 1.0f);
}

void entity_kind5_field(EntityKind5* ring) {
  const Vec4 p = ring->position;
  if (entity_grid) {
    kind_grid_square(p, kc::kRingFieldRadius, [&](int32_t row, int32_t column) {
      const ObjectListNode& head = entity_grid[row * 32 + column].head;
      for (const ObjectListNode* node = head.next; node != &head; node = node->next) {
        auto* o = static_cast<Entity*>(node->owner);
        if (o == ring || (o->flags & (kObjectQueued | kSpawning | 0x1000))) continue;
        pull_entity(ring, o, p);
      }
    });
  }
  if (large_object_grid) {
    kind_grid_square(p, kc::kRingFieldRadius, [&](int32_t row, int32_t column) {
      const ObjectListNode& head = large_object_grid[row * 32 + column].head;
      for (const ObjectListNode* node = head.next; node != &head; node = node->next)
        bend_shot(ring, static_cast<LargeWorldObject*>(node->owner), p);
    });
  }
}

namespace {

#if defined(__SSE2__)
template <int kLane>
[[gnu::always_inline]] inline __m128 lane_of(__m128 v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(kLane, kLane, kLane, kLane));
}

// Four members the flags let through, measured at once: each lane's
// squares summed x, y, z, w, its root, reciprocal and reach factor the
// steps one member alone takes. The pushes then go in the members' order;
// each writes only its own member's motion, which no other lane reads.
[[gnu::noinline]] void push_four(WorldObject* const held[4], __m128 at, const EntityKind5* ring) {
  const __m128 d0 = _mm_sub_ps(at, _mm_loadu_ps(&held[0]->position.x));
  const __m128 d1 = _mm_sub_ps(at, _mm_loadu_ps(&held[1]->position.x));
  const __m128 d2 = _mm_sub_ps(at, _mm_loadu_ps(&held[2]->position.x));
  const __m128 d3 = _mm_sub_ps(at, _mm_loadu_ps(&held[3]->position.x));
  __m128 x = d0, y = d1, z = d2, w = d3;
  _MM_TRANSPOSE4_PS(x, y, z, w);
  const __m128 q = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z)),
                              _mm_mul_ps(w, w));
  const __m128 len = _mm_sqrt_ps(q);
  // A length of no number is within reach, as `len > reach` has it.
  const unsigned out = unsigned(_mm_movemask_ps(_mm_cmpgt_ps(len, _mm_set1_ps(kc::kRingFieldRadius))));
  if (out == 0xfu) return;
  const unsigned unit = unsigned(_mm_movemask_ps(_mm_cmpgt_ps(len, _mm_set1_ps(kNormalizeEpsilon))));
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 inv = _mm_div_ps(one, len);
  // std::min(a, 1) is (1 < a) ? 1 : a, as minps(1, a) has it, NaN and all.
  const __m128 k = _mm_min_ps(one, _mm_div_ps(_mm_set1_ps(kc::kRingPushReach), len));
  const __m128 s = _mm_mul_ps(_mm_set1_ps(kc::kRingPushStrength), k);
  const auto push = [&](auto lane, __m128 d) __attribute__((always_inline)) {
    constexpr int i = decltype(lane)::value;
    if (out & (1u << i)) return;
    WorldObject* o = held[i];
    if (o == ring || o->type_number == 14) return;
    if (unit & (1u << i)) d = _mm_mul_ps(d, lane_of<i>(inv));
    // Stored as a Vec4, not through the intrinsic's any-type store: the
    // walk's slots then need not be read again after a four.
    Vec4 v;
    _mm_storeu_ps(&v.x, _mm_sub_ps(_mm_loadu_ps(&o->velocity.x), _mm_mul_ps(d, lane_of<i>(s))));
    o->velocity = v;
  };
  push(std::integral_constant<int, 0>{}, d0);
  push(std::integral_constant<int, 1>{}, d1);
  push(std::integral_constant<int, 2>{}, d2);
  push(std::integral_constant<int, 3>{}, d3);
}

// push_four over eight members: the same steps in each lane, the pushes in
// the members' order.
[[gnu::target("avx2"), gnu::noinline]] void push_eight(WorldObject* const held[8], __m128 at,
                                                        const EntityKind5* ring) {
  __m128 d[8];
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) d[i] = _mm_sub_ps(at, _mm_loadu_ps(&held[i]->position.x));
  // Lane i holds member i: members 0-3 in the low half, 4-7 in the high.
  const auto pair = [&d](int i) __attribute__((always_inline, target("avx2"))) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(d[i]), d[i + 4], 1);
  };
  __m256 x = pair(0), y = pair(1), z = pair(2), w = pair(3);
  transpose_halves4(x, y, z, w);
  const __m256 q = _mm256_add_ps(
      _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(x, x), _mm256_mul_ps(y, y)), _mm256_mul_ps(z, z)),
      _mm256_mul_ps(w, w));
  const __m256 len = _mm256_sqrt_ps(q);
  // The compares as SSE's: false on no number.
  const unsigned out =
      unsigned(_mm256_movemask_ps(_mm256_cmp_ps(len, _mm256_set1_ps(kc::kRingFieldRadius), _CMP_GT_OS)));
  if (out == 0xffu) return;
  const unsigned unit =
      unsigned(_mm256_movemask_ps(_mm256_cmp_ps(len, _mm256_set1_ps(kNormalizeEpsilon), _CMP_GT_OS)));
  const __m256 one = _mm256_set1_ps(1.0f);
  alignas(32) float inv[8], s[8];
  _mm256_store_ps(inv, _mm256_div_ps(one, len));
  const __m256 k = _mm256_min_ps(one, _mm256_div_ps(_mm256_set1_ps(kc::kRingPushReach), len));
  _mm256_store_ps(s, _mm256_mul_ps(_mm256_set1_ps(kc::kRingPushStrength), k));
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) {
    if (out & (1u << i)) continue;
    WorldObject* o = held[i];
    if (o == ring || o->type_number == 14) continue;
    __m128 v = d[i];
    if (unit & (1u << i)) v = _mm_mul_ps(v, _mm_set1_ps(inv[i]));
    Vec4 next;
    _mm_storeu_ps(&next.x, _mm_sub_ps(_mm_loadu_ps(&o->velocity.x), _mm_mul_ps(v, _mm_set1_ps(s[i]))));
    o->velocity = next;
  }
}
#endif

}  // namespace

bool world_members_all_listed() {
  // Each class joins its own list after the world order and leaves it
  // first, and no class is in two: the sums are equal only when every
  // member of the world order is in one of these.
  std::size_t listed = entity_walk_order().member_count() + reward_walk_order().member_count() +
                       fade_walk_order().member_count();
  for (const ObjectListNode* node = large_object_list().next; node->owner; node = node->next) ++listed;
  for (const ObjectListNode* node = hit_wave_list.next; node->owner; node = node->next) ++listed;
  return listed == world_walk_order().member_count();
}

void entity_push_neighbours(EntityKind5* ring) {
  // Nothing here joins or leaves, and the slots are only read; only the
  // others' motion changes, so the ring's place is read once. Each push
  // writes only its own member's motion and reads only places, so the
  // members may be pushed in any order.
  // A ring is struck between walks that leave other things in the caches:
  // two lines a member, asked for far enough ahead to keep the misses in
  // flight.
  constexpr std::size_t kAhead = 32;
  const Vec4 at = ring->position;
  // The flags, then the reach, then the type: each lies on a line of its
  // own, and the members the flags leave out (the rewards among them) or
  // out of reach need not have the later ones read. The tests only read,
  // so their order changes nothing.
  const auto let_through = [](const WorldObject* o) __attribute__((always_inline)) {
    return o && !(o->flags & (kObjectQueued | 0x80 | 0x1000));
  };
  const auto push = [&](WorldObject* o) __attribute__((always_inline)) {
    Vec4 d = v4_sub(at, o->position);
    // vec4_normalize's steps, the length tested before the division: a
    // member out of reach is not made unit.
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
    if (len > kc::kRingFieldRadius) return;
    if (o == ring || o->type_number == 14) return;
    if (len > kNormalizeEpsilon) d = v4_mul(d, 1.0f / len);
    const float k = std::min(kc::kRingPushReach / len, 1.0f);
    o->velocity = v4_sub(o->velocity, v4_mul(d, kc::kRingPushStrength * k));
  };
  const WorldObject* self = ring;
  const auto base = reinterpret_cast<std::uintptr_t>(self);
  const std::uintptr_t flags_at = reinterpret_cast<std::uintptr_t>(&self->flags) - base;
  const std::uintptr_t place_at = reinterpret_cast<std::uintptr_t>(&self->position) - base;
#if defined(__SSE2__)
  // The members let through wait in fours or eights for their reach to be
  // measured.
  const bool eight = ring_push_lanes_eight;
  const std::size_t width = eight ? 8 : 4;
  WorldObject* held[8];
  std::size_t count = 0;
  const __m128 from = _mm_loadu_ps(&at.x);
  const auto visit = [&](WorldObject* o) __attribute__((always_inline)) {
    if (!let_through(o)) return;
    held[count++] = o;
    if (count == width) {
      if (eight) push_eight(held, from, ring);
      else push_four(held, from, ring);
      count = 0;
    }
  };
#else
  const auto visit = [&](WorldObject* o) __attribute__((always_inline)) {
    if (let_through(o)) push(o);
  };
#endif
  // The members ahead are asked for, which a walk of a list cannot do. An
  // empty slot ahead asks for lines near address nought instead of being
  // tested for, which a prefetch may do: empty slots are few in a walk.
  const auto walk = [&](const auto& order) __attribute__((always_inline)) {
    const std::size_t slots = order.slot_count();
    std::size_t slot = 0;
    // Four slots a turn: most are passed over at their flags, where the
    // loop's own count and test are a good part of a slot's cost. Below the
    // bound both slots are read without member_at's own test.
#pragma GCC unroll 4
    for (; slot + kAhead < slots; ++slot) {
      const WorldObject* ahead = order.member_near(slot + kAhead);
      const auto far = reinterpret_cast<std::uintptr_t>(ahead);
      __builtin_prefetch(reinterpret_cast<const void*>(far + flags_at));
      __builtin_prefetch(reinterpret_cast<const void*>(far + place_at));
      visit(order.member_near(slot));
    }
    for (; slot < slots; ++slot) visit(order.member_at(slot));
  };
  if (world_members_all_listed()) {
    // The rewards take 0x1000 and the fades 0x80 in their constructors and
    // nothing clears either bit, so the flags let none of them through: the
    // entities, shots and waves are every member the world order's walk
    // would push.
    walk(entity_walk_order());
    for (const ObjectListNode* node = large_object_list().next; node->owner; node = node->next) visit(node->owner);
    for (const ObjectListNode* node = hit_wave_list.next; node->owner; node = node->next) visit(node->owner);
  } else {
    walk(world_walk_order());
  }
#if defined(__SSE2__)
  for (std::size_t i = 0; i < count; ++i) push(held[i]);
#endif
  ring->pushed = 1;
}

void EntityKind5::glow() {
  const float phase = swirl_angle + kc::kRingScatter;
  Vec4 c;
  if (hits_left == kc::kRingWarnHits) {
    const float b = kc::kRingBrighten * std::fabs(std::sin(float(warn_steps) * kc::kRingBrightenRate));
    const Vec4 w = wave(this, phase, 0);
    c = Vec4{w.x + b, w.y + b, w.z + b, w.w + 1.0f};
  } else {
    c = wave(this, phase, 1);
  }
  const float len = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
  if (len > kc::kRingColourCap) {
    c.x /= len;
    c.y /= len;
    c.z /= len;
  }
  v4_store(colour, c);
  if (params_current) tint_from(this, params_current);
}

void entity_kind5_quiet(EntityKind5* ring) {
  ring->struck = 1;
  ring->silent_death = 1;
  ring->outline_point_count = 0;
  ring->outline_points = nullptr;
}

}  // namespace vantor
