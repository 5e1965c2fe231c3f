// The shared value types of positions, directions and transforms, and the
// basic helpers everything else builds on. Vectors are row vectors multiplied
// on the left (v' = v x M), translation sits in the fourth row, projections are
// left-handed, and all arithmetic is single precision.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/system/layer_constants.h"

namespace vantor {

struct Vec4 {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
};

struct Mat44 {
  float m[4][4] = {};
};

// The play-field shape's vector at a place (the shape's third operation); the
// shapes register the current field so orientation_from_direction can ask it.
class ShapeVectorSource {
 public:
  virtual ~ShapeVectorSource() = default;
  virtual void shape_vector(Vec4* out, const Vec4* position, void* extra) = 0;
};
void play_field_shape_register(ShapeVectorSource* shape);
ShapeVectorSource* play_field_shape_registered();

// The small helpers below are inline: they run per object per step, and a
// call made their callers write a vector out and read it straight back.
inline void mat44_identity(Mat44* out) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out->m[r][c] = r == c ? 1.0f : 0.0f;
}
inline Mat44 mat44_identity() {
  Mat44 m;
  mat44_identity(&m);
  return m;
}

// out = v x m over all four components; out may be v.
inline void vec4_transform_mat4(Vec4* out, const Vec4* v, const Mat44* m) {
  // Read everything first so out may alias v.
  const float x = v->x, y = v->y, z = v->z, w = v->w;
  float r[4];
  for (int c = 0; c < 4; ++c) {
    float a = x * m->m[0][c];
    a = a + y * m->m[1][c];
    a = a + z * m->m[2][c];
    a = a + w * m->m[3][c];
    r[c] = a;
  }
  out->x = r[0]; out->y = r[1]; out->z = r[2]; out->w = r[3];
}

// Vertical field of view fov, aspect = width / height; depth 0 at near, 1 at far.
void matrix_perspective_fov_lh(Mat44* out, float fov, float aspect, float near_z, float far_z);
void matrix_ortho_lh(Mat44* out, float width, float height, float near_z, float far_z);

// Rotation about a unit axis through the origin; the axis is not normalised.
void rotation_from_axis_angle(Mat44* out, const Vec4* axis, float angle);
// m turned about x, then about y, then about z, each rotation applied after
// what m already holds.
void matrix_rotate_xyz(Mat44* m, float x_angle, float y_angle, float z_angle);
// The same rotation from the angle's cosine and sine, as rotation_from_axis_angle
// takes them (float of the double cos and sin): for a caller that turns many
// axes by one angle.
inline void rotation_from_axis_cos_sin(Mat44* out, const Vec4* axis, float c, float s) {
  mat44_identity(out);
  const float t = 1.0f - c;
  const float x = axis->x, y = axis->y, z = axis->z;
  out->m[0][0] = t * x * x + c;
  out->m[0][1] = t * x * y + s * z;
  out->m[0][2] = t * x * z - s * y;
  out->m[1][0] = t * x * y - s * z;
  out->m[1][1] = t * y * y + c;
  out->m[1][2] = t * y * z + s * x;
  out->m[2][0] = t * x * z + s * y;
  out->m[2][1] = t * y * z - s * x;
  out->m[2][2] = t * z * z + c;
}

// v turned about the unit axis by the angle: v x the rotation above.
Vec4 vec4_rotated(const Vec4& v, const Vec4& axis, float angle);

// v x rotation_from_axis_cos_sin(axis, c, s), the same operations in the
// same order, with the matrix kept in registers.
inline Vec4 vec4_rotated_cos_sin(const Vec4& v, const Vec4& axis, float c, float s) {
  const float t = 1.0f - c;
  const float x = axis.x, y = axis.y, z = axis.z;
  const float m00 = t * x * x + c, m01 = t * x * y + s * z, m02 = t * x * z - s * y;
  const float m10 = t * x * y - s * z, m11 = t * y * y + c, m12 = t * y * z + s * x;
  const float m20 = t * x * z + s * y, m21 = t * y * z - s * x, m22 = t * z * z + c;
  const float a = v.x, b = v.y, e = v.z, w = v.w;
  return Vec4{((a * m00 + b * m10) + e * m20) + w * 0.0f, ((a * m01 + b * m11) + e * m21) + w * 0.0f,
              ((a * m02 + b * m12) + e * m22) + w * 0.0f, ((a * 0.0f + b * 0.0f) + e * 0.0f) + w * 1.0f};
}

