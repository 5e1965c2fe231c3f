// The game view's matrices: its world basis, and the view and projection
// from that and its lens.
#pragma once

#include "platform/maths/vector_math.h"

namespace vantor {

// The plain form: from the eye towards the target, up turned by the roll
// about the axis.
Mat44 camera_basis(const Vec4& axis, const Vec4& up, const Vec4& target, const Vec4& eye, float roll_angle);
// The same, kept from the last call whose arguments had the same bits.
const Mat44& camera_basis_of(const Vec4& axis, const Vec4& up, const Vec4& target, const Vec4& eye,
                             float roll_angle);

struct ViewLens {
  float fov_factor = 0.0f;
  float aspect = 0.0f;
  float near_z = 0.0f;
  float far_z = 0.0f;
  float zoom = 0.0f;
  float shift_x = 0.0f;
  float shift_y = 0.0f;
};

struct ViewTail {
  Mat44 view;
  Mat44 projection;
  Mat44 view_projection;
};

// The plain form: the inverse of world, the lens's projection and their product.
void view_tail_make(const Mat44& world, const ViewLens& lens, ViewTail* out);
// The same, kept from the last call whose world and lens had the same bits.
const ViewTail& view_tail_of(const Mat44& world, const ViewLens& lens);

}  // namespace vantor
