// Normalising a four-component direction into another vector.
#pragma once

#include "platform/vector_math.h"

namespace vantor {

// Squared lengths at or below this normalise to the zero vector.
inline constexpr float kNormalizeEpsilon = 1.0e-12f;

// All four components take part in the length.
void vec4_normalize_to(Vec4* out, const Vec4* v);

}  // namespace vantor