// Row 0 the direction, row 2 the play-field shape's vector at the position,
// row 1 their normalised cross product, row 3 the position with w = 1. With no
// shape registered row 2 is the zero vector.
void orientation_from_direction(Mat44* out, const Vec4* position, const Vec4* direction, void* extra);
// The same frame with the shape's vector at the position given (a caller that
// already holds what the shape answers there).
void orientation_from_normal(Mat44* out, const Vec4* position, const Vec4* direction, const Vec4* normal);

// x, y and z := 0; w untouched.
void vec3_zero(Vec4* v);

// Normalises all four components in place and returns the length; a length
// at or below the epsilon leaves the vector unchanged.
inline float vec4_normalize(Vec4* v) {
  const float sq = v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w;
  const float len = std::sqrt(sq);
  if (len > kNormalizeEpsilon) {
    const float inv = 1.0f / len;
    v->x *= inv; v->y *= inv; v->z *= inv; v->w *= inv;
  }
  return len;
}

// out = v scaled to unit length over all four components, or the zero vector
// when the squared length is not above its threshold; out may be v.
inline void vec4_normalize_to(Vec4* out, const Vec4* v) {
  const float sq = v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w;
  if (!(std::fabs(sq) > kNormalizeToThreshold)) {
    *out = Vec4{};
    return;
  }
  const float len = float(std::sqrt(double(sq)));
  const float inv = 1.0f / len;
  *out = Vec4{v->x * inv, v->y * inv, v->z * inv, v->w * inv};
}

// The dot product over all four components.
inline float vec4_dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Normalises in place and returns the length; a length not above its
// threshold (or NaN) makes the vector zero and returns 0.
inline float vec4_normalize_eps(Vec4* v) {
  const float len = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w);
  if (!(std::fabs(len) > kNormalizeEpsThreshold)) {
    *v = Vec4{};
    return 0.0f;
  }
  const float inv = 1.0f / len;
  v->x *= inv; v->y *= inv; v->z *= inv; v->w *= inv;
  return len;
}

// Normalises x, y and z in place and returns their length; a length not
// above the epsilon leaves the vector as it is. w is never changed.
inline float vec3_normalize_eps(Vec4* v) {
  const float len = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
  if (len > kNormalizeEpsilon) {
    const float inv = 1.0f / len;
    v->x *= inv; v->y *= inv; v->z *= inv;
  }
  return len;
}

// The unsigned angle from a to b, 0 to pi: atan2 of the x-y-z cross length
// and the four-part dot.
float vec_angle_between(const Vec4* a, const Vec4* b);
// The angle from a to b (atan2 of the x-y-z cross length and the four-part
// dot), positive when the step from a to b points along c, else negative
// (so b == a gives -0).
float vec_angle_and_side(const Vec4* a, const Vec4* b, const Vec4* c);

// Where a chaser at `chaser` moving at speed s meets a target at `target`
// moving with target_motion x f: the target's place at the earliest
// non-negative meeting time; the target's position itself when there is
// none. The chaser's own motion does not change the meeting point.
void intercept_point(Vec4* out, const Vec4* chaser, const Vec4* chaser_motion, const Vec4* target,
                     const Vec4* target_motion, float s, float f);

// out = a x b (a applied first); out may be a or b.
void matrix_multiply(Mat44* out, const Mat44* a, const Mat44* b);
// out = m with rows 0-2 scaled by s.x, s.y, s.z; row 3 kept, s.w unused.
void matrix_scale(Mat44* out, const Mat44* m, const Vec4* s);
// Copies the sixteen floats; a copy onto itself is harmless.
void matrix_copy(Mat44* out, const Mat44* src);

// Rows: up x forward, up made perpendicular to forward, forward, position.
void matrix_from_forward_up(Mat44* out, const Vec4* position, const Vec4* forward, const Vec4* up);

// out = the transpose of source; out may be source.
void matrix4_transpose(Mat44* out, const Mat44* source);
// The full inverse by Gauss-Jordan elimination with full pivoting; a
// singular matrix gives the identity. out may be m. Returns out.
Mat44* matrix_invert_gauss_jordan(Mat44* out, const Mat44* m);
// a + (b - a) x t, computed from the smaller end: b + (a - b) x (1 - t)
// when b is below a.
float lerp_ordered(float a, float b, float t);
// out = m with v added to its fourth row (all four floats); out may be m.
void matrix_offset_translation(Mat44* out, const Mat44* m, const Vec4* v);

}  // namespace vantor
