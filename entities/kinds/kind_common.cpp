#include "entities/kinds/kind_common.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <xmmintrin.h>

#include "core/bases/shaped_kind.h"
#include "entities/entity/entity.h"
#include "entities/kinds/constants.h"
#include "entities/world/world_update.h"
#include "entities/world_services.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

Vec4 kind_field_normal(WorldObject* object, const Vec4* point) {
  Vec4 n{};
  // In the world's walk the field is the walk's.
  const WorldWalkSteady* const walk = world_walk_steady;
  ShapedKind* field = walk ? walk->field : world_services().play_field_shape();
  if (!field) return n;
  // At the object's own position the field's answer is kept: mostly the
  // one its last settle left, asked again by the kind's update.
  if (point == &object->position) object_field_normal(&n, object, field);
  else field->surface_normal_at(&n, point, &object->surface_index);
  return n;
}

Vec4 kind_turned(WorldObject* object, const Vec4& v, float angle) {
  const Vec4 n = kind_field_normal(object, &object->position);
  // rotation_from_axis_angle's turn applied in registers, no matrix stored.
  // More than half the turns are by exactly zero (a heading held still): its
  // cosine is 1 and its sine the zero itself, no library call.
  const float c = angle == 0.0f ? 1.0f : float(std::cos(double(angle)));
  const float s = angle == 0.0f ? angle : float(std::sin(double(angle)));
  return vec4_rotated_cos_sin(v, n, c, s);
}

namespace {

// A unit axis along the frame's own axes: x, y and z each +0 or 1. Turned by
// a zero of either sign about it, t is +0 and every product of the turn off
// the diagonal is +0 or the sine's zero times +0 or 1, so each of those
// entries is +0 and each on it is +0 + 1: the turn is exactly the identity.
bool axis_of_the_frame(const Vec4& axis) {
  uint32_t b[3];
  std::memcpy(b, &axis.x, sizeof b);
  for (uint32_t k : b)
    if (k != 0u && k != 0x3f800000u) return false;
  return true;
}

}  // namespace

Mat44* kind_turned_surface_matrix(Mat44* out, WorldObject* object, const Vec4& axis, float angle,
                                  const Vec4& translation) {
  const Vec4 n = kind_field_normal(object, &object->position);
  Vec4 side = v4_cross(object->direction, n);
  vec4_normalize(&side);
  side.w = 0.0f;
  const __m128 d = _mm_loadu_ps(&object->direction.x), e = _mm_loadu_ps(&side.x), f = _mm_loadu_ps(&n.x);
  const __m128 g = _mm_loadu_ps(&translation.x);
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), zero_g = _mm_mul_ps(zero, g);
  const __m128 zero_d = _mm_mul_ps(zero, d), zero_e = _mm_mul_ps(zero, e), zero_f = _mm_mul_ps(zero, f);
  // The turn's rows times the basis rows (direction, side, normal,
  // translation), four lanes at once with matrix_multiply's sums in its
  // order; row 3 is ((0*D + 0*S) + 0*N) + 1*T, rows 0-2 add 0*T.
  _mm_storeu_ps(out->m[3], _mm_add_ps(_mm_add_ps(_mm_add_ps(zero_d, zero_e), zero_f), _mm_mul_ps(one, g)));
  if (angle == 0.0f && axis_of_the_frame(axis)) {
    // A resting roll about one of the frame's axes (most blocks): the turn
    // is the identity, its ones and zeros taken as they are.
    _mm_storeu_ps(out->m[0], _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(one, d), zero_e), zero_f), zero_g));
    _mm_storeu_ps(out->m[1], _mm_add_ps(_mm_add_ps(_mm_add_ps(zero_d, _mm_mul_ps(one, e)), zero_f), zero_g));
    _mm_storeu_ps(out->m[2], _mm_add_ps(_mm_add_ps(_mm_add_ps(zero_d, zero_e), _mm_mul_ps(one, f)), zero_g));
    return out;
  }
  // A resting roll is exactly zero: its cosine is 1 and its sine the zero
  // itself, so the library's sine and cosine need not be asked.
  const float c = angle == 0.0f ? 1.0f : float(std::cos(double(angle)));
  const float s = angle == 0.0f ? angle : float(std::sin(double(angle)));
  // rotation_from_axis_cos_sin's entries.
  const float t = 1.0f - c;
  const float x = axis.x, y = axis.y, z = axis.z;
  const auto row = [&](float a, float b, float h) {
    __m128 r = _mm_mul_ps(_mm_set1_ps(a), d);
    r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(b), e));
    r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(h), f));
    return _mm_add_ps(r, zero_g);
  };
  _mm_storeu_ps(out->m[0], row(t * x * x + c, t * x * y + s * z, t * x * z - s * y));
  _mm_storeu_ps(out->m[1], row(t * x * y - s * z, t * y * y + c, t * y * z + s * x));
  _mm_storeu_ps(out->m[2], row(t * x * z + s * y, t * y * z - s * x, t * z * z + c));
  return out;
}

float kind_step_asked() { return world_services().step_length(); }

int32_t kind_grid_index(float v) { return (grid_truncate(v) >> 5) & 31; }

void entity_reflect_motion(WorldObject* object, const Vec4* n) { vector_reflect_motion(&object->velocity, n); }

void vector_reflect_motion(Vec4* vector, const Vec4* n) {
  const float d = v4_dot(*vector, *n);
  if (!(d < 0.0f)) return;
  *vector = v4_sub(*vector, v4_mul(v4_mul(*n, kind_constants::kBounceFactor), d));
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

void kind_circle_outline(float (*out)[3], int32_t segments, float step, float unit, float radius) {
  for (int32_t i = 0; i < segments; ++i) {
    const float a = (float(i) * step) * unit;
    const float b = (float(i + 1) * step) * unit;
    out[2 * i][0] = std::cos(a) * radius;
    out[2 * i][1] = std::sin(a) * radius;
    out[2 * i + 1][0] = std::cos(b) * radius;
    out[2 * i + 1][1] = std::sin(b) * radius;
  }
}

void kind_sound_at_position(WorldObject* object, int32_t sound_id) { sound_trigger_at(sound_id, &object->position); }

void kind_plain_delete(WorldObject* object, uint32_t flags) { world_object_delete(object, flags); }

void kind_sound_157_at_position(WorldObject* object) { kind_sound_at_position(object, kind_constants::kKindSound157); }
void kind_op_empty_a(WorldObject*) {}
void kind_op_empty_b(WorldObject*) {}
void kind_op_empty_c(WorldObject*) {}

}  // namespace vantor
