/*
 * Chases a linked target and, when killed in certain ways, throws out shards before dying. The
 * step updates velocity and the wobble angle; the heading is then rebuilt after the step from the
 * target's direction plus that wobble, so the order of the two matters. The kill creates its
 * shards through the shard kind's setup and then always goes on to the common kill.
 */
#include "entities/kinds/seekers/splitting_chaser.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_helpers.h"
#include "entities/entity/entity_kill.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/kinds/seekers/spinning_shard.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"

namespace vantor {

namespace sc = seeker_constants;

EntityKind4::EntityKind4(const Vec4* at) : Entity(at, sc::kSplitterType, sc::kSplitterDataName) {
  radius = sc::kSplitterRadius;
  kill_extra_effect = 0;
  flags |= sc::kSeekerFlags;
  colour_set(colour, sc::kSplitterColour);
  entity_activate_kind(this);
}

EntityKind4* entity_kind4_setup(void* storage, const Vec4* position) { return new (storage) EntityKind4(position); }

void EntityKind4::update() {
  colour_set(colour, sc::kSplitterColour);
  if (const WorldObject* t = entity_find_linked_target(this)) {
    Vec4 d = v4_sub(t->position, position);
    if (vec4_normalize(&d) > sc::kSplitterNear) velocity = v4_add(velocity, v4_mul(d, sc::kSplitterChase));
    velocity = v4_mul(velocity, sc::kSplitterDamping);
  }
  wobble_phase += sc::kSplitterWobbleStep;
  // The sine keeps the angle within one radian either side, however far the phase has grown.
  wobble_angle = std::sin(wobble_phase);
  entity_grid_query_job(this, radius, 1.0f);
}

// The base direction is computed from scratch each time, so the wobble is an offset from it and
// does not add up over steps.
void EntityKind4::update_heading() {
  const Vec4 n = kind_field_normal(this, &position);
  if (const WorldObject* t = entity_find_linked_target(this)) {
    direction = v4_sub(t->position, position);
  } else if (std::fabs(n.z - n.y) > std::fabs(n.x - n.z)) {
    direction = Vec4{0.0f, n.z, -n.y, 0.0f};
  } else {
    direction = Vec4{-n.z, 0.0f, n.x, 0.0f};
  }
  vec4_normalize(&direction);
  direction = kind_turned(this, direction, wobble_angle);
}

float entity_kind4_shard_angle(int32_t j, float offset) {
  const float x = float(j) * sc::kSplitterSpacing * sc::kSplitterSpacingFactor + offset;
  // Subtracting the nearest whole number of turns leaves at most half a turn. Shard 2 with no
  // offset lies at two thirds of a turn; the nearest whole is 1, so it becomes minus one third.
  const double turns = double(x) * sc::kWrapTurns;
  return float((turns - std::nearbyint(turns)) * sc::kWrapAngle);
}

void EntityKind4::kill(const HitRecord* record) {
  const WorldObject* source = record->source;
  if ((source && source->type_number == sc::kShotType) || record->kind == sc::kSplitterEventKind) {
    // One draw serves the whole split, so the fan turns as a unit and the spacing between shards
    // stays even.
    const float u = float(mt19937_next(&game_random())) * sc::kSigned - 1.0f;
    const float offset = u * sc::kSplitterSpread;
    // Without a source the shards have no motion to inherit.
    const Vec4 still{};
    const Vec4* base = source ? &source->velocity : &still;
    for (int32_t j = 0; j < sc::kSplitterShards; ++j) {
      // A shard that finds no storage is left out; the others and the kill go on.
      void* storage = world_storage_take(sizeof(EntityKind35), std::nothrow);
      if (!storage) continue;
      EntityKind35* child = entity_kind35_setup(storage, &position, base, entity_kind4_shard_angle(j, offset),
                                                sc::kSplitterLaunchSpeed);
      if (child) {
        // Shards carry on the parent's colour mode, set after their constructor has run.
        child->colour_mode = colour_mode;
        child->step_extras_maybe = 1;
      }
    }
    kind_sound_at_position(this, sc::kSplitterSplitSound);
  }
  // This comes last because the split reads this object's position and colour mode. It runs
  // whether or not the hit caused a split.
  entity_kill(this, record, 0);
}

void EntityKind4::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind4::on_spawn_complete() { kind_sound_at_position(this, sc::kSplitterSound); }

}  // namespace vantor
