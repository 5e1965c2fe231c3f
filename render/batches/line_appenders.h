// The line appenders of the text drawers and the segment producers: screen
// bands (batch 2) and bands in a plane (batch 0).
#pragma once

#include "platform/maths/vector_math.h"

namespace vantor {

// A band between two screen points in one colour (batch 2).
void batch_add_screen_line(float x0, float y0, float x1, float y1, const Vec4* colour);
// The same with a colour at each end (batch 2).
void batch_add_screen_line_gradient_b(float x0, float y0, float x1, float y1, const Vec4* start_colour,
                                      const Vec4* end_colour);
// A flat band in the plane of axis, its ends pushed out by extension (batch 0).
void batch_add_line_extended(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour,
                             float half_width, float extension);
// A world-space segment as a band across axis (batch 0); width 1 is the
// outline's own band.
void batch_add_line_segment(const Vec4* start, const Vec4* end, const Vec4* axis, float width, const Vec4* colour);
// A segment of the flat (screen) plane as a band in that plane (batch 2),
// width as above.
void batch_add_flat_segment(const Vec4* start, const Vec4* end, const Vec4* colour, float width);

}  // namespace vantor
