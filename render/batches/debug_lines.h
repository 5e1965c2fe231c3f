// A fixed list of screen-space debug lines drawn into the shape batch once
// per frame. Whoever wants lines fills records and sets the count.
#pragma once

#include <array>
#include <cstdint>

#include "platform/maths/vector_math.h"
#include "render/constants.h"

namespace vantor {

struct DebugLine {
  float x0 = 0.0f, y0 = 0.0f, unused0 = 0.0f;
  float x1 = 0.0f, y1 = 0.0f, unused1 = 0.0f;
  float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
};

using DebugLineList = std::array<DebugLine, render_constants::kDebugLineCapacity>;
DebugLineList& debug_lines();
// Records to draw; 0 at start. Values past the list's size draw the whole
// list, never beyond it.
int32_t& debug_line_count();

using ShapeAppender = void (*)(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour,
                               float side_sign, float half_width);

// Appends the first debug_line_count records through batch_add_shape.
void draw_debug_lines();
// The same through another appender.
void draw_debug_lines_to(ShapeAppender append);

}  // namespace vantor
