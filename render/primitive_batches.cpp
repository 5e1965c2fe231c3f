#include "render/primitive_batches.h"

namespace vantor {

uint8_t primitive_switches[kPrimitiveSwitchCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The batch set does not exist yet: nothing is active.
void primitive_batches_frame_flags() {}
void primitive_batches_close() {}

// pending: batches 0 and 2 take no vertices yet; like any append to a batch
// that is not accepting, the segment is dropped.
void batch_add_screen_line(float, float, float, float, const Vec4*) {
  if (primitive_switches[kSwitchScreenLine] == 0) return;
}
void batch_add_screen_line_gradient_b(float, float, float, float, const Vec4*, const Vec4*) {
  if (primitive_switches[kSwitchScreenLineGradientB] == 0) return;
}
void batch_add_line_extended(const Vec4*, const Vec4*, const Vec4*, const Vec4*, float, float) {
  if (primitive_switches[kSwitchLineExtended] == 0) return;
}

}  // namespace vantor
