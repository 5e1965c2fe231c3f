#include "render/shape_outline.h"

namespace vantor {

void batch_add_shape(const Vec4*, const Vec4*, const Vec4*, const Vec4*, float, float) {
  // pending: batch 0 is not set up yet; like any append to a batch that is
  // not accepting, the segment is dropped.
}

}  // namespace vantor
