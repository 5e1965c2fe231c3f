#include "render/device/gpu_ring.h"

#include "platform/system/exit_table.h"
#include "render/constants.h"
#include "render/device/gpu_heap.h"

namespace vantor {
namespace gfx = kiln::gfx;
constexpr uint32_t kNone = 0xFFFFFFFF;

GpuFrameRing::GpuFrameRing() { frame_counter = render_constants::kFrameCounterStart; }

GpuFrameRing::~GpuFrameRing() {
  for (auto& r : records) {
    header_pool_clear(&r.vertex_headers);
    header_pool_clear(&r.index_headers);
  }
}

namespace {
// Set up right after the heap, so its memory goes back before the heap is
// released.
constinit FirstUseObject<GpuFrameRing, &gpu_ring_release> g_frame_ring("gpu_frame_ring");
}  // namespace

GpuFrameRing& gpu_frame_ring() { return g_frame_ring.get(); }

void gpu_heap_globals_init() {
  (void)gpu_heap();
  (void)gpu_frame_ring();
}

bool gpu_frame_ring_init() {
  GpuFrameRing& ring = gpu_frame_ring();
  if (ring.ready) return true;
  return gpu_ring_init(&ring, render_constants::kFrameRingBytes);
}

bool gpu_ring_init(GpuFrameRing* ring, uint32_t capacity) {
  ring->capacity = capacity;
  ring->records[0].block_size = capacity;
  if (gpu_memory_alloc(capacity, 4096, kGpuAllocWriteCombine, &ring->records[0].block_address) &&
      ring->records[0].block_address != 0) {
    ring->ready = 1;
    return true;
  }
  gpu_ring_release(ring);
  return false;
}

void gpu_ring_release(GpuFrameRing* ring) {
  for (auto& r : ring->records) gpu_ring_record_release(&r);
  ring->ready = 0;
  // The slots described the memory just given back: a ring made again
  // starts empty.
  for (RingSlot& s : ring->slots) s = RingSlot{};
  ring->slot_index = 0;
  ring->last_frame_bytes = ring->max_frame_bytes = ring->recycled_bytes = 0;
  ring->in_flight_bytes = ring->max_in_flight_bytes = 0;
}
void gpu_frame_ring_release() { gpu_ring_release(&gpu_frame_ring()); }

uint32_t gpu_fence_insert() { return gfx::d3d_insert_fence(); }
bool gpu_fence_wait(uint32_t fence) { return gfx::d3d_block_on_fence(fence); }
bool gpu_fence_is_done(uint32_t fence) { return !gfx::d3d_is_fence_pending(fence); }

namespace {
void add_in_flight(GpuFrameRing* ring, uint32_t bytes) {
  ring->in_flight_bytes += bytes;
  if (ring->in_flight_bytes > ring->max_in_flight_bytes) ring->max_in_flight_bytes = ring->in_flight_bytes;
}

// Waits for the reached slots, oldest first, then marks them passed; false,
// with nothing changed, when a wait fails. Rare: kept out of the allocation.
[[gnu::noinline]] bool pass_reached(GpuFrameRing* ring, RingSlot* oldest, RingSlot* previous) {
  for (RingSlot* s : {oldest, previous})
    if (s != nullptr && !gpu_fence_wait(s->fence)) return false;
  for (RingSlot* s : {oldest, previous}) {
    if (s == nullptr) continue;
    // Between frames the frame end has already taken the oldest off.
    if (s == previous || ring->in_frame) ring->in_flight_bytes -= s->bytes;
    s->start_lap = s->end_lap;
    s->start_offset = s->end_offset;
    s->bytes = 0;
    s->fence = kNone;
  }
  return true;
}
}  // namespace

uint32_t gpu_ring_alloc(GpuFrameRing* ring, uint32_t size) {
  if (ring->capacity < size || ring->records[0].block_address == 0) return 0;
  RingSlot& cur = ring->slots[ring->slot_index];
  RingSlot& oldest = ring->slots[(ring->slot_index + 1) % 3];
  RingSlot& previous = ring->slots[(ring->slot_index + 2) % 3];
  uint32_t offset = cur.end_offset, lap = cur.end_lap;
  uint64_t end = uint64_t(offset) + size;
  if (end > ring->capacity) {
    // A wrap while the oldest slot still starts two laps back would run over
    // the part it holds: nothing is given.
    const uint32_t d = (lap + 1) - oldest.start_lap;
    if (d != 0 && d != 1) return 0;
    offset = 0;
    lap += 1;
    end = size;
  }
  // The new range reaches a slot when it passes the slot's start one lap on;
  // the previous frame's slot, when it starts two laps back (it wrapped
  // itself), whatever its offset.
  auto reaches = [lap, end](const RingSlot& s) {
    return s.start_lap < lap && (lap - s.start_lap > 1 || s.start_offset < end);
  };
  // The frame's own range is not fenced yet: never write over it.
  if (cur.bytes > 0 && reaches(cur)) return 0;
  // Every held slot that the new range reaches must be passed by the GPU
  // first: the oldest one, and the previous frame's one too.
  const bool reach_oldest = oldest.fence != kNone && reaches(oldest);
  const bool reach_previous = previous.fence != kNone && reaches(previous);
  if ((reach_oldest || reach_previous) && !pass_reached(ring, reach_oldest ? &oldest : nullptr,
                                                        reach_previous ? &previous : nullptr))
    return 0;
  cur.end_lap = lap;
  cur.end_offset = uint32_t(end);
  cur.bytes += size;
  // Outside a frame no frame end will count these bytes: count them now.
  if (!ring->in_frame) add_in_flight(ring, size);
  return ring->records[0].block_address + offset;
}

void gpu_heap_frame_begin(GpuFrameRing* ring) {
  ring->in_frame = 1;
  RingSlot prev = ring->slots[ring->slot_index];
  ring->slot_index = (ring->slot_index + 1) % 3;
  RingSlot& next = ring->slots[ring->slot_index];
  ring->recycled_bytes = ring->slots[(ring->slot_index + 1) % 3].bytes;
  next.start_lap = next.end_lap = prev.end_lap;
  next.start_offset = next.end_offset = prev.end_offset;
  next.bytes = 0;
  next.fence = kNone;
  next.frame_number = ring->frame_counter++;
}
void gpu_frame_begin() { gpu_heap_frame_begin(&gpu_frame_ring()); }

void gpu_heap_frame_end(GpuFrameRing* ring) {
  RingSlot& cur = ring->slots[ring->slot_index];
  cur.fence = gpu_fence_insert();
  ring->last_frame_bytes = cur.bytes;
  if (cur.bytes > ring->max_frame_bytes) ring->max_frame_bytes = cur.bytes;
  add_in_flight(ring, cur.bytes);
  // The oldest slot goes to the next begin; a reclaim in this frame has
  // emptied it if it already took its bytes off.
  ring->in_flight_bytes -= ring->slots[(ring->slot_index + 1) % 3].bytes;
  ring->parity = (ring->parity + 1) % 2;
  gpu_ring_pools_reset(&ring->records[ring->parity]);
  ring->in_frame = 0;
}
void gpu_frame_end() { gpu_heap_frame_end(&gpu_frame_ring()); }

gfx::BufferHeader* gpu_ring_vertex_buffer(GpuFrameRing* ring, uint32_t size) {
  uint32_t address = gpu_ring_alloc(ring, size);
  if (address == 0) return nullptr;
  gfx::BufferHeader* h = header_pool_take(&ring->records[ring->parity].vertex_headers);
  if (h == nullptr) return nullptr;
  gfx::xg_set_vertex_buffer_header(size, 0, 0, h);
  gfx::xg_offset_resource_address(h, address);
  return h;
}

gfx::BufferHeader* gpu_ring_index_buffer(GpuFrameRing* ring, uint32_t size) {
  uint32_t address = gpu_ring_alloc(ring, size);
  if (address == 0) return nullptr;
  gfx::BufferHeader* h = header_pool_take(&ring->records[ring->parity].index_headers);
  if (h == nullptr) return nullptr;
  gfx::xg_set_index_buffer_header(size, 0, gfx::kIndexFormat16, h);
  gfx::xg_offset_resource_address(h, address);
  return h;
}

gfx::BufferHeader* header_pool_take(HeaderPool* pool) {
  for (auto it = pool->pages.rbegin(); it != pool->pages.rend(); ++it) {
    HeaderPage* p = *it;
    if (p->count < render_constants::kHeadersPerPage) return &p->headers[p->count++];
  }
  auto* page = new HeaderPage();
  page->count = 1;
  pool->pages.push_back(page);
  return &page->headers[0];
}

void header_pool_reset(HeaderPool* pool) {
  for (HeaderPage* p : pool->pages) p->count = 0;
}

void header_pool_clear(HeaderPool* pool) {
  for (HeaderPage* p : pool->pages) {
    for (auto& h : p->headers) gfx::OnResourceDestroyed(&h);
    delete p;
  }
  pool->pages.clear();
}

void gpu_ring_pools_reset(RingRecord* r) {
  header_pool_reset(&r->vertex_headers);
  header_pool_reset(&r->index_headers);
}

void gpu_ring_record_construct(RingRecord* r) {
  header_pool_clear(&r->vertex_headers);
  header_pool_clear(&r->index_headers);
  r->block_size = 0;
  r->block_address = 0;
}

void gpu_ring_record_release(RingRecord* r) {
  if (r->block_address != 0) {
    gpu_memory_free(r->block_size, r->block_address);
    r->block_address = 0;
  }
  header_pool_clear(&r->vertex_headers);
  header_pool_clear(&r->index_headers);
}

void ring_slot_construct(RingSlot* s) { *s = RingSlot{}; }

}  // namespace vantor
