/*
 * Launches a dart once and then only counts down its life. Aim and speed are fixed in the
 * constructor from the target's position at that moment, so a target that moves later is not
 * followed. The step leaves velocity alone and makes no grid query; it just asks the world
 * services for removal when time runs out.
 */
#include "entities/kinds/seekers/timed_dart.h"

#include <new>

#include "entities/entity/entity_helpers.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"

namespace vantor {

namespace sc = seeker_constants;

EntityKind38::EntityKind38(const Vec4* at) : Entity(at, sc::kDartType, sc::kDartDataName) {
  lifetime = sc::kDartLifetime;
  flags |= sc::kDartFlags;
  radius = sc::kDartRadius;
  scale_x = scale_y = scale_z = sc::kDartScale;
  colour_set(colour, sc::kDartColour);
  if (const WorldObject* p = entity_find_linked_target(this)) {
    const Vec4 d = v4_sub(p->position, *at);
    Vec4 u;
    vec4_normalize_to(&u, &d);
    velocity = v4_mul(u, sc::kDartSpeed);
  }
  // Taken after the aim, so it holds the velocity the dart starts with.
  launch_velocity = velocity;
  entity_activate_kind(this);
}

EntityKind38* entity_kind38_setup(void* storage, const Vec4* position) { return new (storage) EntityKind38(position); }

void EntityKind38::update() {
  // The test below is strict: with 1 left and steps of 0.5, the dart reaches exactly 0 on the
  // second step and is queued on the third.
  lifetime -= kind_step();
  // The removal queue takes an object once, however long it stays below zero.
  if (lifetime < 0.0f) world_services().entity_queue_removal(this);
}

void EntityKind38::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind38::on_spawn_complete() { kind_sound_at_position(this, sc::kDartSound); }

void EntityKind38::glow() { kind_op_empty_a(this); }

}  // namespace vantor
