// Per-frame begin and end of the GPU memory heap (three frame slots).
#pragma once

#include <cstdint>

namespace vantor {

void gpu_heap_frame_begin();
void gpu_heap_frame_end();
// Slot of the frame in progress (0..2).
uint32_t gpu_heap_frame_slot();

}  // namespace vantor
