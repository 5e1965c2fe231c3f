// Four-component vector arithmetic by value, component by component, for the
// code that reads better as expressions than through out-pointers.
#pragma once

#include <cmath>

#include "platform/maths/vector_math.h"

namespace vantor {

inline Vec4 v4_add(const Vec4& a, const Vec4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline Vec4 v4_sub(const Vec4& a, const Vec4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline Vec4 v4_mul(const Vec4& a, float k) { return {a.x * k, a.y * k, a.z * k, a.w * k}; }
inline float v4_dot(const Vec4& a, const Vec4& b) { return vec4_dot(a, b); }
inline float v4_length(const Vec4& a) { return std::sqrt(v4_dot(a, a)); }
// The squared distance, the differences' squares summed x, y, z, w in turn.
inline float v4_distance_sq(const Vec4& a, const Vec4& b) {
  const Vec4 d = v4_sub(a, b);
  return v4_dot(d, d);
}
// The cross product of the first three components; w = 0.
inline Vec4 v4_cross(const Vec4& a, const Vec4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
inline Vec4 v4_from(const float* c) { return {c[0], c[1], c[2], c[3]}; }
inline void v4_store(float* out, const Vec4& v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
  out[3] = v.w;
}

}  // namespace vantor
