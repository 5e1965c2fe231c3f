// The middleware's memory: every block of the stand-in and of the sound-data
// readers comes from here, through the caller's callbacks, a fixed pool, or
// the C runtime's heap when neither was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

namespace kiln::soundmw {

using MemoryAllocFn = void* (*)(uint32_t size, uint32_t type, const char* source);
using MemoryReallocFn = void* (*)(void* block, uint32_t size, uint32_t type, const char* source);
using MemoryFreeFn = void (*)(void* block, uint32_t type, const char* source);

// A pool (pool, length) or three callbacks, or neither for the C runtime's
// heap. Refused with 32 while blocks are still in use, with 37 for a pool
// too small to hold a block or for callbacks given only in part.
int middleware_memory_setup(void* pool, uint32_t pool_length, MemoryAllocFn alloc,
                            MemoryReallocFn realloc_fn, MemoryFreeFn free_fn, uint32_t type_mask);

void* mw_alloc(size_t size, const char* source = nullptr, uint32_t line = 0);
void* mw_alloc_zeroed(size_t size, const char* source = nullptr, uint32_t line = 0);
void* mw_realloc(void* block, size_t size);
void mw_free(void* block);

// Blocks handed out and not yet freed (leak checks).
size_t mw_blocks_in_use();

// size * count, or none when it overflows a 32-bit block size.
inline bool mw_array_bytes(size_t count, size_t size, size_t* bytes) {
  if (size != 0 && count > std::numeric_limits<uint32_t>::max() / size) return false;
  *bytes = count * size;
  return true;
}

template <typename T, typename... Args>
T* mw_new(Args&&... args) {
  void* p = mw_alloc(sizeof(T));
  if (!p) return nullptr;
  return new (p) T(std::forward<Args>(args)...);
}

template <typename T>
void mw_delete(T* object) {
  if (!object) return;
  object->~T();
  mw_free(object);
}

// Zero-filled array of n elements of an implicit-lifetime type; none on
// overflow or exhaustion.
template <typename T>
T* mw_new_array(size_t n) {
  size_t bytes = 0;
  if (!mw_array_bytes(n, sizeof(T), &bytes)) return nullptr;
  return static_cast<T*>(mw_alloc_zeroed(bytes ? bytes : 1));
}

// Standard allocator over the middleware's memory, for the stand-in's own
// containers; throws std::bad_alloc when the memory gives out.
template <typename T>
struct MwAllocator {
  using value_type = T;
  MwAllocator() = default;
  template <typename U>
  MwAllocator(const MwAllocator<U>&) {}
  T* allocate(size_t n) {
    size_t bytes = 0;
    if (!mw_array_bytes(n, sizeof(T), &bytes)) throw std::bad_alloc();
    void* p = mw_alloc(bytes);
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) { mw_free(p); }
  template <typename U>
  bool operator==(const MwAllocator<U>&) const { return true; }
};

// Sizes a memory report collects (codecs, categories).
struct MemoryTracker {
  uint64_t total = 0;
  uint64_t by_category[8] = {};
};
int mw_memory_report_add(MemoryTracker* tracker, uint32_t category, uint64_t size);
void mw_memory_report_init(MemoryTracker* tracker);
// What the categories of the mask pair add up to (the report keeps the
// eight categories of the low word).
uint64_t mw_memory_report_total(const MemoryTracker* tracker, uint32_t mask_low, uint32_t mask_high);

}  // namespace kiln::soundmw
