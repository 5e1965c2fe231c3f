// Numeric helpers of the shapes, menu and render passes: a random integer
// in a range and the reciprocal scale (the basis from forward and up and the
// in-out cubic curve are the platform maths').
#pragma once

#include <cstdint>

#include "platform/maths/easing.h"
#include "platform/maths/random.h"
#include "platform/maths/vector_math.h"

namespace vantor {

// In [min, max - 1] for max above min; min itself, without a draw, when equal.
int32_t random_int_range(RandomMt19937* generator, int32_t min, int32_t max);
float reciprocal_scale(float x);

}  // namespace vantor
