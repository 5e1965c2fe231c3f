// Shapes queued for the frame's open primitive batches.
#pragma once

#include <cstdint>

namespace vantor {

// Shapes waiting; nothing is queued until the shape queue exists.
extern int32_t queued_shape_count;
// Adds every queued shape to the open batches.
void queued_shapes_submit();

}  // namespace vantor
