// Points of the current play field that spawning and the bindings ask for:
// the four corner anchors and a random point of the field.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// Corner index 0 (-x, -y), 1 (+x, -y), 2 (+x, +y), 3 (-x, +y) of the field's
// extents moved inward by the margin, z and w 0; any other index (negative
// ones included) and a missing field give the zero vector.
Vec4* play_area_anchor_position(Vec4* out, int32_t index);
// A position the field's shape picks (a different one each call: spawn code
// tries several); the origin without a field.
Vec4* play_field_pick_position(Vec4* out);

}  // namespace vantor
