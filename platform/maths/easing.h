// The cubic ease-in and ease-out curve that game code and the widget toolkit
// share: (elapsed, start, change, duration); start at 0, start + change at
// the duration.
#pragma once

namespace vantor {

// The first half grows as a cube, the second approaches the end as a
// mirrored cube; the sums that follow a product are fused multiply-adds.
float ease_in_out_cubic(float elapsed, float start, float change, float duration);

}  // namespace vantor
