// Clip outcodes, the segment-against-oriented-box test and the overlap push.
// Row-vector convention; pure functions of their arguments.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// Outcode bits of a point against a box centred on the origin: a point on a
// face, or with a NaN coordinate, sets none.
enum : uint32_t {
  kOutcodeXLow = 1u << 0,
  kOutcodeXHigh = 1u << 1,
  kOutcodeYLow = 1u << 2,
  kOutcodeYHigh = 1u << 3,
  kOutcodeZLow = 1u << 4,
  kOutcodeZHigh = 1u << 5,
};

uint32_t box_outcode(const Vec4* point, const Vec4* half_extents);

// True when the segment meets the box (box_matrix: box to world, rotation
// plus translation). *t_enter gets the entry fraction along the segment,
// except when both ends lie beyond one face.
bool segment_box_test(const Vec4* start, const Vec4* end, const Mat44* box_matrix, const Vec4* half_extents,
                      float* t_enter);

// Pushes C along B - E, scaled by k, when E lies within r of B; otherwise
// out = C. All four components take part.
void overlap_push_point(Vec4* out, const Vec4* a, const Vec4* b, const Vec4* c, const Vec4* e, float r, float k);

}  // namespace vantor
