#include "entities/world/object_storage.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "entities/world/constants.h"

#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_STORAGE_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_STORAGE_POISON 1
#endif
#endif

#ifdef VANTOR_STORAGE_POISON
#include <sanitizer/asan_interface.h>
#define STORAGE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define STORAGE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define STORAGE_POISON(p, n) ((void)(p), (void)(n))
#define STORAGE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace vantor {

namespace wc = world_constants;

namespace {

struct FreeSlot {
  FreeSlot* next;
};

// The slots of one size: a free list, then the unused end of the newest chunk.
struct Slab {
  std::size_t slot_bytes = 0;
  FreeSlot* free = nullptr;
  char* fresh = nullptr;
  char* fresh_end = nullptr;
};

struct Slabs {
  std::mutex lock;
  std::vector<Slab*> by_class = std::vector<Slab*>(wc::kStorageLargestSlot / wc::kStorageGrain + 1, nullptr);
  // Chunk base -> its slab.
  std::unordered_map<std::uintptr_t, Slab*> chunks;
  // The unused end of the newest region the chunks are cut from.
  char* region = nullptr;
  char* region_end = nullptr;
};

// Never destroyed: objects may still be given back while the program ends.
Slabs& slabs() {
  static Slabs* s = new Slabs;
  return *s;
}

// The chunks are cut from regions of one large page each where the system
// gives them: a step's walks reach objects and arrays in many chunks, and
// with small pages nearly every one of those reads waits on a page walk.
constexpr std::size_t kRegionBytes = std::size_t(2) << 20;
static_assert(kRegionBytes % wc::kStorageChunkBytes == 0);

char* chunk_new(Slabs& s) {
  if (s.region == s.region_end) {
    auto* region = static_cast<char*>(std::aligned_alloc(kRegionBytes, kRegionBytes));
    if (!region) return static_cast<char*>(std::aligned_alloc(wc::kStorageChunkBytes, wc::kStorageChunkBytes));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(region, kRegionBytes, MADV_HUGEPAGE);
#endif
    s.region = region;
    s.region_end = region + kRegionBytes;
  }
  char* chunk = s.region;
  s.region += wc::kStorageChunkBytes;
  return chunk;
}

std::uintptr_t chunk_base(const void* p) {
  return reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t(wc::kStorageChunkBytes - 1);
}

void* take_locked(Slabs& s, std::size_t bytes) {
  const std::size_t index = (bytes + wc::kStorageGrain - 1) / wc::kStorageGrain;
  Slab*& slab = s.by_class[index == 0 ? 1 : index];
  if (!slab) {
    slab = new (std::nothrow) Slab;
    if (!slab) return nullptr;
    slab->slot_bytes = (index == 0 ? 1 : index) * wc::kStorageGrain;
  }
  if (FreeSlot* slot = slab->free) {
    STORAGE_UNPOISON(slot, sizeof(FreeSlot));
    slab->free = slot->next;
    STORAGE_UNPOISON(slot, slab->slot_bytes);
    return slot;
  }
  if (std::size_t(slab->fresh_end - slab->fresh) < slab->slot_bytes) {
    char* chunk = chunk_new(s);
    if (!chunk) return nullptr;
    try {
      s.chunks.emplace(reinterpret_cast<std::uintptr_t>(chunk), slab);
    } catch (...) {
      // A chunk of a region goes back to it; a lone one to the heap.
      if (chunk + wc::kStorageChunkBytes == s.region) s.region = chunk;
      else std::free(chunk);
      return nullptr;
    }
    STORAGE_POISON(chunk, wc::kStorageChunkBytes);
    slab->fresh = chunk;
    slab->fresh_end = chunk + wc::kStorageChunkBytes;
  }
  char* slot = slab->fresh;
  slab->fresh += slab->slot_bytes;
  STORAGE_UNPOISON(slot, slab->slot_bytes);
  return slot;
}

}  // namespace

void* world_storage_take(std::size_t bytes, const std::nothrow_t&) noexcept {
  if (bytes > wc::kStorageLargestSlot) return ::operator new(bytes, std::nothrow);
  Slabs& s = slabs();
  std::lock_guard<std::mutex> hold(s.lock);
  return take_locked(s, bytes);
}

void* world_storage_take(std::size_t bytes) {
  if (void* p = world_storage_take(bytes, std::nothrow)) return p;
  throw std::bad_alloc();
}

void world_storage_give(void* storage) noexcept {
  if (!storage) return;
  Slabs& s = slabs();
  {
    std::lock_guard<std::mutex> hold(s.lock);
    const auto found = s.chunks.find(chunk_base(storage));
    if (found != s.chunks.end()) {
      Slab* slab = found->second;
      auto* slot = static_cast<FreeSlot*>(storage);
      slot->next = slab->free;
      slab->free = slot;
      STORAGE_POISON(slot, slab->slot_bytes);
      return;
    }
  }
  ::operator delete(storage);
}

bool world_storage_in_slab(const void* storage) noexcept {
  if (!storage) return false;
  Slabs& s = slabs();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.chunks.count(chunk_base(storage)) != 0;
}

}  // namespace vantor
