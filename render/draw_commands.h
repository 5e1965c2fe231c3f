// The draw-command side's shapes of the frame.
#pragma once

namespace vantor {

// Writes the draw-command shapes into the open batches 7-10, 16 and 19.
void draw_command_batches_fill();
// The pools' drawing in passes 0 and 10.
void draw_pool_pass_a();
void draw_pool_pass_b();

}  // namespace vantor
