#include "render/batches/queued_shapes.h"

namespace vantor {

int32_t queued_shape_count = 0;

// pending: the queue itself; with nothing queued there is nothing to add.
void queued_shapes_submit() {
  if (queued_shape_count <= 0) return;
}

}  // namespace vantor
