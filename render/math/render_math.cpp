/*
 * Supplies three-component vector arithmetic and the matrices that place, view and project
 * geometry. The vector functions that take pointers mostly unpack them into the component forms,
 * which hold the formulas. The two look-at builders differ only in the direction they hand to one
 * shared routine, and the right-handed orthographic form patches the left-handed result. Nothing
 * is kept between calls: results leave through the out pointer or the return value.
 */
#include "render/math/render_math.h"

#include <climits>
#include <cmath>

#include "platform/maths/float_convert.h"
#include "platform/system/layer_constants.h"
#include "render/constants.h"

namespace vantor {

namespace {

// Angles are in radians; the function is evaluated in double and rounded to float once, at the
// end.
float cos_of(float angle) { return float(std::cos(double(angle))); }
float sin_of(float angle) { return float(std::sin(double(angle))); }

// Divides by the length only when it is above the threshold, so a zero or
// NaN vector stays as it is.
void normalize_over_threshold(Vec3* v) {
  const float len = vec3_length(v);
  if (len > kNormalizeEpsilon) {
    const float inv = 1.0f / len;
    v->x *= inv;
    v->y *= inv;
    v->z *= inv;
  }
}

// Puts the camera axes in the columns, so a row vector times the matrix gives its dot product with
// each axis. The caller's choice of zaxis decides the handedness. For eye (0, 0, 5), zaxis (0, 0,
// 1) and up (0, 1, 0), xaxis is (1, 0, 0), yaxis is (0, 1, 0) and row 3 becomes (0, 0, -5, 1).
void look_at(Mat44* out, const Vec3& eye, const Vec3& zaxis_in, const Vec3& up) {
  Vec3 zaxis = zaxis_in;
  normalize_over_threshold(&zaxis);
  Vec3 xaxis;
  // The up vector must not be parallel to zaxis: the cross product would be zero, stay unscaled,
  // and make yaxis zero as well.
  vec3_cross(&xaxis, &up, &zaxis);
  normalize_over_threshold(&xaxis);
  Vec3 yaxis;
  // Needs no scaling, since zaxis and xaxis are already perpendicular and of unit length.
  vec3_cross(&yaxis, &zaxis, &xaxis);
  *out = Mat44{};
  out->m[0][0] = xaxis.x; out->m[1][0] = xaxis.y; out->m[2][0] = xaxis.z;
  out->m[0][1] = yaxis.x; out->m[1][1] = yaxis.y; out->m[2][1] = yaxis.z;
  out->m[0][2] = zaxis.x; out->m[1][2] = zaxis.y; out->m[2][2] = zaxis.z;
  // Minus the eye's coordinate along each axis, so the eye itself lands on the origin.
  out->m[3][0] = -vec3_dot(&xaxis, &eye);
  out->m[3][1] = -vec3_dot(&yaxis, &eye);
  out->m[3][2] = -vec3_dot(&zaxis, &eye);
  out->m[3][3] = 1.0f;
}

}  // namespace

void vec3_make(Vec3* out, float x, float y, float z) {
  out->x = x;
  out->y = y;
  out->z = z;
}

void vec3_sub_xyz(Vec3* out, float ax, float ay, float az, float bx, float by, float bz) {
  vec3_make(out, ax - bx, ay - by, az - bz);
}

float vec3_dot_xyz(float ax, float ay, float az, float bx, float by, float bz) {
  return ax * bx + ay * by + az * bz;
}

// Components arrive by value and all three results are computed before vec3_make stores any, so
// vec3_cross may be given an out that is also a or b.
void vec3_cross_xyz(Vec3* out, float ax, float ay, float az, float bx, float by, float bz) {
  vec3_make(out, ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
}

float vec3_length_xyz(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

void vec3_sub(Vec3* out, const Vec3* a, const Vec3* b) { vec3_sub_xyz(out, a->x, a->y, a->z, b->x, b->y, b->z); }

float vec3_dot(const Vec3* a, const Vec3* b) { return vec3_dot_xyz(a->x, a->y, a->z, b->x, b->y, b->z); }

void vec3_cross(Vec3* out, const Vec3* a, const Vec3* b) {
  vec3_cross_xyz(out, a->x, a->y, a->z, b->x, b->y, b->z);
}

float vec3_length(const Vec3* v) { return vec3_length_xyz(v->x, v->y, v->z); }

void vec3_normalize(Vec3* v) { normalize_over_threshold(v); }

void mat44_translation(Mat44* out, float x, float y, float z) {
  mat44_identity(out);
  out->m[3][0] = x;
  out->m[3][1] = y;
  out->m[3][2] = z;
}

// Row 1 is the image of +Y: a quarter turn takes +Y to +Z.
void mat44_rotation_x(Mat44* out, float angle) {
  const float c = cos_of(angle), s = sin_of(angle);
  *out = Mat44{};
  out->m[0][0] = 1.0f;
  out->m[1][1] = c;
  out->m[1][2] = s;
  out->m[2][1] = -s;
  out->m[2][2] = c;
  out->m[3][3] = 1.0f;
}

// Row 2 is the image of +Z: a quarter turn takes +Z to +X, which is why the minus sign sits in row
// 0 here.
void mat44_rotation_y(Mat44* out, float angle) {
  const float c = cos_of(angle), s = sin_of(angle);
  *out = Mat44{};
  out->m[0][0] = c;
  out->m[0][2] = -s;
  out->m[1][1] = 1.0f;
  out->m[2][0] = s;
  out->m[2][2] = c;
  out->m[3][3] = 1.0f;
}

// Row 0 is the image of +X: a quarter turn takes +X to +Y.
void mat44_rotation_z(Mat44* out, float angle) {
  const float c = cos_of(angle), s = sin_of(angle);
  *out = Mat44{};
  out->m[0][0] = c;
  out->m[0][1] = s;
  out->m[1][0] = -s;
  out->m[1][1] = c;
  out->m[2][2] = 1.0f;
  out->m[3][3] = 1.0f;
}

// The differences are divisors, so l and r, b and t, and zn and zf must each differ. Depth runs
// from 0 to 1: with zn = 1 and zf = 11, m[2][2] is 0.1 and m[3][2] is -0.1, so z = 1 gives 0 and z
// = 11 gives 1.
void mat44_ortho_off_center_lh(Mat44* out, float l, float r, float b, float t, float zn, float zf) {
  *out = Mat44{};
  out->m[0][0] = kOrthoScale / (r - l);
  out->m[1][1] = kOrthoScale / (t - b);
  out->m[2][2] = 1.0f / (zf - zn);
  out->m[3][0] = (l + r) / (l - r);
  out->m[3][1] = (t + b) / (b - t);
  out->m[3][2] = zn / (zn - zf);
  out->m[3][3] = 1.0f;
}

void mat44_ortho_off_center_rh(Mat44* out, float l, float r, float b, float t, float zn, float zf) {
  mat44_ortho_off_center_lh(out, l, r, b, t, zn, zf);
  // Only the depth scale changes sign; the offset stays zn / (zn - zf), so z = -zn now gives 0 and
  // z = -zf gives 1.
  out->m[2][2] = 1.0f / (zn - zf);
}

void mat44_perspective_fov_rh(Mat44* out, float fovy, float aspect, float zn, float zf) {
  // The same steps as the left-handed form, so the two agree bit for bit
  // in their shared elements.
  const float t = float(std::tan(double(fovy * kProjectionHalfAngle)));
  const float y = 1.0f / t;
  // Negative when zf is beyond zn. With zn = 1 and zf = 5 it is -4, making m[2][2] and m[3][2]
  // both -1.25: z = -1 gives clip z 0, and z = -5 gives 5, which is zf before the divide by w.
  const float depth = zn - zf;
  *out = Mat44{};
  out->m[0][0] = y / aspect;
  out->m[1][1] = y;
  out->m[2][2] = zf / depth;
  out->m[2][3] = render_constants::kPerspectiveRhW;
  out->m[3][2] = (zn * zf) / depth;
}

void mat44_look_at_lh(Mat44* out, float ex, float ey, float ez, float tx, float ty, float tz, float ux, float uy,
                      float uz) {
  Vec3 z;
  // From eye to target, so the target lies on the view's +Z.
  vec3_sub_xyz(&z, tx, ty, tz, ex, ey, ez);
  look_at(out, Vec3{ex, ey, ez}, z, Vec3{ux, uy, uz});
}

void mat44_look_at_rh(Mat44* out, float ex, float ey, float ez, float tx, float ty, float tz, float ux, float uy,
                      float uz) {
  Vec3 z;
  // From target to eye, so the target lies on the view's -Z.
  vec3_sub_xyz(&z, ex, ey, ez, tx, ty, tz);
  look_at(out, Vec3{ex, ey, ez}, z, Vec3{ux, uy, uz});
}

void mat44_multiply(Mat44* out, const Mat44* a, const Mat44* b) {
  // Summed into a local first: an output shared with an input would
  // otherwise feed finished elements into later sums.
  Mat44 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // Row i of b against column j of a. For one matrix that goes from model to world to view,
      // pass the view matrix as a and the world matrix as b.
      float s = b->m[i][0] * a->m[0][j];
      s = s + b->m[i][1] * a->m[1][j];
      s = s + b->m[i][2] * a->m[2][j];
      s = s + b->m[i][3] * a->m[3][j];
      r.m[i][j] = s;
    }
  *out = r;
}

// The transpose undoes only a pure rotation: with a uniform scale of 2 it would still hold 2 on
// the diagonal, and the product with m would give 4 instead of 1.
Mat44* matrix_invert_rigid(Mat44* out, const Mat44* m) {
  // Without this copy, an out that is also m would have elements overwritten before the transpose
  // and the translation read them.
  const Mat44 in = *m;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out->m[i][j] = in.m[j][i];
    out->m[i][3] = 0.0f;
  }
  // Row vector t times the transposed rotation: element j is t . row j.
  for (int j = 0; j < 3; ++j) {
    // With no rotation, a translation of (1, 2, 3) comes out as (-1, -2, -3).
    float s = in.m[3][0] * in.m[j][0];
    s = s + in.m[3][1] * in.m[j][1];
    s = s + in.m[3][2] * in.m[j][2];
    out->m[3][j] = -s;
  }
  out->m[3][3] = 1.0f;
  return out;
}

void matrix_from_transform_record(Mat44* out, const TransformRecord* record) {
  Mat44 m, r;
  mat44_identity(&m);
  // Scale goes in while m is still the identity, ahead of the turns, so it acts along the object's
  // own axes.
  matrix_scale(&m, &m, &record->scale);
  mat44_rotation_x(&r, record->angles.x);
  matrix_multiply(&m, &m, &r);
  mat44_rotation_y(&r, record->angles.y);
  matrix_multiply(&m, &m, &r);
  mat44_rotation_z(&r, record->angles.z);
  matrix_multiply(&m, &m, &r);
  // Row 3 is written after the turns, so neither scale nor angles alter the position. The
  // position's w lands in m[3][3] and must be 1 for points to keep w = 1.
  m.m[3][0] = record->position.x;
  m.m[3][1] = record->position.y;
  m.m[3][2] = record->position.z;
  m.m[3][3] = record->position.w;
  *out = m;
}

}  // namespace vantor
