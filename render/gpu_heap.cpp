/*
 * Counts finished frames and gives their number modulo 3 as the slot.
 */
#include "render/gpu_heap.h"

namespace vantor {

namespace {
uint32_t g_frame_count = 0;
}  // namespace

void gpu_heap_frame_begin() {}
void gpu_heap_frame_end() { ++g_frame_count; }
uint32_t gpu_heap_frame_slot() { return g_frame_count % 3; }

}  // namespace vantor
