// Small vector steps the participant's control, firing and timers share.
#pragma once

#include "platform/vector_math.h"

namespace vantor::participant_vectors {

inline bool above_zero(float value) { return value > 0.0f; }

// v turned about the axis by the angle, as a row vector.
inline Vec4 rotated(const Vec4& v, const Vec4& axis, float angle) {
  Mat44 rotation;
  rotation_from_axis_angle(&rotation, &axis, angle);
  Vec4 out;
  vec4_transform_mat4(&out, &v, &rotation);
  return out;
}

}  // namespace vantor::participant_vectors
