// The 32 flag-gated primitive batches.
#pragma once

namespace vantor {

// Copies the batch enable flags into the batches for the new frame.
void primitive_batches_frame_flags();
// When the batch set is active: unlocks the batches' buffers and closes the frame.
void primitive_batches_close();

}  // namespace vantor
