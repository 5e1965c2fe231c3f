// The draw-command side's shapes of the frame.
#pragma once

namespace vantor {

// Writes the draw-command shapes into the open batches 7-10, 16 and 19.
void draw_command_batches_fill();

}  // namespace vantor
