/*
 * Moves an object by random kicks while easing its speed toward a cruising value, so mostly the
 * direction wanders. The launch at the target happens only in the constructor; steps do not look
 * for one. The step adds up the spin angle, and the heading update applies it on top of the
 * direction of motion.
 */
#include "entities/kinds/seekers/wanderer.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_helpers.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"

namespace vantor {

namespace sc = seeker_constants;

EntityKind1::EntityKind1(const Vec4* at) : Entity(at, sc::kWandererType, sc::kWandererDataName) {
  flags |= sc::kSeekerFlags;
  radius = sc::kWandererRadius;
  colour_set(colour, sc::kWandererColour);
  RandomMt19937& g = game_random();
  spin_rate = std::fma(sc::kWandererSpinRange, float(mt19937_next(&g)) * sc::kUnit, sc::kWandererSpinBase);
  // Mirrored objects spin the other way and have their x scale negated, so shape and spin flip
  // together.
  if (float(mt19937_next(&g)) * sc::kUnit > sc::kWandererMirrorThreshold) {
    spin_rate = -spin_rate;
    scale_x = -scale_x;
  }
  entity_launch_at_target(this, *at, sc::kWandererStartSpeed, sc::kWandererStartSpeed);
  entity_activate_kind(this);
}

EntityKind1* entity_kind1_setup(void* storage, const Vec4* position) { return new (storage) EntityKind1(position); }

void EntityKind1::update() {
  colour_set(colour, sc::kWandererColour);
  spin_angle += spin_rate;
  Vec4 kick;
  random_vector(&kick, &game_random(), sc::kWandererWanderScale);
  velocity = v4_add(velocity, kick);
  // A kick that cancels the motion leaves no direction to keep.
  const float len = v4_length(velocity);
  if (len > sc::kSpeedEpsilon) {
    // This closes a fixed share of the gap to cruising speed: with a rate of 0.1 and a cruise of
    // 2, a speed of 4 becomes 3.8.
    const float s = std::fma(sc::kWandererCruiseSpeed - len, sc::kWandererRelaxRate, len);
    velocity = v4_mul(velocity, s / len);
  }
  entity_grid_query_job(this, radius, 1.0f);
}

void EntityKind1::update_heading() {
  // The facing is reset to the motion first; turning the old facing by the whole accumulated angle
  // would count earlier spin again.
  face_velocity();
  direction = kind_turned(this, direction, spin_angle);
}

void EntityKind1::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind1::on_spawn_complete() { kind_sound_at_position(this, sc::kWandererSound); }

}  // namespace vantor
