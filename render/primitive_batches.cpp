#include "render/primitive_batches.h"

namespace vantor {

// The batch set does not exist yet: nothing is active.
void primitive_batches_frame_flags() {}
void primitive_batches_close() {}

}  // namespace vantor
