// One point of a play field's mesh. The shapes' mesh builders make them, the
// render passes step and draw them, and the grid waves push them; the record
// sits below all three.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// A plain value: copying copies every field. Builders write the rest place,
// the normal and the weight; the rest belongs to the mesh passes.
struct ShapePartRecord {
  Vec4 position;       // the rest place
  Vec4 normal;         // the outward normal at the rest place
  Vec4 normal_offset;  // displacement from the rest place
  Vec4 aux_vector;     // velocity of the displacement
  Vec4 accumulator;    // the linked points' displacements summed; w their count
  Vec4 frame_position;  // rest place plus displacement, this frame
  float highlight_colour[3];  // the tint a tint item gave it
  float colour[4];       // colour block A's colour
  float base_colour[4];  // colour block B's colour
  float weight;          // mobility
  float step_input[2];   // the two light terms
  float gain;            // brightness of its ribbon ends
  float fade;            // heat, decaying towards 0
  uint32_t tag;          // the mesh users store the point's own index here
  float tint[4];         // light colour of the wave that reached it
  uint8_t step_flag;     // that wave carries a colour
  uint8_t highlight_on;  // a tint item covered it
};

}  // namespace vantor
