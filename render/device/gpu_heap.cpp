/*
 * Hands out 32-bit GPU addresses from up to three arenas and turns to the platform allocator when
 * no arena can serve a request. Each arena is one physical block plus a map of its free stretches,
 * ordered by address; used blocks are not recorded, so callers must pass the size again when
 * freeing. Allocation splits a free stretch and freeing merges it with its neighbours. The heap
 * must be set up before requests can come from arenas, and shutting it down returns the backing
 * blocks whatever is still in use.
 */
#include "render/device/gpu_heap.h"

#include "platform/system/exit_table.h"
#include "platform/system/sys_physical.h"
#include "render/constants.h"

namespace vantor {
namespace rc = render_constants;

GpuHeapConfig gpu_heap_default_config() {
  return {rc::kGeneralArenaBytes, rc::kWriteCombinedArenaBytes, rc::kSmallBlockArenaBytes, rc::kSmallBlockThreshold};
}

namespace {
void gpu_heap_destruct(GpuHeap* heap) { gpu_heap_shutdown(*heap); }
// Built by the start-up table before every other render global, so its exit
// thunk runs after theirs: what they give back still finds its arena.
constinit FirstUseObject<GpuHeap, &gpu_heap_destruct> g_gpu_heap("gpu_heap");
}  // namespace

GpuHeap& gpu_heap() { return g_gpu_heap.get(); }

void gpu_arena_construct(GpuArena* a) { *a = GpuArena{}; }

bool gpu_arena_init(GpuArena* a, uint32_t capacity, uint32_t alignment, uint32_t protection) {
  a->capacity = capacity;
  a->alignment = alignment;
  a->protection = protection;
  a->base = sys_physical_alloc(capacity, 0, alignment, protection);
  // On failure base stays 0 and no free stretch is added, so allocations from this arena simply
  // find nothing.
  if (a->base == 0) return false;
  a->bytes_used = 0;
  a->bytes_free = capacity;
  a->free_blocks.clear();
  a->free_blocks[a->base] = capacity;
  return true;
}

void gpu_arena_release(GpuArena* a) {
  a->free_blocks.clear();
  if (a->base != 0) {
    sys_physical_free(a->base);
    a->base = 0;
  }
}

namespace {

// Carves size bytes from the low end of one free stretch. align must be a power of two, since the
// mask relies on it. With start 0x1010, length 0x3000, align 0x1000 and size 0x800, the result is
// 0x2000; 0xFF0 bytes stay free at 0x1010 and 0x1810 at 0x2800.
bool take_low(GpuArena* a, std::map<uint32_t, uint32_t>::iterator it, uint32_t align, uint32_t size, uint32_t* out) {
  uint32_t start = it->first, length = it->second;
  uint32_t aligned = (start + align - 1) & (0u - align);
  uint32_t gap = aligned - start;
  // Summed in 64 bits so that a huge size plus the gap cannot wrap and seem to fit.
  uint64_t need = uint64_t(size) + gap;
  if (length < need) return false;
  *out = aligned;
  a->free_blocks.erase(it);
  if (gap > 0) a->free_blocks[start] = gap;
  if (need < length) a->free_blocks[aligned + size] = uint32_t(length - need);
  a->bytes_used += size;
  a->bytes_free -= size;
  return true;
}

// Carves from the high end, rounding the address down to the alignment. With start 0x1000, length
// 0x3000, align 0x1000 and size 0x900, the unaligned candidate is 0x3700 and the result 0x3000;
// 0x700 bytes stay free at 0x3900 and 0x2000 at 0x1000.
bool take_high(GpuArena* a, std::map<uint32_t, uint32_t>::iterator it, uint32_t align, uint32_t size, uint32_t* out) {
  uint32_t start = it->first, length = it->second;
  if (size > length) return false;
  uint32_t end = start + length;
  uint32_t candidate = end - size;
  uint32_t up = (candidate + align - 1) & (0u - align);
  uint32_t result, top_gap;
  if (up == candidate) {
    result = candidate;
    top_gap = 0;
  } else {
    result = up - align;
    top_gap = end - (result + size);
  }
  if (uint64_t(length) < uint64_t(size) + top_gap) return false;
  *out = result;
  a->free_blocks.erase(it);
  if (top_gap > 0) a->free_blocks[end - top_gap] = top_gap;
  if (uint64_t(size) + top_gap < length) a->free_blocks[start] = length - top_gap - size;
  a->bytes_used += size;
  a->bytes_free -= size;
  return true;
}

}  // namespace

bool gpu_arena_alloc_low(GpuArena* a, uint32_t align, uint32_t size, uint32_t* out) {
  for (auto it = a->free_blocks.begin(); it != a->free_blocks.end(); ++it) {
    if (take_low(a, it, align, size, out)) {
      a->allocation_count += 1;
      return true;
    }
  }
  return false;
}

// Walks the free stretches from the highest address down. A failed take changes nothing, so the
// iterator stays valid; a successful one erases the entry, and the loop ends at once.
bool gpu_arena_alloc_high(GpuArena* a, uint32_t align, uint32_t size, uint32_t* out) {
  for (auto it = a->free_blocks.end(); it != a->free_blocks.begin();) {
    --it;
    if (take_high(a, it, align, size, out)) {
      a->allocation_count += 1;
      return true;
    }
  }
  return false;
}

// Merges with the following stretch first, then with the preceding one, so filling the hole
// between two free stretches leaves a single entry: freeing 0x100 bytes at 0x1100 between free
// 0x1000..0x1100 and 0x1200..0x1300 gives one stretch of 0x300 at 0x1000. The counters use size,
// because the entry's length may have grown by then.
void gpu_arena_free(GpuArena* a, uint32_t size, uint32_t address) {
  auto [ins, inserted] = a->free_blocks.emplace(address, size);
  if (!inserted) return;  // already free: a double free must not corrupt the list
  auto next = std::next(ins);
  if (next != a->free_blocks.end() && ins->first + ins->second == next->first) {
    ins->second += next->second;
    a->free_blocks.erase(next);
  }
  if (ins != a->free_blocks.begin()) {
    auto prev = std::prev(ins);
    if (prev->first + prev->second == ins->first) {
      prev->second += ins->second;
      a->free_blocks.erase(ins);
    }
  }
  a->allocation_count -= 1;
  a->bytes_free += size;
  a->bytes_used -= size;
}

bool gpu_arena_overlaps_free(const GpuArena* a, uint32_t size, uint32_t start) {
  for (const auto& [s, len] : a->free_blocks) {
    if (s > start && uint64_t(s) < uint64_t(start) + size) return true;
    if (s < start && uint64_t(s) + len > start) return true;
    if (s == start && size > 0) return true;
  }
  return false;
}

void gpu_arena_list_free_blocks(const GpuArena* a, std::vector<GpuFreeBlockRecord>* out) {
  out->clear();
  for (const auto& [s, len] : a->free_blocks) out->push_back({len, s});
}

bool gpu_heap_init() { return gpu_heap_init(gpu_heap()); }

bool gpu_heap_init(GpuHeap& heap) {
  struct Row {
    GpuArena** slot;
    uint32_t size, alignment, protection;
  } rows[] = {
      {&heap.general, heap.config.general_bytes, 4096, 4},
      {&heap.write_combined, heap.config.write_combined_bytes, 4096, 0x404},
      {&heap.small_block, heap.config.small_block_bytes, 32, 4},
  };
  for (const Row& r : rows) {
    if (r.size == 0 || *r.slot != nullptr) continue;  // a second set-up keeps the arenas it has
    auto* arena = new GpuArena();
    gpu_arena_construct(arena);
    tally_reset(&arena->tally);
    *r.slot = arena;
    // The arena is already in its slot here, so shutdown deletes it even when this step fails.
    // Later rows are then not set up.
    if (!gpu_arena_init(arena, r.size, r.alignment, r.protection)) return false;
  }
  return true;
}

void gpu_heap_shutdown(GpuHeap& heap) {
  for (GpuArena** a : {&heap.general, &heap.write_combined, &heap.small_block}) {
    if (*a == nullptr) continue;
    gpu_arena_release(*a);
    delete *a;
    *a = nullptr;
  }
}

bool gpu_memory_alloc(uint32_t size, uint32_t alignment, uint32_t flags, uint32_t* out) {
  return gpu_memory_alloc(gpu_heap(), size, alignment, flags, out);
}

// A failed arena attempt leaves *out alone, but the platform fallback writes it, so after a
// failure *out is 0. Small requests try the small-block arena first and spill into the general one
// when it is full.
bool gpu_memory_alloc(GpuHeap& heap, uint32_t size, uint32_t alignment, uint32_t flags, uint32_t* out) {
  bool wc = (flags & kGpuAllocWriteCombine) != 0;
  if (heap.write_combined != nullptr && wc) {
    if (gpu_arena_alloc_low(heap.write_combined, alignment, size, out)) return true;
  } else {
    if (heap.small_block != nullptr && size <= heap.config.small_block_threshold &&
        gpu_arena_alloc_low(heap.small_block, alignment, size, out))
      return true;
    if (heap.general != nullptr && gpu_arena_alloc_low(heap.general, alignment, size, out)) return true;
  }
  *out = sys_physical_alloc(size, 0, alignment, wc ? 0x404 : 4);
  return *out != 0;
}

void gpu_memory_free(uint32_t size, uint32_t address) { gpu_memory_free(gpu_heap(), size, address); }

void gpu_memory_free(GpuHeap& heap, uint32_t size, uint32_t address) {
  if (address == 0) return;
  for (GpuArena* a : {heap.general, heap.write_combined, heap.small_block}) {
    if (a != nullptr && gpu_arena_contains(a, size, address)) {
      gpu_arena_free(a, size, address);
      return;
    }
  }
  // An address within no arena came from the platform fallback and goes back there.
  sys_physical_free(address);
}

bool gpu_resource_memory_alloc(uint32_t kind, uint32_t* flags, uint32_t size, uint32_t* out) {
  return gpu_resource_memory_alloc(gpu_heap(), kind, flags, size, out);
}

// Kinds 1 to 4 get 4096-byte alignment, 5 and 6 get 4, 7 and 8 get 32, unless the 64K flag
// overrides them. *flags is also an output that tells which attempt ran last: 0x2 stays 0x2 if the
// first succeeds and becomes 0x1 if the second is needed, while 0x6 stops after the first failure.
bool gpu_resource_memory_alloc(GpuHeap& heap, uint32_t kind, uint32_t* flags, uint32_t size, uint32_t* out) {
  if (kind < 1 || kind > 8) return false;
  uint32_t alignment = kind <= 4 ? 4096 : kind <= 6 ? 4 : 32;
  if (*flags & kGpuResourceAlign64K) alignment = 65536;
  if (*flags & kGpuResourceFirstAttempt) {
    *flags &= ~kGpuResourceSecondAttempt;
    if (gpu_memory_alloc(heap, size, alignment, *flags, out)) return true;
    if (*flags & kGpuResourceNoSecondAttempt) return false;
  }
  *flags = (*flags & ~(kGpuResourceSecondAttempt | kGpuResourceFirstAttempt)) | kGpuResourceSecondAttempt;
  return gpu_memory_alloc(heap, size, alignment, *flags, out);
}

bool gpu_memory_alloc_write_combined(GpuAddressHolder* object, uint32_t size) {
  // The returned bool can be ignored because the address is written on failure too, as 0.
  gpu_memory_alloc(size, 4096, kGpuAllocWriteCombine, &object->address);
  return object->address != 0;
}

}  // namespace vantor
