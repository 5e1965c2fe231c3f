// One segment of the primitive batches, described by a record whose
// defaults draw a plain band of the default width between two points of
// the play field in one colour.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

struct SegmentParams {
  const Vec4* start = nullptr;
  const Vec4* end = nullptr;
  float end_scale[3];   // scales the end points per axis
  Vec4 colour;
  float brightness;     // multiplies the colour's red, green and blue
  float axis[4];        // the band lies across this axis; zero reads as +z
  float frame[11];      // rows 0, 1 and the first three words of row 2 of the ends' rotation
  const Vec4* start_colour = nullptr;  // a colour of its own at either end
  const Vec4* end_colour = nullptr;
  float extension;      // pushes both ends out along the segment
  float width;
  float side;           // the band's side sign; 0 draws nothing
  float lift;           // moves the band along its axis
  uint8_t screen_space; // 1: the ends are screen points (not drawn in the world batch)
};

// The defaults: no end points, unit scale, white, brightness 1, no axis,
// the identity frame, no end colours, then the default extension, width
// and side, no lift, world space.
void segment_params_init(SegmentParams* record);

// Appends the band of the record to the outline batch: nothing without
// both end points, for a screen-space record, while the batch or its
// appender is off, or when it is full.
void segment_draw(const SegmentParams* record);

}  // namespace vantor
