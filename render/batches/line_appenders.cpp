#include "render/batches/line_appenders.h"

#include "render/batches/constants.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/shape_outline.h"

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

void batch_add_line_segment(const Vec4* start, const Vec4* end, const Vec4* axis, float width, const Vec4* colour) {
  batch_add_shape(start, end, axis, colour, 1.0f, width * bc::kOutlineHalfWidth);
}

void batch_add_flat_segment(const Vec4* start, const Vec4* end, const Vec4* colour, float width) {
  if (primitive_switches[bc::kSwitchScreenLine] == 0) return;
  static const Vec4 kFlatAxis{0.0f, 0.0f, 1.0f, 0.0f};
  batch_add_band(&primitive_batches[bc::kScreenBandBatch], start, end, &kFlatAxis, colour, 1.0f,
                 width * bc::kOutlineHalfWidth);
}

}  // namespace vantor
