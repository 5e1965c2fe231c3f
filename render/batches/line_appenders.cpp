#include "render/batches/line_appenders.h"

#include "render/batches/constants.h"
#include "render/batches/primitive_batches.h"

namespace vantor {

namespace bc = batch_constants;

// pending: batches 0 and 2 take no vertices yet; like any append to a batch
// that is not accepting, the segment is dropped.
void batch_add_screen_line(float, float, float, float, const Vec4*) {
  if (primitive_switches[bc::kSwitchScreenLine] == 0) return;
}
void batch_add_screen_line_gradient_b(float, float, float, float, const Vec4*, const Vec4*) {
  if (primitive_switches[bc::kSwitchScreenLineGradientB] == 0) return;
}
void batch_add_line_extended(const Vec4*, const Vec4*, const Vec4*, const Vec4*, float, float) {
  if (primitive_switches[bc::kSwitchLineExtended] == 0) return;
}

}  // namespace vantor
