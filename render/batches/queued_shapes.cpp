#include "render/batches/queued_shapes.h"

namespace vantor {

int32_t queued_shape_count = 0;

// Nothing queues a shape and nothing reads the queue but this: with no
// producer and no receiver, there is nothing to add.
void queued_shapes_submit() {
  if (queued_shape_count <= 0) return;
}

}  // namespace vantor
