// Outline segments of constant width, appended to the shape batch (batch 0
// of the primitive batches) during the frame's draw phase.
#pragma once

#include "platform/vector_math.h"

namespace vantor {

// Appends one outline segment from start to end as a band in the plane of
// axis; colour is r, g, b, a.
void batch_add_shape(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour, float side_sign,
                     float half_width);

}  // namespace vantor
