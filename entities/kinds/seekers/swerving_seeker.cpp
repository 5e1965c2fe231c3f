/*
 * Sums several pushes into one velocity: away from a capture circle, away from an incoming shot,
 * toward the target and sideways across that line. Circle repulsion works without a target, while
 * dodge, pursuit, swerve and damping need one. The speed left at the end drives the spin, so that
 * part has to follow the pushes. The spin total is kept in the turn angle, from which the heading
 * is rebuilt after the step.
 */
#include "entities/kinds/seekers/swerving_seeker.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "entities/entity/entity_helpers.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/large_world_object.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"

namespace vantor {

namespace sc = seeker_constants;

EntityKind3::EntityKind3(const Vec4* at) : CapturableEntity(at, sc::kSwerverDataName) {
  spot_link = nullptr;
  flags |= sc::kSeekerFlags;
  colour_set(colour, sc::kSwerverColour);
  radius = sc::kSwerverRadius;
  entity_activate_kind(this);
}

EntityKind3* entity_kind3_setup(void* storage, const Vec4* position) { return new (storage) EntityKind3(position); }

void EntityKind3::update() {
  colour_set(colour, sc::kSwerverColour);
  const Vec4 n = kind_field_normal(this, &position);
  if (spot_link == nullptr) {
    // The nearest circle strictly inside the range; the older one on a tie.
    const WorldObject* nearest = nullptr;
    float nearest2 = 0.0f;
    // The list is walked until a node without an owner, which marks its end, so an empty list
    // gives no circle.
    for (ObjectListNode* node = kind28_list().next; node->owner; node = node->next) {
      const Vec4 d = v4_sub(node->owner->position, position);
      const float d2 = v4_dot(d, d);
      // Distances stay squared here, so the range constant is compared as a squared distance too.
      if (d2 < sc::kSwerverRepulsionRange && (!nearest || d2 < nearest2)) {
        nearest = node->owner;
        nearest2 = d2;
      }
    }
    if (nearest) {
      Vec4 u;
      const Vec4 away = v4_sub(position, nearest->position);
      vec4_normalize_to(&u, &away);
      // The push weakens with squared distance less squared radius: at distance 5 from a circle of
      // radius 3 the divisor is 16. The floor takes over near the rim and inside, where the
      // difference would reach zero or go negative.
      const float k = 1.0f / std::max(sc::kSwerverPushFloor, nearest2 - nearest->radius * nearest->radius);
      velocity = v4_add(velocity, v4_mul(u, sc::kSwerverRepulsionStrength * k));
    }
  }
  if (const WorldObject* t = entity_find_linked_target(this)) {
    if (const LargeWorldObject* a = projectile_find_incoming(&position, sc::kSwerverDodgeRadius)) {
      Vec4 u1, v;
      const Vec4 away = v4_sub(position, a->position);
      vec4_normalize_to(&u1, &away);
      vec4_normalize_to(&v, &a->velocity);
      // The dot product is 1 when the shot flies straight at the seeker and -1 when it flies
      // straight away, so g runs from zero up to twice the weight.
      const float g = (v4_dot(u1, v) + 1.0f) * sc::kHeadingWeight;
      float j = 0.0f;
      // Below the cut-off there is no dodge, up to the knee it grows as the square root, and past
      // the knee it falls linearly from 1 as the shot's aim gets more direct.
      if (g > sc::kSwerverDodgeKnee) j = 1.0f - (g - sc::kSwerverDodgeKnee) * sc::kSwerverDodgeFallOff;
      else if (g > sc::kSwerverDodgeCutOff) j = std::sqrt(g);
      velocity = v4_add(velocity, v4_mul(u1, j * sc::kSwerverDodgeStrength));
    }
    turn_timer -= kind_step();
    // The timer starts at zero, so the first step with a target draws a swerve. Its sign decides
    // which side the seeker veers to.
    if (!(turn_timer > 0.0f)) {
      RandomMt19937& g = game_random();
      swerve = sc::kSwerverSwerveAmplitude * (float(mt19937_next(&g)) * sc::kSigned - 1.0f);
      turn_timer = sc::kSwerverSwervePeriod * (1.0f + float(mt19937_next(&g)) * sc::kUnit);
    }
    Vec4 d = v4_sub(t->position, position);
    const float len = v4_length(d);
    // A seeker right on its target would divide by almost zero, so such a short vector is left
    // unscaled.
    if (len > sc::kSwerverEpsilon) d = v4_mul(d, 1.0f / len);
    if (len > sc::kSwerverNear) {
      const Vec4 side = v4_cross(d, n);
      velocity = v4_add(velocity, v4_add(v4_mul(d, sc::kSwerverPursuit), v4_mul(side, swerve)));
    }
    velocity = v4_mul(velocity, sc::kSharedDamping);
  }
  // The spin also gathers in the turn angle, so the facing operation that
  // follows the step keeps it.
  const float s = v4_length(velocity) * kind_step();
  // The spin goes with the square of the distance covered: twice the speed turns it four times as
  // far in a step.
  const float spin = s * s * sc::kSwerverPushFloor;
  turn_angle += spin;
  Mat44 r;
  rotation_from_axis_angle(&r, &n, spin);
  const Vec4 f = direction;
  vec4_transform_mat4(&direction, &f, &r);
  entity_grid_query_job(this, radius, 1.0f);
}

void EntityKind3::update_heading() {
  const Vec4 axis{0.0f, 1.0f, 0.0f, 0.0f};
  direction = kind_turned(this, axis, turn_angle);
}

void EntityKind3::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind3::on_spawn_complete() { kind_sound_at_position(this, sc::kSwerverSound); }

}  // namespace vantor
