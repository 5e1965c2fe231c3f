// Project memory: the arena carved by bumping a cursor, the pools of
// fixed-size entries that grow by blocks, the project's own allocator sized
// from its object counts, and the create operations that take an optional
// allocator object.
#pragma once

#include <cstdint>

#include "kiln/soundmw/list.h"

namespace kiln::soundmw {

struct SoundProject;

class ObjectAllocator {
 public:
  virtual ~ObjectAllocator() = default;
  // (size, memory type tag, diagnostic source text, line) -> block or none.
  virtual void* allocate(uint32_t size, uint32_t tag, const char* source, uint32_t line) = 0;
};

class ArenaAllocator final : public ObjectAllocator {
 public:
  ~ArenaAllocator() override;
  // Objects start pointer-aligned; plain arena_alloc keeps the 4-byte rule.
  void* allocate(uint32_t size, uint32_t tag, const char* source, uint32_t line) override;

  uint32_t capacity = 0;
  uint8_t* base = nullptr;
  uint8_t* cursor = nullptr;
};

// An arena whose block of `capacity` bytes is allocated at once; none when
// memory runs out.
ArenaAllocator* arena_create(uint32_t capacity);
void* arena_alloc(ArenaAllocator* arena, uint32_t size);
void arena_release(ArenaAllocator* arena);

// Entries of the property entry pool: a list link and three data words.
struct PoolEntry {
  ListLink<PoolEntry> link;
  uint32_t data[3];
};

struct PoolBlock {
  ListLink<PoolBlock> link;
  uint32_t reserved;
  int32_t count;
  PoolEntry* entries;  // directly after the block header
};

struct EntryPool {
  uint32_t reserved0 = 0;
  List<PoolBlock, &PoolBlock::link> blocks;
  uint32_t reserved1 = 0;
  int32_t used = 0;
  int32_t capacity = 0;
};

int pool_block_create(int32_t n, PoolBlock** out);
// 33 for n of 0 or less, 43 when memory runs out.
int entry_pool_grow(EntryPool* pool, int32_t n, PoolEntry** first);
// 33 for a negative index, null outputs or an index beyond the capacity.
int entry_pool_locate(EntryPool* pool, int32_t index, PoolBlock** block, int32_t* offset);
// The next entry in index order (growing by 10 when full), constructed as
// {0.0, 0.0, 1}; `index` may be null.
int entry_pool_take(EntryPool* pool, PoolEntry** entry, int32_t* index);
void entry_pool_release(EntryPool* pool);

// Object counts of a project, from its memory-size table: 17 kinds, each a
// count and a word that stays 0.
struct ObjectCounts {
  struct Kind {
    uint32_t count;
    uint32_t zero;
  } kinds[17];
};

// The project's own allocator: one block sized by kind 1 of its counts,
// carved in 16-byte steps; requests that do not fit come from the
// middleware's memory and are freed with the project.
class ProjectMemory final : public ObjectAllocator {
 public:
  ~ProjectMemory() override;
  void* allocate(uint32_t size, uint32_t tag, const char* source, uint32_t line) override;

  ObjectCounts counts{};
  uint8_t* block = nullptr;
  uint32_t block_size = 0;
  uint32_t used = 0;
  void* overflow = nullptr;  // chain of blocks that did not fit
};

ProjectMemory* project_memory_construct();
int project_memory_init(ProjectMemory* memory, const ObjectCounts& counts);
void project_memory_release(ProjectMemory* memory);
// Zero-filled; none when memory runs out.
void* project_memory_alloc(ProjectMemory* memory, uint32_t size);

// Create operations: through the allocator when given, else the middleware's
// memory; the constructor runs only on a block that came back.
SoundProject* sound_project_create_object(ObjectAllocator* allocator, const char* source,
                                          uint32_t line);
void* object_alloc_zeroed(ObjectAllocator* allocator, uint32_t size, const char* source,
                          uint32_t line);

}  // namespace kiln::soundmw
