// Pools of fixed-size records for the scene's short-lived items: records come
// from blocks of eleven slots that stay allocated until the pool is cleared,
// and a released record goes on a free list to be taken again first, so a
// scene in steady state spawns and retires items without the allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace vantor {

// A growable array of pointers; it never shrinks.
struct PtrArray {
  void** data = nullptr;
  int32_t capacity = 0;
  int32_t count = 0;
};

// Room for at least n pointers keeping the first keep of them. False when
// the storage cannot be had (the array is then unchanged). n of 0 or less
// frees the storage.
bool ptr_array_reserve(PtrArray* array, int32_t n, int32_t keep);
// Grows to 2 x capacity + 1 when full; stores nothing when that fails.
void ptr_array_push(PtrArray* array, void* const& value);

// The storage of one scene item of any kind: records of 348 bytes.
struct alignas(std::max_align_t) SceneItemRecord {
  unsigned char bytes[348];
};

// A free slot keeps the next free slot's address in its first word; the
// pool neither constructs nor destroys what its users keep in the slots.
template <class Slot, int kSlotsPerBlock = 11>
struct RecordPool {
  static_assert(sizeof(Slot) >= sizeof(void*), "a free slot holds a link");
  PtrArray blocks;  // every block ever allocated, oldest first
  Slot* free_head = nullptr;
};

namespace record_pool_detail {
template <class Slot>
Slot* link_of(const Slot* slot) {
  Slot* next;
  std::memcpy(&next, slot, sizeof next);
  return next;
}
template <class Slot>
void link_set(Slot* slot, Slot* next) {
  std::memcpy(static_cast<void*>(slot), &next, sizeof next);
}
}  // namespace record_pool_detail

// Adds one block's slots in front of the free list: slot 0 links to the old
// head, slot i to slot i - 1, and the head becomes the last slot. Nothing
// changes when the block or its entry in the block array cannot be had.
template <class Slot, int N>
void record_pool_refill(RecordPool<Slot, N>* pool) {
  Slot* block = new (std::nothrow) Slot[N];
  if (block == nullptr) return;
  const int32_t before = pool->blocks.count;
  void* const address = block;
  ptr_array_push(&pool->blocks, address);
  if (pool->blocks.count == before) {
    delete[] block;
    return;
  }
  record_pool_detail::link_set(&block[0], pool->free_head);
  for (int i = 1; i < N; ++i) record_pool_detail::link_set(&block[i], &block[i - 1]);
  pool->free_head = &block[N - 1];
}

// The first free slot, refilling first when there is none; null only when
// no block could be had.
template <class Slot, int N>
Slot* record_pool_alloc(RecordPool<Slot, N>* pool) {
  if (pool->free_head == nullptr) record_pool_refill(pool);
  Slot* slot = pool->free_head;
  if (slot == nullptr) return nullptr;
  pool->free_head = record_pool_detail::link_of(slot);
  return slot;
}

// Puts a slot taken from this pool back at the head of the free list. A slot
// released twice, or one of another pool, corrupts the list.
template <class Slot, int N>
void record_pool_release(RecordPool<Slot, N>* pool, Slot* slot) {
  record_pool_detail::link_set(slot, pool->free_head);
  pool->free_head = slot;
}

// Every block deleted, newest first, and the pool back to its empty state;
// slots still handed out go with their blocks.
template <class Slot, int N>
void record_pool_clear(RecordPool<Slot, N>* pool) {
  while (pool->blocks.count > 0) {
    delete[] static_cast<Slot*>(pool->blocks.data[pool->blocks.count - 1]);
    pool->blocks.count -= 1;
  }
  pool->free_head = nullptr;
  delete[] pool->blocks.data;
  pool->blocks = PtrArray{};
}

using SceneItemPool = RecordPool<SceneItemRecord>;

// The pool beside the scene view's three, cleared at exit.
extern SceneItemPool global_record_pool;
// The start-up table's entry: registers the pool's clearing at exit.
void global_record_pool_init();

}  // namespace vantor
