/*
 * Builds a dropper in caller-supplied storage and steps it. The constructor sets the hit count and
 * drop timer that hit and update then count down. Each update spawns a reward when due, then kicks
 * the velocity, regulates its length and queries the grid; update_heading takes the direction from
 * that same velocity.
 */
#include "entities/kinds/dropper.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_helpers.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/rewards/entity_rewards.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"

namespace vantor {

namespace kc = kind_constants;

namespace {

void set_kind_colour(WorldObject* object) {
  for (int i = 0; i < 4; ++i) object->colour[i] = kc::kDropperColour[i];
}

void add(Vec4* v, const Vec4& d) {
  v->x += d.x;
  v->y += d.y;
  v->z += d.z;
  v->w += d.w;
}

}  // namespace

DropperEntity::DropperEntity(const Vec4* at) : Entity(at, kc::kDropperType, kc::kDropperDataName) {
  flags |= kc::kDropperFlags;
  radius = kc::kDropperRadius;
  scale_x = scale_y = scale_z = kc::kDropperScale;
  set_kind_colour(this);
  entity_launch_at_target(this, position, kc::kDropperLaunchSpeed, kc::kDropperKick);
  hits_left = kc::kDropperHits;
  drop_timer = kc::kDropperDropPeriod;
  entity_activate_kind(this);
}

DropperEntity* dropper_setup(void* storage, const Vec4* position) { return new (storage) DropperEntity(position); }

void DropperEntity::update() {
  set_kind_colour(this);
  drop_timer -= world_services().step_length();
  if (drop_timer < 0.0f) {
    // The timer restarts at the full period, whatever the overshoot, so one update gives at most
    // one drop.
    drop_timer = kc::kDropperDropPeriod;
    reward_spawn(this, kc::kDropperDropAmount);
  }
  Vec4 kick;
  random_vector(&kick, &game_random(), kc::kDropperStepKick);
  add(&velocity, kick);
  // The kick comes first so that the same step also regulates the length it added.
  dropper_speed_regulate(&velocity);
  entity_grid_query_job(this, radius, kc::kDropperQueryStrength);
}

void dropper_speed_regulate(Vec4* motion) {
  Vec4& v = *motion;
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
  // A motion of no length has no direction to keep: it stays zero rather
  // than turning into NaN.
  if (!(length > 0.0f)) return;
  // Closes a fixed share of the gap: with a cruising speed of 10 and a rate of 0.1, say, length 20
  // becomes 19, a factor of 0.95 on each component.
  const float target = length + (kc::kDropperCruiseSpeed - length) * kc::kDropperSpeedRate;
  v = v4_mul(v, target / length);
}

float dropper_facing_update(DropperEntity* dropper) {
  // Normalises a copy, so the velocity keeps its length.
  dropper->direction = dropper->velocity;
  return vec4_normalize(&dropper->direction);
}

void DropperEntity::update_heading() { (void)dropper_facing_update(this); }

void DropperEntity::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void DropperEntity::hit(const HitRecord* record) {
  hits_left -= 1;
  // Tested after the decrement: from 1 the count falls to 0 and the dropper lives, from 0 it falls
  // to -1 and the dropper dies.
  if (hits_left < 0) kill(record);
}

}  // namespace vantor
