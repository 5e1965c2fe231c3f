/*
 * Gives out the middleware's memory from one of three places: a caller's pool, the caller's
 * callbacks or the C heap. One state behind one mutex holds the choice, and
 * middleware_memory_setup may change it only while no block is live. Each block carries a header
 * with its size and origin, by which mw_realloc and mw_free find their way back. Pool blocks have
 * a chunk header in front of that one, used by the free list. The tracker functions at the end are
 * separate and add up sizes the caller reports.
 */
#include "kiln/soundmw/memory.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "kiln/soundmw/constants.h"

namespace kiln::soundmw {
namespace {

constexpr uint32_t kMagic = 0x4D574D42;  // marks a live middleware block
constexpr uint32_t kFromHeap = 0;
constexpr uint32_t kFromPool = 1;

// First-fit free list over a caller's pool, kept in address order so freed
// neighbours merge.
struct PoolChunk {
  size_t size;  // bytes of the chunk, this header included
  PoolChunk* next;
};
// Chunk sizes and this header are multiples of 16, so each payload stays 16-byte aligned like the
// pool's start.
constexpr size_t kChunkHeader = 16;
// A remainder smaller than this is not split off but stays with the block as spare room.
constexpr size_t kMinSplit = 64;

struct Memory {
  std::mutex mutex;
  MemoryAllocFn alloc = nullptr;
  MemoryReallocFn realloc_fn = nullptr;
  MemoryFreeFn free_fn = nullptr;
  uint8_t* pool = nullptr;
  size_t pool_length = 0;
  PoolChunk* free_list = nullptr;
  // Counts blocks, not bytes.
  size_t in_use = 0;
};

Memory& memory() {
  static Memory m;
  return m;
}

size_t round16(size_t n) { return (n + 15) & ~size_t(15); }

// Takes the first chunk large enough. A 100-byte mw_alloc asks for 116 with its block header,
// rounds to 128 and needs a chunk of 144.
void* pool_take(Memory& m, size_t payload) {
  const size_t need = round16(payload) + kChunkHeader;
  // Points at whichever pointer leads to the current chunk, so taking the head needs no case of
  // its own.
  PoolChunk** link = &m.free_list;
  for (PoolChunk* c = m.free_list; c; link = &c->next, c = c->next) {
    if (c->size < need) continue;
    if (c->size - need >= kMinSplit) {
      auto* rest = reinterpret_cast<PoolChunk*>(reinterpret_cast<uint8_t*>(c) + need);
      rest->size = c->size - need;
      rest->next = c->next;
      *link = rest;
      // Set even though the chunk is leaving the list: pool_give and pool_capacity read it later.
      c->size = need;
    } else {
      *link = c->next;
    }
    return reinterpret_cast<uint8_t*>(c) + kChunkHeader;
  }
  return nullptr;
}

// Walks to the chunk's place by address, then merges with the next neighbour before the previous
// one, so a chunk that closes a gap joins all three into one.
void pool_give(Memory& m, void* payload) {
  auto* c = reinterpret_cast<PoolChunk*>(static_cast<uint8_t*>(payload) - kChunkHeader);
  PoolChunk* prev = nullptr;
  PoolChunk* next = m.free_list;
  while (next && next < c) {
    prev = next;
    next = next->next;
  }
  c->next = next;
  if (next && reinterpret_cast<uint8_t*>(c) + c->size == reinterpret_cast<uint8_t*>(next)) {
    c->size += next->size;
    c->next = next->next;
  }
  if (prev && reinterpret_cast<uint8_t*>(prev) + prev->size == reinterpret_cast<uint8_t*>(c)) {
    prev->size += c->size;
    prev->next = c->next;
  } else if (prev) {
    prev->next = c;
  } else {
    m.free_list = c;
  }
}

// Can be more than was asked for, through rounding or an unsplit remainder; mw_realloc grows into
// it.
size_t pool_capacity(void* payload) {
  auto* c = reinterpret_cast<PoolChunk*>(static_cast<uint8_t*>(payload) - kChunkHeader);
  return c->size - kChunkHeader;
}

// Every block: [u64 size][u32 origin][u32 magic] then the caller's bytes.
struct BlockHeader {
  uint64_t size;
  uint32_t origin;
  uint32_t magic;
};
static_assert(sizeof(BlockHeader) == kBlockHeaderSize);

// A full pool answers null and does not fall back to the heap. Callback and C heap blocks share
// one origin, as raw_free tells them apart by the installed free callback.
void* raw_alloc(Memory& m, size_t total, uint32_t* origin, const char* source) {
  if (m.pool) {
    *origin = kFromPool;
    return pool_take(m, total);
  }
  *origin = kFromHeap;
  if (total > 0xFFFFFFFFu) return nullptr;
  if (m.alloc) return m.alloc(uint32_t(total), 0, source);
  return std::malloc(total);
}

void raw_free(Memory& m, void* raw, uint32_t origin) {
  if (origin == kFromPool) {
    pool_give(m, raw);
  } else if (m.free_fn) {
    m.free_fn(raw, 0, nullptr);
  } else {
    std::free(raw);
  }
}

}  // namespace

int middleware_memory_setup(void* pool, uint32_t pool_length, MemoryAllocFn alloc,
                            MemoryReallocFn realloc_fn, MemoryFreeFn free_fn, uint32_t) {
  Memory& m = memory();
  std::lock_guard<std::mutex> lock(m.mutex);
  // Live blocks must go back to where they came from, so the source cannot change under them.
  if (m.in_use != 0) return kErrAlreadySet;
  const bool some_callbacks = alloc || realloc_fn || free_fn;
  const bool all_callbacks = alloc && realloc_fn && free_fn;
  if (some_callbacks && !all_callbacks) return kErrInvalidParam;
  if (pool && some_callbacks) return kErrInvalidParam;
  if (pool && pool_length < 4 * kMinSplit) return kErrInvalidParam;
  m.alloc = alloc;
  m.realloc_fn = realloc_fn;
  m.free_fn = free_fn;
  m.pool = nullptr;
  m.pool_length = 0;
  m.free_list = nullptr;
  if (pool) {
    // Chunks start 16-byte aligned inside the pool.
    auto base = reinterpret_cast<uintptr_t>(pool);
    const uintptr_t aligned = (base + 15) & ~uintptr_t(15);
    // Takes off what alignment skipped and rounds down: a 1000-byte pool starting 8 bytes past a
    // boundary keeps 992.
    const size_t usable = (pool_length - (aligned - base)) & ~size_t(15);
    m.pool = reinterpret_cast<uint8_t*>(aligned);
    m.pool_length = usable;
    m.free_list = reinterpret_cast<PoolChunk*>(m.pool);
    m.free_list->size = usable;
    m.free_list->next = nullptr;
  }
  return kOk;
}

void* mw_alloc(size_t size, const char* source, uint32_t) {
  Memory& m = memory();
  std::lock_guard<std::mutex> lock(m.mutex);
  // Keeps the size with its header inside 32 bits, as the allocation callback takes it.
  if (size > 0xFFFFFFFFu - kBlockHeaderSize) return nullptr;
  uint32_t origin = kFromHeap;
  void* raw = raw_alloc(m, size + kBlockHeaderSize, &origin, source);
  if (!raw) return nullptr;
  auto* h = static_cast<BlockHeader*>(raw);
  h->size = size;
  h->origin = origin;
  h->magic = kMagic;
  ++m.in_use;
  return static_cast<uint8_t*>(raw) + kBlockHeaderSize;
}

void* mw_alloc_zeroed(size_t size, const char* source, uint32_t line) {
  void* p = mw_alloc(size, source, line);
  if (p && size) std::memset(p, 0, size);
  return p;
}

// Null allocates and size 0 frees. When no memory is found the old block stays valid and still
// belongs to the caller.
void* mw_realloc(void* block, size_t size) {
  if (!block) return mw_alloc(size);
  if (size == 0) {
    mw_free(block);
    return nullptr;
  }
  auto* h = reinterpret_cast<BlockHeader*>(static_cast<uint8_t*>(block) - kBlockHeaderSize);
  const size_t old = size_t(h->size);
  // Works in place when the chunk has room, also when shrinking, which gives no space back to the
  // pool.
  if (h->origin == kFromPool && pool_capacity(h) >= size + kBlockHeaderSize) {
    h->size = size;
    return block;
  }
  // mw_alloc and mw_free each take the mutex, which is not recursive, so it must not be held here.
  void* fresh = mw_alloc(size);
  if (!fresh) return nullptr;
  std::memcpy(fresh, block, old < size ? old : size);
  mw_free(block);
  return fresh;
}

void mw_free(void* block) {
  if (!block) return;
  Memory& m = memory();
  std::lock_guard<std::mutex> lock(m.mutex);
  auto* h = reinterpret_cast<BlockHeader*>(static_cast<uint8_t*>(block) - kBlockHeaderSize);
  if (h->magic != kMagic) std::abort();  // not a middleware block, or freed twice
  // Wiped before the memory goes back, so that a second free meets the check above while these
  // bytes are untouched.
  h->magic = 0;
  --m.in_use;
  raw_free(m, h, h->origin);
}

size_t mw_blocks_in_use() {
  Memory& m = memory();
  std::lock_guard<std::mutex> lock(m.mutex);
  return m.in_use;
}

int mw_memory_report_add(MemoryTracker* tracker, uint32_t category, uint64_t size) {
  if (!tracker) return kOk;
  tracker->total += size;
  for (uint32_t bit = 0; bit < 8; ++bit) {
    // A size with several category bits counts in full under each but once in the total: 100 with
    // mask 0x5 adds 100 to categories 0 and 2.
    if (category & (1u << bit)) tracker->by_category[bit] += size;
  }
  return kOk;
}

void mw_memory_report_init(MemoryTracker* tracker) {
  if (tracker) *tracker = MemoryTracker{};
}

uint64_t mw_memory_report_total(const MemoryTracker* tracker, uint32_t mask_low, uint32_t) {
  if (!tracker) return 0;
  uint64_t total = 0;
  for (uint32_t bit = 0; bit < 8; ++bit) {
    // Sums per category, so sizes added under several of the masked bits count once for each: the
    // 100 above reads as 200 with mask 0x5.
    if (mask_low & (1u << bit)) total += tracker->by_category[bit];
  }
  return total;
}

}  // namespace kiln::soundmw
