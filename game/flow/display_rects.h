// The visible area and the two safe-area rectangles, derived once from the
// output size and display mode.
#pragma once

namespace vantor {

struct GameObject;

// Fills view_rect from the output size, then runs safe_rects_compute.
void view_rect_compute(GameObject& game);
void safe_rects_compute(GameObject& game);

}  // namespace vantor
