/*
 * Drives an entity by constant thrust along move_direction, which is kept apart from the facing in
 * direction. The constructor picks the heading, update keeps it in the surface and pushes along
 * it, and update_heading spins the facing alone, by the angle that update builds up.
 */
#include "entities/kinds/bouncer.h"

#include <new>

#include "core/bases/shaped_kind.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

BouncerEntity::BouncerEntity(const Vec4* at) : Entity(at, kc::kBouncerType, kc::kBouncerDataName) {
  move_direction = Vec4{};
  flags |= kc::kBouncerFlags;
  const Vec4 up = kind_field_normal(this, &position);
  move_direction = direction;
  // The low two bits give k from 0 to 3, so the heading is turned by 45, 135, 225 or 315 degrees;
  // k = 2 gives 2 x 90 + 45 = 225.
  const uint32_t k = mt19937_next(&game_random()) & 3u;
  const float angle = float(k) * kc::kBouncerHeadingStep + kc::kBouncerAngleOffset;
  Mat44 r;
  rotation_from_axis_angle(&r, &up, angle);
  const Vec4 d = move_direction;
  vec4_transform_mat4(&move_direction, &d, &r);
  turn_rate = kc::kBouncerTurnRate;
  turn_angle = 0.0f;
  entity_activate_kind(this);
}

BouncerEntity* bouncer_setup(void* storage, const Vec4* position) { return new (storage) BouncerEntity(position); }

void BouncerEntity::update() {
  turn_angle += turn_rate;
  // The heading is laid back into the surface before the thrust, or the push would lift the
  // bouncer off a curved field.
  if (ShapedKind* field = world_services().play_field_shape())
    field->make_tangent(&position, &move_direction, &surface_index);
  // With a steady unit heading the speed settles where v = (v + 2) x 0.95, which is 38.
  velocity = v4_mul(v4_add(velocity, v4_mul(move_direction, kc::kBouncerThrust)), kc::kBouncerDamping);
  entity_grid_query_job(this, radius, 1.0f);
}

void BouncerEntity::update_heading() {
  vec4_normalize(&direction);
  const Vec4 up = kind_field_normal(this, &position);
  Mat44 r;
  rotation_from_axis_angle(&r, &up, turn_angle);
  const Vec4 d = direction;
  vec4_transform_mat4(&direction, &d, &r);
}

void BouncerEntity::on_contact(const Vec4* normal) {
  entity_reflect_motion(this, normal);
  // The heading must be reflected too, or the next thrust would push straight back into the
  // surface.
  vector_reflect_motion(&move_direction, normal);
}

void BouncerEntity::sound() { sound_trigger_at(kc::kBouncerSound, &position); }

}  // namespace vantor
