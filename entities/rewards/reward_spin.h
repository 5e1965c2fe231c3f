// The reward's spin about the field axis.
#pragma once

#include "platform/maths/vector_math.h"

namespace vantor {

// The direction turned about the axis by the angle, bit for bit as
// vec4_rotated_cos_sin turns it by the angle's cosine and sine (worked out
// in double and rounded to float).
Vec4 reward_spin_turned(const Vec4& direction, const Vec4& axis, float angle);

}  // namespace vantor
