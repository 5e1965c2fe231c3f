// The random-driven generator: gives one element its nodes and links from
// its description, with its two rotations and, for a node cloud, its pivot
// and radii. Every shape follows from the exact order of the draws.
#pragma once

#include <cstdint>

#include "platform/maths/random.h"
#include "render/sim/sim_records.h"

namespace vantor {

// Non-zero: every element is built as a line along the camera's view (a
// value of the game; tests try both).
extern uint8_t sim_camera_line_switch;

// Three strategies: a line along the camera's view (when the camera-line
// switch is on), the play field's outline segments (bounds mode 4) or a
// cloud inside the bounds, linked, pruned and optionally framed. The element
// takes the description over, freeing the one it had; every draw takes
// the generator (the game's when none is named).
void sim_element_generate(SimElement* element, SimElementDesc* desc, RandomMt19937* generator = nullptr);

// The linking step of the cloud and the outline: each initiator in
// [first, end) links, up to its max links times, to the first candidate in
// [cand_first, cand_end) that is not itself, not yet linked to it, passes
// `fits` and lies within `reach`; the element's link cap ends the pass.
void sim_link_pass(SimElement* element, int32_t first, int32_t end, int32_t cand_first, int32_t cand_end,
                   float reach, bool (*fits)(const SimNode*));

}  // namespace vantor
