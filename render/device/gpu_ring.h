// Per-frame GPU ring: geometry written anew each frame comes from one ring of
// write-combined GPU memory with three fenced frame slots; transient buffer
// headers come from pools recycled with a two-frame parity.
#pragma once

#include <cstdint>
#include <vector>

#include "kiln/gfx/gfx.h"

namespace vantor {

struct RingSlot {
  uint32_t start_lap = 0;
  uint32_t end_lap = 0;
  uint32_t start_offset = 0;
  uint32_t bytes = 0;
  uint32_t end_offset = 0;
  uint32_t fence = 0xFFFFFFFF;
  uint32_t frame_number = 0xFFFFFFFF;
};

struct HeaderPage {
  uint32_t count = 0;
  kiln::gfx::BufferHeader headers[128];
};

struct HeaderPool {
  std::vector<HeaderPage*> pages;
};

struct RingRecord {
  uint32_t block_size = 0;
  uint32_t block_address = 0;
  HeaderPool vertex_headers;
  HeaderPool index_headers;
};

struct GpuFrameRing {
  GpuFrameRing();
  ~GpuFrameRing();
  GpuFrameRing(const GpuFrameRing&) = delete;
  GpuFrameRing& operator=(const GpuFrameRing&) = delete;

  uint8_t ready = 0;
  uint8_t in_frame = 0;
  uint32_t capacity = 0;
  RingRecord records[2];
  uint32_t parity = 0;
  RingSlot slots[3];
  uint32_t slot_index = 0;
  uint32_t last_frame_bytes = 0;
  uint32_t max_frame_bytes = 0;
  uint32_t recycled_bytes = 0;
  uint32_t in_flight_bytes = 0;
  uint32_t max_in_flight_bytes = 0;
  uint32_t frame_counter = 0;  // labels slots
};

GpuFrameRing& gpu_frame_ring();
// The start-up table's entry: the GPU heap, then the frame ring, each
// released by its exit thunk.
void gpu_heap_globals_init();

bool gpu_frame_ring_init();
bool gpu_ring_init(GpuFrameRing* ring, uint32_t capacity);
void gpu_ring_release(GpuFrameRing* ring);
void gpu_frame_ring_release();
// Address of size bytes of ring memory, or 0.
uint32_t gpu_ring_alloc(GpuFrameRing* ring, uint32_t size);
void gpu_heap_frame_begin(GpuFrameRing* ring);
void gpu_frame_begin();
void gpu_heap_frame_end(GpuFrameRing* ring);
void gpu_frame_end();
kiln::gfx::BufferHeader* gpu_ring_vertex_buffer(GpuFrameRing* ring, uint32_t size);
kiln::gfx::BufferHeader* gpu_ring_index_buffer(GpuFrameRing* ring, uint32_t size);
kiln::gfx::BufferHeader* header_pool_take(HeaderPool* pool);
void header_pool_reset(HeaderPool* pool);
void header_pool_clear(HeaderPool* pool);
void gpu_ring_pools_reset(RingRecord* record);
void gpu_ring_record_construct(RingRecord* record);
void gpu_ring_record_release(RingRecord* record);
void ring_slot_construct(RingSlot* slot);

uint32_t gpu_fence_insert();
// False when the wait gave up before the GPU passed the fence.
bool gpu_fence_wait(uint32_t fence);
bool gpu_fence_is_done(uint32_t fence);

}  // namespace vantor
