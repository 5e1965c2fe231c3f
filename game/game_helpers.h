// Numeric helpers of the camera, shapes, menu and render passes: a basis
// from forward and up, a random integer in a range and two curves.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "platform/vector_math.h"

namespace vantor {

// Rows: up x forward, up made perpendicular to forward, forward, position.
void matrix_from_forward_up(Mat44* out, const Vec4* position, const Vec4* forward, const Vec4* up);
// In [min, max - 1] for max above min; min itself, without a draw, when equal.
int32_t random_int_range(RandomMt19937* generator, int32_t min, int32_t max);
float ease_in_out_cubic(float elapsed, float start, float change, float duration);
float reciprocal_scale(float x);

}  // namespace vantor
