/*
 * Runs an entity through a repeating cycle: drift, charge, release a ring, rest, and drift again.
 * The update method picks its branch from phase_timer and pending_count, and swaps colours and
 * parameter records as the phase changes. It also raises and lowers hit_shield, which hit reads to
 * decide whether a blow kills or is absorbed.
 */
#include "entities/kinds/linked/ring_spawner.h"

#include <cmath>
#include <new>

#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/large_world_object.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"

namespace vantor {

namespace kc = kind_constants;

namespace {

void colours_set(WorldObject* o, const float c[4]) {
  for (float* out : {o->colour, o->colour_b, o->colour_c, o->colour_d}) colour_set(out, c);
}

}  // namespace

EntityKind34::EntityKind34(const Vec4* at, int32_t kind, int32_t count, float p)
    : Entity(at, kc::kRingSpawnerType, kc::kRingSpawnerDataName),
      spawn_kind(kind),
      spawn_count(count),
      period(p),
      pending_count(count) {
  radius = kc::kRingSpawnerRadius;
  flags |= kc::kRingSpawnerFlags;
  scale_x = scale_y = scale_z = kc::kRingSpawnerScale;
  colours_set(this, kc::kRingSpawnerChargeColour);
  spin_rate = kc::kRingSpawnerSpinB + kind_unit_draw() * kc::kRingSpawnerSpinA;
  // A draw above kHalf reverses the spin, and scale_x is negated with it so that the shape is
  // mirrored to match.
  if (kind_unit_draw() > kc::kHalf) {
    spin_rate = -spin_rate;
    scale_x = -scale_x;
  }
  random_vector(&velocity, &game_random(), kc::kRingSpawnerDriftSpeed);
  entity_activate_kind(this);
  own_params = static_cast<const KindParamRecord*>(data_handle_resolve(kind_params));
  DataHandle charge;
  world_services().data_handle_find(&charge, kc::kRingSpawnerChargeName);
  charge_params = static_cast<const KindParamRecord*>(data_handle_resolve(charge));
  // The cycle starts in its charge, with phase_timer at 1 and the shield up, so the charge record
  // goes on first. If it does not resolve, the object keeps the parameters it has.
  applied_params = charge_params;
  if (charge_params) object_apply_params(this, charge_params);
}

EntityKind34* entity_kind34_setup(void* storage, const Vec4* position, int32_t spawn_kind, int32_t spawn_count,
                                  float period) {
  return new (storage) EntityKind34(position, spawn_kind, spawn_count, period);
}

void EntityKind34::update() {
  const float dt = kind_step();
  // With a period of 5 the first 4 units only count down; below 1 the charge begins.
  if (phase_timer > 0.0f) {
    phase_timer -= dt;
    if (phase_timer < 1.0f) {
      flags |= kc::kRingSpawnerCharging;
      hit_shield = 1;
      colours_set(this, kc::kRingSpawnerChargeColour);
      // applied_params makes this a single change on entering the phase, not one per step.
      if (applied_params != charge_params) {
        applied_params = charge_params;
        if (charge_params) object_apply_params(this, charge_params);
      }
      if (charge_level < kc::kRingSpawnerChargeMax) charge_level += dt * kc::kRingSpawnerChargeMax;
    }
    // Refilled as the timer passes below zero, so the ring comes out on the next update. A count
    // of 0 skips that branch and goes on to the rest.
    if (phase_timer < 0.0f) pending_count = spawn_count;
  } else if (pending_count != 0) {
    velocity = Vec4{};
    world_services().spawn_entity_ring(spawn_kind, &position, pending_count, kc::kRingSpawnerRingDistance);
    pending_count = 0;
  } else if (phase_timer > kc::kRingSpawnerRestLimit) {
    // The timer is already at or below zero here, so there is a rest only if the limit is
    // negative.
    phase_timer -= dt;
    if (phase_timer < kc::kRingSpawnerFadeStart && charge_level > 0.0f)
      charge_level -= dt * kc::kRingSpawnerFadeRate;
  } else {
    random_vector(&velocity, &game_random(), kc::kRingSpawnerDriftSpeed);
    hit_shield = 0;
    phase_timer = period;
    flags &= ~kc::kRingSpawnerCharging;
    colours_set(this, kc::kRingSpawnerDriftColour);
    if (applied_params != own_params) {
      applied_params = own_params;
      if (own_params) object_apply_params(this, own_params);
    }
  }
  entity_grid_query_job(this, radius, 1.0f);
}

void EntityKind34::update_heading() {
  // At a squared speed of 1 or less, as when stopped for the ring, the last heading is kept.
  if (!(v4_dot(velocity, velocity) > 1.0f)) return;
  face_velocity();
}

Mat44* EntityKind34::compute_matrix(Mat44* result) { return object_world_matrix_build(result, this); }

void EntityKind34::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind34::hit(const HitRecord* record) {
  if (hit_shield == 0) {
    kill(record);
    return;
  }
  if (record->source && record->source->type_number == kc::kShotType)
    if (auto* shot = dynamic_cast<LargeWorldObject*>(record->source)) shot->struck = 1;
}

}  // namespace vantor
