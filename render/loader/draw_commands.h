// The draw-command side's shapes of the frame.
#pragma once

namespace vantor {

// The draw-command shapes: the shatter fragments, drawn while the hub routes
// shapes to the command batches.
void draw_command_batches_fill();

}  // namespace vantor
