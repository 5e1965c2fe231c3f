/*
 * Runs an entity through two phases split by the homing flag. While it is set, update pulls the
 * velocity toward the linked target, eases the speed toward cruising and queries the grid. The
 * first hit clears it for good and sets the flight velocity, after which update only recolours and
 * counts down to a self kill. Wall contact reads the same flag to choose between a bounce and that
 * kill.
 */
#include "entities/kinds/homing_turner.h"

#include <cmath>
#include <new>

#include "core/bases/model_record.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/entity_helpers.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"
#include "render/batches/shape_outline.h"

namespace vantor {

namespace kc = kind_constants;

float kind32_colour[4] = {1.0f, 0.9f, 0.3f, 1.0f};
float kind32_fade_colour[4] = {1.0f, 0.3f, 0.1f, 1.0f};
// Point pairs, one per line: (4,0) to (-2,2), on to (-1,0), on to (-2,-2) and back to (4,0), a
// closed dart with its tip on +x.
float kind32_outline[8][3] = {{4, 0, 0}, {-2, 2, 0}, {-2, 2, 0}, {-1, 0, 0}, {-1, 0, 0}, {-2, -2, 0}, {-2, -2, 0}, {4, 0, 0}};

EntityKind32::EntityKind32(const Vec4* at) : Entity(at, kc::kHomerType, kc::kHomerDataName) {
  flags |= kc::kHomerFlags;
  draw_options |= kc::kHomerOwnDraw;
  kind_word = kc::kHomerWord;
  homing = 1;
  kind_scale_set(this, kc::kHomerPlainScale, kc::kHomerDefinedScale, kc::kHomerDefinedScale * kc::kHomerDefinedScale);
  colour_set(colour, kind32_colour);
  radius = kc::kHomerRadius;
  kind_plain_outline_set(this, kc::kHomerOutlinePoints, kind32_outline);
  countdown = kc::kHomerCountdown;
  Vec4 push;
  random_vector(&push, &game_random(), kc::kHomerPush);
  velocity = v4_add(velocity, push);
  face_velocity();
  entity_activate_kind(this);
}

EntityKind32* entity_kind32_setup(void* storage, const Vec4* position) { return new (storage) EntityKind32(position); }

void EntityKind32::update() {
  if (!homing) {
    colour_set(colour, kind32_fade_colour);
    countdown -= kind_step();
    if (!(countdown > 0.0f)) {
      const HitRecord self{this, this, kc::kHomerSelfKill, 0};
      kill(&self);
    }
    return;
  }
  colour_set(colour, kind32_colour);
  if (const WorldObject* t = entity_find_linked_target(this)) {
    Vec4 d;
    const Vec4 to = v4_sub(t->position, position);
    vec4_normalize_to(&d, &to);
    velocity = v4_add(velocity, v4_mul(d, kc::kHomerPull));
  }
  // The speed closes a fixed share of its gap to cruising: with a cruise of 4 and a share of 0.5,
  // a speed of 2 becomes 3.
  const float s = v4_length(velocity);
  // A motion of no length has no direction to keep.
  if (s > 0.0f) velocity = v4_mul(velocity, (s + (kc::kHomerCruise - s) * kc::kHomerRelax) / s);
  entity_grid_query_job(this, radius, 1.0f);
}

void EntityKind32::update_heading() {
  face_velocity();
}

void EntityKind32::on_contact(const Vec4* n) {
  // Sliding along the surface or leaving it neither kills nor bounces.
  if (!(v4_dot(velocity, *n) < 0.0f)) return;
  if (!homing) {
    const HitRecord self{this, this, kc::kHomerSelfKill, 0};
    kill(&self);
    return;
  }
  entity_reflect_motion(this, n);
}

void EntityKind32::hit(const HitRecord* record) {
  if (!homing) return;
  homing = 0;
  // A hit without an owner keeps the heading: there is no one to turn on.
  if (record->owner) {
    velocity = v4_sub(record->owner->position, position);
    vec4_normalize(&velocity);
    direction = velocity;
  }
  // Replaces the old motion instead of adding to it, so the earlier speed has no effect on the
  // flight.
  velocity = v4_mul(direction, kc::kHomerFlight);
}

void EntityKind32::prepare_draw(const Mat44* matrix) {
  if (!data_handle_resolve(kind_data)) return;
  const ModelRecord* shape = entity_kind_shape(this);
  if (!shape) return;
  const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  line_part_submit(matrix, shape, &white, 0);
}

}  // namespace vantor
