#include "entities/world/object_storage.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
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

// Every object made and ended passes here, almost always from one thread
// and never for long: a held flag costs a fraction of a system mutex.
struct SlabLock {
  std::atomic<bool> held{false};
  void lock() noexcept {
    while (held.exchange(true, std::memory_order_acquire)) {
      while (held.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() noexcept { held.store(false, std::memory_order_release); }
};

// Chunk base -> its slab: open addressing over a table of a power of two,
// at most half full. Chunks are never dropped, so nothing is ever removed.
class ChunkTable {
 public:
  Slab* find(std::uintptr_t base) const noexcept {
    if (!entries_) return nullptr;
    for (std::size_t i = home(base);; i = (i + 1) & mask_) {
      const Entry& e = entries_[i];
      if (e.base == base) return e.slab;
      if (e.base == 0) return nullptr;
    }
  }
  // False when the table could not grow (the chunk is then not kept).
  bool add(std::uintptr_t base, Slab* slab) noexcept {
    if ((count_ + 1) * 2 > mask_ + 1 && !grow()) return false;
    std::size_t i = home(base);
    while (entries_[i].base != 0) i = (i + 1) & mask_;
    entries_[i] = Entry{base, slab};
    ++count_;
    return true;
  }

 private:
  struct Entry {
    std::uintptr_t base;
    Slab* slab;
  };
  std::size_t home(std::uintptr_t base) const noexcept {
    return std::size_t((std::uint64_t(base) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  bool grow() noexcept {
    const std::size_t capacity = entries_ ? (mask_ + 1) * 2 : 64;
    Entry* fresh = new (std::nothrow) Entry[capacity]();
    if (!fresh) return false;
    Entry* old = entries_;
    const std::size_t old_capacity = old ? mask_ + 1 : 0;
    entries_ = fresh;
    mask_ = capacity - 1;
    shift_ = 64;
    for (std::size_t c = capacity; c > 1; c >>= 1) --shift_;
    count_ = 0;
    for (std::size_t i = 0; i < old_capacity; ++i)
      if (old[i].base != 0) (void)add(old[i].base, old[i].slab);
    delete[] old;
    return true;
  }
  Entry* entries_ = nullptr;
  std::size_t mask_ = 0;
  unsigned shift_ = 64;
  std::size_t count_ = 0;
};

struct Slabs {
  SlabLock lock;
  std::vector<Slab*> by_class = std::vector<Slab*>(wc::kStorageLargestSlot / wc::kStorageGrain + 1, nullptr);
  ChunkTable chunks;
  // The unused end of the newest region the chunks are cut from.
  char* region = nullptr;
  char* region_end = nullptr;
};

// Never destroyed: objects may still be given back while the program ends.
[[gnu::noinline]] Slabs* slabs_made() { return new Slabs; }
// Asked at every take and give: only the made-once test stays inline.
inline Slabs& slabs() {
  static Slabs* const s = slabs_made();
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

// A new slab or a new chunk: the rare part of a take, kept out of line.
[[gnu::noinline]] void* take_slow(Slabs& s, std::size_t index) {
  Slab*& slab = s.by_class[index];
  if (!slab) {
    slab = new (std::nothrow) Slab;
    if (!slab) return nullptr;
    slab->slot_bytes = index * wc::kStorageGrain;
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
    if (!s.chunks.add(reinterpret_cast<std::uintptr_t>(chunk), slab)) {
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

void* take_locked(Slabs& s, std::size_t bytes) {
  std::size_t index = (bytes + wc::kStorageGrain - 1) / wc::kStorageGrain;
  if (index == 0) index = 1;
  if (Slab* slab = s.by_class[index]) {
    if (FreeSlot* slot = slab->free) {
      STORAGE_UNPOISON(slot, sizeof(FreeSlot));
      slab->free = slot->next;
      STORAGE_UNPOISON(slot, slab->slot_bytes);
      return slot;
    }
    if (std::size_t(slab->fresh_end - slab->fresh) >= slab->slot_bytes) {
      char* slot = slab->fresh;
      slab->fresh += slab->slot_bytes;
      STORAGE_UNPOISON(slot, slab->slot_bytes);
      return slot;
    }
  }
  return take_slow(s, index);
}

}  // namespace

void* world_storage_take(std::size_t bytes, const std::nothrow_t&) noexcept {
  if (bytes > wc::kStorageLargestSlot) return ::operator new(bytes, std::nothrow);
  Slabs& s = slabs();
  std::lock_guard<SlabLock> hold(s.lock);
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
    std::lock_guard<SlabLock> hold(s.lock);
    if (Slab* slab = s.chunks.find(chunk_base(storage))) {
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
  std::lock_guard<SlabLock> hold(s.lock);
  return s.chunks.find(chunk_base(storage)) != nullptr;
}

}  // namespace vantor
