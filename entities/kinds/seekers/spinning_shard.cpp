/*
 * Makes a shard that curves by thrusting along a facing that turns a fixed amount each step. The
 * constructor must set the facing before the velocity, because the launch speed is applied along
 * it, and it draws the spin rate that every later step uses. Drawing takes the kind's own shape
 * instead of an outline table.
 */
#include "entities/kinds/seekers/spinning_shard.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_draw.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"
#include "render/batches/shape_outline.h"

namespace vantor {

namespace sc = seeker_constants;

EntityKind35::EntityKind35(const Vec4* at, const Vec4* base, float angle, float speed)
    : Entity(at, sc::kShardType, sc::kShardDataName) {
  flags |= sc::kShardFlags;
  direction = kind_turned(this, direction, angle);
  velocity = v4_add(*base, v4_mul(direction, speed));
  // The cap applies to the sum of base velocity and launch, so a fast base can use it up.
  // Normalising first keeps the heading and changes only the speed.
  if (v4_length(velocity) > sc::kShardSpeedCap) {
    vec4_normalize(&velocity);
    velocity = v4_mul(velocity, sc::kShardSpeedCap);
  }
  colour_set(colour, sc::kShardColour);
  radius = sc::kShardRadius;
  entity_mark_active(this);
  RandomMt19937& g = game_random();
  spin_rate = std::fma(float(mt19937_next(&g)) * sc::kUnit, sc::kShardSpinSpread, sc::kShardSpinBase);
  // The low bit of a second draw picks the sign factor, independently of the size drawn above.
  if ((mt19937_next(&g) & 1u) == 0) spin_rate *= sc::kShardSignFactor;
  entity_apply_kind_params(this);
}

EntityKind35* entity_kind35_setup(void* storage, const Vec4* position, const Vec4* base_velocity, float angle,
                                  float speed) {
  return new (storage) EntityKind35(position, base_velocity, angle, speed);
}

void EntityKind35::update() {
  colour_set(colour, sc::kShardColour);
  // The thrust uses the facing from before this step's turn, and damping covers the new thrust as
  // well as the old velocity.
  velocity = v4_mul(v4_add(velocity, v4_mul(direction, sc::kShardThrust)), sc::kSharedDamping);
  // The spin rate is an angle per step; it is not scaled by the time step.
  direction = kind_turned(this, direction, spin_rate);
  entity_grid_query_job(this, radius, 1.0f);
}

void EntityKind35::prepare_draw(const Mat44* transform) {
  // Stale kind data gives no shape, and nothing is drawn.
  const ModelRecord* shape = entity_kind_shape(this);
  if (!shape) return;
  const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  line_part_submit(transform, shape, &white, 0);
}

void EntityKind35::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind35::on_spawn_complete() { kind_sound_at_position(this, sc::kShardSound); }

}  // namespace vantor
