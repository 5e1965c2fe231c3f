#include "render/math/geometry_helpers.h"

#include <cmath>

#include "platform/maths/vec4_ops.h"
#include "render/constants.h"
#include "render/math/render_math.h"

namespace vantor {

uint32_t box_outcode(const Vec4* p, const Vec4* e) {
  uint32_t code = 0;
  if (p->x < -e->x) code |= kOutcodeXLow;
  if (p->x > e->x) code |= kOutcodeXHigh;
  if (p->y < -e->y) code |= kOutcodeYLow;
  if (p->y > e->y) code |= kOutcodeYHigh;
  if (p->z < -e->z) code |= kOutcodeZLow;
  if (p->z > e->z) code |= kOutcodeZHigh;
  return code;
}

bool segment_box_test(const Vec4* start, const Vec4* end, const Mat44* box_matrix, const Vec4* half_extents,
                      float* t_enter_out) {
  Mat44 to_box;
  matrix_invert_rigid(&to_box, box_matrix);
  Vec4 a, b;
  vec4_transform_mat4(&a, start, &to_box);
  vec4_transform_mat4(&b, end, &to_box);
  const uint32_t code_a = box_outcode(&a, half_extents);
  const uint32_t code_b = box_outcode(&b, half_extents);
  if ((code_a & code_b) != 0) return false;

  float t_enter = render_constants::kSegmentEnterStart;
  *t_enter_out = t_enter;
  float t_exit = render_constants::kSegmentExitStart;
  const float pa[3] = {a.x, a.y, a.z};
  const float pb[3] = {b.x, b.y, b.z};
  const float ext[3] = {half_extents->x, half_extents->y, half_extents->z};
  for (int axis = 0; axis < 3; ++axis) {
    for (int high = 0; high < 2; ++high) {
      const uint32_t bit = 1u << (2 * axis + high);
      const float face = high ? ext[axis] : -ext[axis];
      // A face bit set for one end only (the shared case left above), so the
      // two coordinates differ and the division is defined.
      if (code_a & bit) {
        const float t = (face - pa[axis]) / (pb[axis] - pa[axis]);
        if (!(t_enter > t)) t_enter = t;
      } else if (code_b & bit) {
        const float t = (face - pa[axis]) / (pb[axis] - pa[axis]);
        if (!(t_exit < t)) t_exit = t;
      }
    }
  }
  *t_enter_out = t_enter;
  return !(t_enter > t_exit);
}

void overlap_push_point(Vec4* out, const Vec4* a_in, const Vec4* b_in, const Vec4* c_in, const Vec4* e_in, float r,
                        float k) {
  const Vec4 c_point = *c_in;
  const Vec4 d1 = v4_sub(*b_in, *e_in);
  const Vec4 d2 = v4_sub(c_point, *a_in);
  const float a = v4_dot(d2, d2);
  const float b = v4_dot(d1, d2);
  const float c = v4_dot(d1, d1) - r * r;
  const float disc = b * b - a * c;
  // c = 0 (E exactly at distance r) would divide by zero; it is a touch,
  // not an overlap, so nothing is pushed.
  if (disc < 0.0f || c == 0.0f) {
    *out = c_point;
    return;
  }
  const float root = std::sqrt(disc);
  const float q = 1.0f / c;
  float s0 = (-b - root) * q;
  float s1 = (root - b) * q;
  if (s0 < 0.0f && s1 < 0.0f) {
    *out = c_point;
    return;
  }
  if (s0 > 0.0f) s0 = 0.0f;
  if (s1 > 0.0f) s1 = 0.0f;
  // s1 - s0 below -2^-150 is the same as below zero: no float lies between.
  const float s = (s1 - s0) < 0.0f ? s1 : s0;
  const float u = k * s;
  out->x = c_point.x + u * d1.x;
  out->y = c_point.y + u * d1.y;
  out->z = c_point.z + u * d1.z;
  out->w = c_point.w + u * d1.w;
}

}  // namespace vantor
