// Three-component vectors and the transform, view and projection builders
// of the render layer. Matrices are the platform layer's Mat44 (row vectors,
// translation in the fourth row); what the platform maths already does is
// used from there, not repeated here.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

struct Vec3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

void vec3_make(Vec3* out, float x, float y, float z);
void vec3_sub_xyz(Vec3* out, float ax, float ay, float az, float bx, float by, float bz);
float vec3_dot_xyz(float ax, float ay, float az, float bx, float by, float bz);
void vec3_cross_xyz(Vec3* out, float ax, float ay, float az, float bx, float by, float bz);
float vec3_length_xyz(float x, float y, float z);
void vec3_sub(Vec3* out, const Vec3* a, const Vec3* b);
float vec3_dot(const Vec3* a, const Vec3* b);
void vec3_cross(Vec3* out, const Vec3* a, const Vec3* b);
float vec3_length(const Vec3* v);
// Unit length when longer than the normalisation threshold; else unchanged.
void vec3_normalize(Vec3* v);

// mat44_identity and matrix4_transpose are the platform layer's.
void mat44_translation(Mat44* out, float x, float y, float z);
void mat44_rotation_x(Mat44* out, float angle);
void mat44_rotation_y(Mat44* out, float angle);
void mat44_rotation_z(Mat44* out, float angle);
void mat44_ortho_off_center_lh(Mat44* out, float l, float r, float b, float t, float zn, float zf);
void mat44_ortho_off_center_rh(Mat44* out, float l, float r, float b, float t, float zn, float zf);
inline void mat44_perspective_fov_lh(Mat44* out, float fovy, float aspect, float zn, float zf) {
  matrix_perspective_fov_lh(out, fovy, aspect, zn, zf);
}
void mat44_perspective_fov_rh(Mat44* out, float fovy, float aspect, float zn, float zf);
void mat44_look_at_lh(Mat44* out, float ex, float ey, float ez, float tx, float ty, float tz, float ux, float uy,
                      float uz);
void mat44_look_at_rh(Mat44* out, float ex, float ey, float ez, float tx, float ty, float tz, float ux, float uy,
                      float uz);
// out = b x a: transforming by out is transforming by b, then by a. out may
// be a or b.
void mat44_multiply(Mat44* out, const Mat44* a, const Mat44* b);

// Inverse of a rotation-plus-translation matrix: the transposed 3x3 part
// (fourth column 0) and the negated translation turned by it (w 1). out may
// be m.
Mat44* matrix_invert_rigid(Mat44* out, const Mat44* m);

// A placement by parts: scale, angles about x, y and z in radians (w not
// used) and position (w 1).
struct TransformRecord {
  Vec4 scale{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 angles;
  Vec4 position{0.0f, 0.0f, 0.0f, 1.0f};
};
// Scales, turns about x, then y, then z, then moves to the position.
void matrix_from_transform_record(Mat44* out, const TransformRecord* record);

}  // namespace vantor
