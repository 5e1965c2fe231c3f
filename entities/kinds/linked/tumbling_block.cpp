/*
 * Alternates a block between a countdown at rest and one timed roll, with state choosing the
 * branch and state_timer serving both. When a rest runs out, a random direction is drawn and
 * step_is_free judges the target spot; the block then either gets a velocity along the surface or
 * rests again. During the roll roll_angle grows for compute_matrix and the heading follows the
 * velocity, and the end of the roll clears both velocity and angle.
 */
#include "entities/kinds/linked/tumbling_block.h"

#include <cmath>
#include <new>

#include "core/bases/shaped_kind.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/large_world_object.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

EntityKind33::EntityKind33(const Vec4* at) : Entity(at, kc::kBlockType, kc::kBlockDataName) {
  flags |= kc::kBlockFlags;
  colour_set(colour, kc::kBlockColour);
  kind_plain_outline_set(this, kc::kBlockOutlinePoints, kc::kBlockOutline);
  // state_timer has no default in the class, so it must be set here before the first update reads
  // it.
  state_timer = std::fma(float(mt19937_next(&game_random())), kc::kUnitDraw, kc::kBlockFirstRest);
  entity_activate_kind(this);
  const float s = scale_x + kind_unit_draw() * kc::kBlockSizeSpread;
  scale_x = scale_y = scale_z = s;
  radius *= s;
}

EntityKind33* entity_kind33_setup(void* storage, const Vec4* position) { return new (storage) EntityKind33(position); }

void EntityKind33::update() {
  const float dt = kind_step();
  if (state != 0) roll_update(dt);
  else rest_update(dt);
}

void EntityKind33::rest_update(float dt) {
  // The update that uses up the timer still returns: 0.01 left with a dt of 0.02 leaves -0.01, and
  // the step is chosen one update later.
  if (state_timer > 0.0f) {
    state_timer -= dt;
    return;
  }
  state_timer = kc::kBlockStepDuration;
  const float length = scale_x * kc::kBlockStepLength * kc::kBlockStride;
  step_direction = int32_t(mt19937_next(&game_random()) & 3u);
  if (!step_is_free(step_direction)) {
    // A refused step leaves state at 0, so the next try draws a fresh direction instead of
    // repeating this one.
    state_timer = kind_unit_draw() + kc::kBlockStepDuration;
    return;
  }
  roll_rate = kc::kBlockStepTurn / state_timer;
  const Vec4 n = kind_field_normal(this, &position);
  // Both candidates are perpendicular to n, and the comparison never picks one that is zero for a
  // nonzero normal. With n = (0, 0, 1) the differences tie at 1, giving p = (-1, 0, 0): that is
  // direction 3, -x, hence its turn of 0 in kTurns.
  Vec4 p = std::fabs(n.x - n.z) < std::fabs(n.z - n.y) ? Vec4{0.0f, n.z, -n.y, 0.0f} : Vec4{-n.z, 0.0f, n.x, 0.0f};
  vec4_normalize(&p);
  p = v4_mul(p, length);
  static constexpr float kTurns[4] = {-kc::kBlockStepTurn, kc::kBlockTurnOne, kc::kBlockStepTurn, 0.0f};
  Mat44 r;
  rotation_from_axis_angle(&r, &n, kTurns[step_direction]);
  vec4_transform_mat4(&velocity, &p, &r);
  state = 1;
}

void EntityKind33::roll_update(float dt) {
  if (state_timer > 0.0f) {
    state_timer -= dt;
    roll_angle = std::fma(roll_rate, dt, roll_angle);
    return;
  }
  velocity = Vec4{};
  roll_spare = 0.0f;
  roll_angle = 0.0f;
  state = 0;
  state_timer = kind_unit_draw() + kc::kBlockLaterRest;
}

bool EntityKind33::step_is_free(int32_t d) const {
  const float step = kc::kBlockStepLength * scale_x;
  Vec4 p = position;
  if (d == 0) p.y += step;
  else if (d == 1) p.x += step;
  else if (d == 2) p.y -= step;
  else if (d == 3) p.x -= step;
  if (ShapedKind* field = world_services().play_field_shape()) {
    // keep_disc_inside gets a copy, so p stays the target spot for the grid scan.
    Vec4 test = p, normal{};
    int32_t hint = -1;
    if (field->keep_disc_inside(&test, &normal, &hint, radius)) return false;
  }
  if (!entity_grid) return true;
  bool free = true;
  kind_grid_square(p, kc::kBlockScanReach, [&](int32_t row, int32_t column) {
    const ObjectListNode& head = entity_grid[row * 32 + column].head;
    for (const ObjectListNode* node = head.next; free && node != &head; node = node->next) {
      const auto* o = static_cast<const Entity*>(node->owner);
      // These two types refuse the step from any scanned square, with no distance test.
      if (o->type_number == kc::kBlockPlayerType || o->type_number == kc::kBlockBlockerType) {
        free = false;
      } else if (o->type_number == kc::kBlockType && o != this) {
        const auto* other = static_cast<const EntityKind33*>(o);
        const Vec4 e = v4_sub(other->position, p);
        const float d2 = v4_dot(e, e);
        // A rolling block refuses at whatever distance, as its place is still changing.
        if (other->state == 1 || (d2 >= 1.0f && d2 <= step * step)) free = false;
      }
    }
  });
  return free;
}

void EntityKind33::update_heading() {
  // A rest has zero velocity and so no direction to face; the last roll's heading is kept.
  if (state != 1) return;
  face_velocity();
}

Mat44* EntityKind33::compute_matrix(Mat44* result) {
  return kind_turned_surface_matrix(result, this, Vec4{0.0f, 1.0f, 0.0f, 0.0f}, roll_angle, position);
}

void EntityKind33::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind33::hit(const HitRecord* record) {
  if (hit_shield == 0) kill(record);
  // The shot is marked whether or not the shield held.
  if (record->source && record->source->type_number == kc::kShotType)
    if (auto* shot = dynamic_cast<LargeWorldObject*>(record->source)) shot->touched = 1;
}

void EntityKind33::on_spawn_complete() { kind_sound_at_position(this, kc::kBlockSound); }

}  // namespace vantor
