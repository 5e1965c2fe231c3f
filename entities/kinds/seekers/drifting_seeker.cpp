/*
 * Launches an entity along a given heading, lets it coast for a short delay, then draws it towards
 * its target with a wandering push. The delay and the coasting flag end together in update, which
 * also advances the pulse and the spin that drawing uses. The outline is one static circle shared
 * by all members and filled by the first set-up.
 */
#include "entities/kinds/seekers/drifting_seeker.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_draw.h"
#include "entities/entity/entity_helpers.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"
#include "render/batches/shape_outline.h"

namespace vantor {

namespace sc = seeker_constants;

float kind14_outline[24][3] = {};
uint8_t kind14_outline_built = 0;

EntityKind14::EntityKind14(const Vec4* at, float heading, float speed)
    : Entity(at, sc::kDrifterType, sc::kDrifterDataName) {
  RandomMt19937& g = game_random();
  start_delay = sc::kDrifterStartDelay;
  // A random starting phase keeps members made together from pulsing in step.
  spin_phase = sc::kDrifterAngleBase * (float(mt19937_next(&g)) * sc::kUnit);
  flags |= sc::kDrifterFlags;
  velocity.x = std::cos(heading) * speed * sc::kDrifterLaunchFactor;
  velocity.y = std::sin(heading) * speed * sc::kDrifterLaunchFactor;
  direction = kind_turned(this, direction, heading);
  const float c[4] = {sc::kDrifterRed, sc::kDrifterGreen, 1.0f, 1.0f};
  colour_set(colour, c);
  radius = sc::kDrifterRadius;
  if (mt19937_next(&g) & 1u) spin_sign = sc::kDrifterAltSpin;
  if (!kind14_outline_built) {
    const float r = sc::kDrifterOutlineRadius;
    for (int k = 0; k < sc::kDrifterOutlineSegments; ++k) {
      // Points are stored as separate segments, so neighbours repeat their common end. Segment 1
      // runs from 30 to 60 degrees, about (5.2, 3) to (3, 5.2), in points 2 and 3. The z values
      // stay at their static zero.
      const float a0 = sc::kDrifterAngleBase * float(k) * sc::kDrifterAngleStep;
      const float a1 = sc::kDrifterAngleBase * float(k + 1) * sc::kDrifterAngleStep;
      kind14_outline[2 * k][0] = r * std::cos(a0);
      kind14_outline[2 * k][1] = r * std::sin(a0);
      kind14_outline[2 * k + 1][0] = r * std::cos(a1);
      kind14_outline[2 * k + 1][1] = r * std::sin(a1);
    }
    kind14_outline_built = 1;
  }
  outline_point_count = sc::kDrifterOutlinePoints;
  outline_points = kind14_outline;
  entity_activate_kind(this);
}

EntityKind14* entity_kind14_allocate() { return static_cast<EntityKind14*>(world_storage_take(sizeof(EntityKind14))); }

EntityKind14* entity_kind14_setup(EntityKind14* object, const Vec4* position, float heading, float speed) {
  return new (object) EntityKind14(position, heading, speed);
}

void EntityKind14::update() {
  const WorldObject* target = entity_find_linked_target(this);
  const float step = kind_step();
  if (start_delay > 0.0f) {
    // No steering in the step that ends the delay either.
    start_delay -= step;
    if (!(start_delay > 0.0f)) flags &= ~sc::kDrifterCoasting;
  } else if (target) {
    Vec4 d = v4_sub(target->position, position);
    // vec4_normalize gives the old length and leaves d a unit vector, so the pull is the same at
    // any distance under 300.
    if (vec4_normalize(&d) < sc::kDrifterAttractionRange) velocity = v4_add(velocity, v4_mul(d, sc::kDrifterAttraction));
    wander_timer -= step;
    if (!(wander_timer > 0.0f)) {
      RandomMt19937& g = game_random();
      random_vector(&wander, &g, sc::kDrifterDrift);
      wander_timer = sc::kDrifterDriftPeriod * (1.0f + random_float_upto(&g, 1.0f));
    }
    // wander is added on every step until its timer draws a new one. Damping bounds the speed: the
    // pull of 3 alone settles at 57, as (57 + 3) * 0.95 = 57. Without a target neither push nor
    // damping applies.
    velocity = v4_mul(v4_add(velocity, wander), sc::kDrifterDamping);
  }
  spin_phase += sc::kDrifterPulseStep;
  // Swings between 0.75 and 1.25; at 0.1 per update a full cycle takes about 63 updates.
  pulse = std::fma(sc::kDrifterPulseAmplitude, std::cos(spin_phase), 1.0f);
  // The turn adds to the previous direction and grows with speed, so a resting member does not
  // spin.
  direction = kind_turned(this, direction, v4_length(velocity) * spin_sign * step * sc::kDrifterSpinRate);
}

void EntityKind14::prepare_draw(const Mat44* transform) {
  // Stale kind data, or a shape handle that no longer resolves, draws nothing.
  const ModelRecord* shape = entity_kind_shape(this);
  if (!shape) return;
  if (!(flags & kSpawning)) {
    // The pulse travels in the fourth component of the tint, leaving the three colour factors at
    // 1.
    const Vec4 tint{1.0f, 1.0f, 1.0f, pulse};
    line_part_submit(transform, shape, &tint, 0);
    return;
  }
  entity_pulse_draw(transform, shape, Vec4{1.0f, 1.0f, 1.0f, 1.0f}, spawn_time, entity_base_pulse());
}

void EntityKind14::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind14::on_spawn_complete() { kind_sound_at_position(this, sc::kDrifterSound); }

}  // namespace vantor
