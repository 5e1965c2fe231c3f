/*
 * Hands out storage that is given back in bulk instead of piece by piece. An arena moves a cursor
 * through one fixed block and fails when that is full, while an entry pool chains further blocks,
 * so entries keep their addresses as it grows. A project's memory carves one block and chains a
 * separate allocation for a request that does not fit; before project_memory_init has run there is
 * no block, and requests go to that chain. The create functions at the end choose between a given
 * allocator object and the middleware's memory.
 */
#include "kiln/soundmw/project_memory.h"

#include <cstring>
#include <new>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/event_system.h"
#include "kiln/soundmw/memory.h"

namespace kiln::soundmw {

// ----- arena

ArenaAllocator::~ArenaAllocator() {
  mw_free(base);
  base = cursor = nullptr;
}

void* ArenaAllocator::allocate(uint32_t size, uint32_t, const char*, uint32_t) {
  // Objects need pointer alignment; names carved by arena_alloc need only 4.
  const uintptr_t at = reinterpret_cast<uintptr_t>(cursor);
  // Rounds up to a multiple of 8: 0x1004 becomes 0x1008, and 0x1008 stays.
  const uintptr_t aligned = (at + 7) & ~uintptr_t(7);
  uint8_t* saved = cursor;
  if (aligned > reinterpret_cast<uintptr_t>(base) + capacity) return nullptr;
  // arena_alloc carves from the arena's own cursor, so the aligned address is stored first. If the
  // request fails, the old cursor comes back and the skipped bytes remain usable for a small text.
  cursor = reinterpret_cast<uint8_t*>(aligned);
  void* p = arena_alloc(this, size);
  if (!p) cursor = saved;
  return p;
}

ArenaAllocator* arena_create(uint32_t capacity) {
  auto* arena = mw_new<ArenaAllocator>();
  if (!arena) return nullptr;
  // Asking for at least one byte makes a null base mean failure alone. An arena of capacity 0 is
  // valid but refuses each request.
  arena->base = static_cast<uint8_t*>(mw_alloc(capacity ? capacity : 1));
  if (!arena->base) {
    mw_delete(arena);
    return nullptr;
  }
  arena->capacity = capacity;
  arena->cursor = arena->base;
  return arena;
}

// The block is not cleared. Sizes round up to 4, so 5 bytes take 8; the sum is done in 64 bits
// because a size near the 32-bit limit would otherwise wrap to 0 and seem to fit.
void* arena_alloc(ArenaAllocator* arena, uint32_t size) {
  if (!arena || size == 0) return nullptr;
  const uint64_t padded = (uint64_t(size) + 3) & ~uint64_t(3);
  const uintptr_t end = reinterpret_cast<uintptr_t>(arena->base) + arena->capacity;
  const uintptr_t at = reinterpret_cast<uintptr_t>(arena->cursor);
  if (at >= end || padded > end - at) return nullptr;
  void* p = arena->cursor;
  arena->cursor += padded;
  return p;
}

void arena_release(ArenaAllocator* arena) { mw_delete(arena); }

// ----- entry pools

int pool_block_create(int32_t n, PoolBlock** out) {
  if (!out) return kErrInvalidParam;
  *out = nullptr;
  if (n <= 0) return kErrNotFound;
  size_t bytes = 0;
  if (!mw_array_bytes(size_t(n), sizeof(PoolEntry), &bytes)) return kErrMemory;
  // Header and entries share one allocation, so a single mw_free in entry_pool_release returns
  // both. The entries stay raw until entry_pool_take constructs them.
  auto* raw = static_cast<uint8_t*>(mw_alloc(sizeof(PoolBlock) + bytes));
  if (!raw) return kErrMemory;
  auto* block = new (raw) PoolBlock{};
  block->count = n;
  block->entries = reinterpret_cast<PoolEntry*>(raw + sizeof(PoolBlock));
  *out = block;
  return kOk;
}

int entry_pool_grow(EntryPool* pool, int32_t n, PoolEntry** first) {
  if (!pool || n <= 0) return kErrNotFound;
  if (pool->capacity > INT32_MAX - n) return kErrMemory;
  PoolBlock* block = nullptr;
  const int r = pool_block_create(n, &block);
  if (r != kOk) return r;
  // Appending at the tail keeps existing indexes valid, because entry_pool_locate counts through
  // the blocks in list order.
  pool->blocks.push_back(block);
  pool->capacity += n;
  if (first) *first = block->entries;
  return kOk;
}

// Bounded by the capacity and not by the used count, since entry_pool_take looks up the next
// unused entry here. With two blocks of 10, index 13 passes the first block, base becomes 10, and
// the offset is 3 in the second.
int entry_pool_locate(EntryPool* pool, int32_t index, PoolBlock** block, int32_t* offset) {
  if (!pool || index < 0 || !block || !offset || index >= pool->capacity) return kErrNotFound;
  int32_t base = 0;
  for (PoolBlock* b = pool->blocks.head; b; b = b->link.next) {
    if (index < base + b->count) {
      *block = b;
      *offset = index - base;
      return kOk;
    }
    base += b->count;
  }
  return kErrNotFound;
}

int entry_pool_take(EntryPool* pool, PoolEntry** entry, int32_t* index) {
  if (!pool || !entry) return kErrNotFound;
  if (pool->used == pool->capacity) {
    const int r = entry_pool_grow(pool, kPoolGrowEntries, nullptr);
    if (r != kOk) return r;
  }
  PoolBlock* block = nullptr;
  int32_t offset = 0;
  const int r = entry_pool_locate(pool, pool->used, &block, &offset);
  if (r != kOk) return r;
  PoolEntry* e = new (&block->entries[offset]) PoolEntry{};
  const float zero = 0.0f;
  // The words hold the bit patterns of floats; memcpy stores them without a type-punned access.
  std::memcpy(&e->data[0], &zero, 4);
  std::memcpy(&e->data[1], &zero, 4);
  e->data[2] = 1;
  *entry = e;
  if (index) *index = pool->used;
  ++pool->used;
  return kOk;
}

void entry_pool_release(EntryPool* pool) {
  if (!pool) return;
  while (PoolBlock* b = pool->blocks.head) {
    pool->blocks.remove(b);
    mw_free(b);
  }
  pool->used = pool->capacity = 0;
}

// ----- project memory

namespace {

// Header in front of an overflow request. With 8-byte pointers it takes 16 bytes, so the payload
// at o + 1 keeps the 16-byte alignment of the allocation.
struct OverflowBlock {
  OverflowBlock* next;
  uint64_t pad;
};

}  // namespace

ProjectMemory::~ProjectMemory() {
  mw_free(block);
  block = nullptr;
  auto* o = static_cast<OverflowBlock*>(overflow);
  while (o) {
    OverflowBlock* next = o->next;
    mw_free(o);
    o = next;
  }
  overflow = nullptr;
}

void* ProjectMemory::allocate(uint32_t size, uint32_t, const char*, uint32_t) {
  // Rounds up to 16: 20 bytes take 32, and a request for 0 still gets 16 and a distinct address.
  const uint64_t padded = (uint64_t(size ? size : 1) + 15) & ~uint64_t(15);
  // used stays at or below block_size, so the subtraction cannot wrap. A request too big for the
  // rest goes to the chain, and smaller ones can still use the block later.
  if (block && padded <= block_size - used) {
    void* p = block + used;
    used += uint32_t(padded);
    std::memset(p, 0, size_t(padded));
    return p;
  }
  if (padded > 0xFFFFFFFFull - sizeof(OverflowBlock)) return nullptr;
  auto* o = static_cast<OverflowBlock*>(mw_alloc_zeroed(sizeof(OverflowBlock) + size_t(padded)));
  if (!o) return nullptr;
  o->next = static_cast<OverflowBlock*>(overflow);
  overflow = o;
  return o + 1;
}

ProjectMemory* project_memory_construct() { return mw_new<ProjectMemory>(); }

int project_memory_init(ProjectMemory* memory, const ObjectCounts& counts) {
  if (!memory) return kErrInvalidParam;
  memory->counts = counts;
  // A file may ask for any size: the block holds at most this much, later
  // objects come from the middleware's memory one by one.
  uint32_t wanted = counts.kinds[1].count;
  if (wanted > kMaxProjectBlock) wanted = kMaxProjectBlock;
  memory->block_size = (wanted + 15) & ~uint32_t(15);
  if (memory->block_size) {
    memory->block = static_cast<uint8_t*>(mw_alloc(memory->block_size));
    if (!memory->block) {
      memory->block_size = 0;
      return kErrMemory;
    }
  }
  return kOk;
}

void project_memory_release(ProjectMemory* memory) { mw_delete(memory); }

// Without a project memory the block belongs to the caller, who has to free it singly.
void* project_memory_alloc(ProjectMemory* memory, uint32_t size) {
  if (memory) return memory->allocate(size, 0, nullptr, 0);
  return mw_alloc_zeroed(size);
}

SoundProject* sound_project_create_object(ObjectAllocator* allocator, const char* source, uint32_t line) {
  void* block = allocator ? allocator->allocate(sizeof(SoundProject), 2, source, line)
                          : mw_alloc(sizeof(SoundProject), source, line);
  if (!block) return nullptr;
  SoundProject* project = sound_project_construct(block);
  // Set after construction, which zeroes the field. sound_project_destroy frees the project's
  // block itself only when this is null.
  project->created_by = allocator;
  return project;
}

void* object_alloc_zeroed(ObjectAllocator* allocator, uint32_t size, const char* source, uint32_t line) {
  if (!allocator) return mw_alloc_zeroed(size, source, line);
  void* p = allocator->allocate(size, 0, source, line);
  if (p) std::memset(p, 0, size);
  return p;
}

}  // namespace kiln::soundmw
