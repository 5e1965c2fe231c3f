// The 32 flag-gated primitive batches.
#pragma once

#include <cstdint>

#include "platform/vector_math.h"

namespace vantor {

// Copies the batch enable flags into the batches for the new frame.
void primitive_batches_frame_flags();
// When the batch set is active: unlocks the batches' buffers and closes the frame.
void primitive_batches_close();

// The batches' draw switches and the appenders' enables (21 on).
inline constexpr int kPrimitiveSwitchCount = 34;
inline constexpr int kSwitchScreenLine = 25;
inline constexpr int kSwitchScreenLineGradientB = 27;
inline constexpr int kSwitchLineExtended = 32;
extern uint8_t primitive_switches[kPrimitiveSwitchCount];

// A band between two screen points in one colour (batch 2).
void batch_add_screen_line(float x0, float y0, float x1, float y1, const Vec4* colour);
// The same with a colour at each end (batch 2).
void batch_add_screen_line_gradient_b(float x0, float y0, float x1, float y1, const Vec4* start_colour,
                                      const Vec4* end_colour);
// A flat band in the plane of axis, its ends pushed out by extension (batch 0).
void batch_add_line_extended(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour,
                             float half_width, float extension);

}  // namespace vantor
