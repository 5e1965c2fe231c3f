/*
 * Turns the filled debug line records into shape bands: the list and its count are function-local
 * statics handed out by reference, and a draw reads both without clearing either, so the same
 * records are drawn again at the next call unless their owner changes them or the count.
 */
#include "render/batches/debug_lines.h"

#include <algorithm>

#include "render/batches/shape_outline.h"

namespace vantor {

DebugLineList& debug_lines() {
  static DebugLineList lines{};
  return lines;
}

int32_t& debug_line_count() {
  static int32_t count = 0;
  return count;
}

void draw_debug_lines() { draw_debug_lines_to(&batch_add_shape); }

void draw_debug_lines_to(ShapeAppender append) {
  const int32_t wanted = debug_line_count();
  // Negative counts stop here too, so the index below starts from a positive n.
  if (wanted <= 0) return;
  // The count is set from outside this layer: never read past the list.
  const int32_t n = std::min<int32_t>(wanted, int32_t(render_constants::kDebugLineCapacity));
  const DebugLineList& lines = debug_lines();
  const Vec4 normal{0.0f, 0.0f, 1.0f, 0.0f};
  for (int32_t i = 0; i < n; ++i) {
    const DebugLine& line = lines[size_t(i)];
    const Vec4 start{line.x0, line.y0, 0.0f, 1.0f};
    const Vec4 end{line.x1, line.y1, 0.0f, 1.0f};
    const Vec4 colour{line.red, line.green, line.blue, line.alpha};
    append(&start, &end, &normal, &colour, render_constants::kDebugLineSideSign,
           render_constants::kDebugLineHalfWidth);
  }
}

}  // namespace vantor
