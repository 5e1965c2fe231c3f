// GPU-visible memory: up to three arenas carved from physically contiguous
// blocks, first-fit with coalescing frees, falling back to the platform.
// Addresses are 32-bit GPU addresses (0 = none).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "render/hub/kind_tally.h"

namespace vantor {

constexpr uint32_t kGpuAllocWriteCombine = 0x200;
constexpr uint32_t kGpuResourceSecondAttempt = 0x1;
constexpr uint32_t kGpuResourceFirstAttempt = 0x2;
constexpr uint32_t kGpuResourceNoSecondAttempt = 0x4;
constexpr uint32_t kGpuResourceAlign64K = 0x20000;

struct GpuArena {
  uint32_t alignment = 0;
  uint32_t protection = 0;
  uint32_t allocation_count = 0;
  uint32_t bytes_used = 0;
  uint32_t bytes_free = 0;
  uint32_t capacity = 0;
  uint32_t base = 0;
  std::map<uint32_t, uint32_t> free_blocks;  // start -> length
  KindTally tally;
};

struct GpuFreeBlockRecord {
  uint32_t length;
  uint32_t start;
};

struct GpuHeapConfig {
  uint32_t general_bytes;
  uint32_t write_combined_bytes;
  uint32_t small_block_bytes;
  uint32_t small_block_threshold;
};
GpuHeapConfig gpu_heap_default_config();

struct GpuHeap {
  GpuArena* general = nullptr;
  GpuArena* write_combined = nullptr;
  GpuArena* small_block = nullptr;
  GpuHeapConfig config = gpu_heap_default_config();
};

GpuHeap& gpu_heap();

// Heap level (the global heap unless one is given).
bool gpu_heap_init();
bool gpu_heap_init(GpuHeap& heap);
bool gpu_memory_alloc(uint32_t size, uint32_t alignment, uint32_t flags, uint32_t* out);
bool gpu_memory_alloc(GpuHeap& heap, uint32_t size, uint32_t alignment, uint32_t flags, uint32_t* out);
void gpu_memory_free(uint32_t size, uint32_t address);
void gpu_memory_free(GpuHeap& heap, uint32_t size, uint32_t address);
bool gpu_resource_memory_alloc(uint32_t kind, uint32_t* flags, uint32_t size, uint32_t* out);
bool gpu_resource_memory_alloc(GpuHeap& heap, uint32_t kind, uint32_t* flags, uint32_t size, uint32_t* out);
struct GpuAddressHolder {
  uint32_t first = 0;
  uint32_t address = 0;
};
bool gpu_memory_alloc_write_combined(GpuAddressHolder* object, uint32_t size);
// Gives the arenas' backing blocks back and forgets them (a fresh device).
void gpu_heap_shutdown(GpuHeap& heap);

// Arena level.
void gpu_arena_construct(GpuArena* arena);
bool gpu_arena_init(GpuArena* arena, uint32_t capacity, uint32_t alignment, uint32_t protection);
void gpu_arena_release(GpuArena* arena);
bool gpu_arena_alloc_low(GpuArena* arena, uint32_t alignment, uint32_t size, uint32_t* out);
bool gpu_arena_alloc_high(GpuArena* arena, uint32_t alignment, uint32_t size, uint32_t* out);
void gpu_arena_free(GpuArena* arena, uint32_t size, uint32_t address);
bool gpu_arena_overlaps_free(const GpuArena* arena, uint32_t size, uint32_t start);
void gpu_arena_list_free_blocks(const GpuArena* arena, std::vector<GpuFreeBlockRecord>* out);

}  // namespace vantor
