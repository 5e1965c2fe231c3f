#include "entities/kinds/kind_common.h"

#include "core/bases/shaped_kind.h"
#include "entities/entity/entity.h"
#include "entities/kinds/constants.h"
#include "entities/world_services.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

Vec4 kind_field_normal(WorldObject* object, const Vec4* point) {
  Vec4 n{};
  ShapedKind* field = world_services().play_field_shape();
  if (!field) return n;
  // At the object's own position the field's answer is kept: mostly the
  // one its last settle left, asked again by the kind's update.
  if (point == &object->position) object_field_normal(&n, object, field);
  else field->normal_at(&n, point, &object->surface_index);
  return n;
}

Vec4 kind_turned(WorldObject* object, const Vec4& v, float angle) {
  const Vec4 n = kind_field_normal(object, &object->position);
  Mat44 r;
  rotation_from_axis_angle(&r, &n, angle);
  Vec4 out;
  vec4_transform_mat4(&out, &v, &r);
  return out;
}

Mat44* kind_turned_surface_matrix(Mat44* out, WorldObject* object, const Vec4& axis, float angle,
                                  const Vec4& translation) {
  const Vec4 n = kind_field_normal(object, &object->position);
  Vec4 side = v4_cross(object->direction, n);
  vec4_normalize(&side);
  side.w = 0.0f;
  Mat44 basis;
  v4_store(basis.m[0], object->direction);
  v4_store(basis.m[1], side);
  v4_store(basis.m[2], n);
  v4_store(basis.m[3], translation);
  // A resting roll is exactly zero: its cosine is 1 and its sine the zero
  // itself, so the library's sine and cosine need not be asked.
  Mat44 turn;
  if (angle == 0.0f) rotation_from_axis_cos_sin(&turn, &axis, 1.0f, angle);
  else rotation_from_axis_angle(&turn, &axis, angle);
  matrix_multiply(out, &turn, &basis);
  return out;
}

float kind_step() { return world_services().step_length(); }

int32_t kind_grid_index(float v) { return (grid_truncate(v) >> 5) & 31; }

void entity_reflect_motion(WorldObject* object, const Vec4* n) { vector_reflect_motion(&object->velocity, n); }

void vector_reflect_motion(Vec4* vector, const Vec4* n) {
  Vec4& v = *vector;
  const float d = v.x * n->x + v.y * n->y + v.z * n->z + v.w * n->w;
  if (!(d < 0.0f)) return;
  const float k = kind_constants::kBounceFactor;
  v.x -= d * (k * n->x);
  v.y -= d * (k * n->y);
  v.z -= d * (k * n->z);
  v.w -= d * (k * n->w);
}

Vec4 kind_hit_push(WorldObject* object, const WorldObject* other, float share) {
  const Vec4 n = kind_field_normal(object, &object->position);
  const Vec4 e = v4_sub(object->position, other->position);
  const Vec4 t = v4_cross(e, n);
  const Vec4& ov = other->velocity;
  Vec4 v_unit, t_unit;
  vec4_normalize_to(&v_unit, &ov);
  vec4_normalize_to(&t_unit, &t);
  const float s = share * v4_dot(t_unit, v_unit);
  const Vec4 c = v4_cross(ov, n);
  return {ov.x + s * (-c.x - ov.x), ov.y + s * (-c.y - ov.y), ov.z + s * (-c.z - ov.z), ov.w - ov.w * s};
}

void kind_sound_at_position(WorldObject* object, int32_t sound_id) { sound_trigger_at(sound_id, &object->position); }

void kind_plain_delete(WorldObject* object, uint32_t flags) { world_object_delete(object, flags); }

void kind_sound_157_at_position(WorldObject* object) { kind_sound_at_position(object, kind_constants::kKindSound157); }
void kind_op_empty_a(WorldObject*) {}
void kind_op_empty_b(WorldObject*) {}
void kind_op_empty_c(WorldObject*) {}

}  // namespace vantor
