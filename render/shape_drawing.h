// Globals of the shape drawing that play and the world clear reach.
#pragma once

namespace vantor {

// Written by the shape-tree emit; cleared when the world is cleared.
extern float shape_emit_stored_value;
// The frame time step the in-game update runs the end countdown with.
extern float frame_step_value;
float frame_step_get();

}  // namespace vantor
