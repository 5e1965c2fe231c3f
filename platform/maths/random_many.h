// Many points in the ball from one call, for the bursts that want dozens.
#pragma once

#include <cstdint>

#include "platform/maths/random.h"

namespace vantor {

// count calls of random_vector_in_sphere in a row into out[0..count): the
// same points and the generator left the same.
void random_vectors_in_sphere(Vec4* out, int32_t count, RandomMt19937* gen, float radius);

// Whether the generator twists its words, and the ball tries its points,
// eight at a time (where the processor can) rather than four; a test may
// hold them to four.
extern bool random_eight_lanes;

}  // namespace vantor
