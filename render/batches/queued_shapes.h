// Shapes queued for the frame's open primitive batches.
#pragma once

#include <cstdint>

namespace vantor {

// Shapes waiting; nothing queues one, so it stays 0.
extern int32_t queued_shape_count;
// Adds every queued shape to the open batches.
void queued_shapes_submit();

}  // namespace vantor
