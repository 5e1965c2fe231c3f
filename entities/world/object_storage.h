// The storage of world objects and of their arrays: one slab per size, so
// the objects of one kind (and the part arrays of one length) lie side by
// side in the order they were made, and a walk of a list reads memory in
// order instead of hopping over the whole heap. A slab hands back the slot
// freed last; its chunks are kept for the next play.
#pragma once

#include <cstddef>
#include <limits>
#include <new>

namespace vantor {

// A slot of at least the bytes, 16-aligned; larger requests than the slabs
// take come from the heap. The first throws std::bad_alloc as operator new does.
void* world_storage_take(std::size_t bytes);
void* world_storage_take(std::size_t bytes, const std::nothrow_t&) noexcept;
// Gives back storage from world_storage_take; storage the slabs did not
// hand out goes back to the heap, so either kind may come here.
void world_storage_give(void* storage) noexcept;
// Whether the storage lies in a slab.
bool world_storage_in_slab(const void* storage) noexcept;

// The allocator of the arrays a world object owns.
template <class T>
struct WorldStorageAllocator {
  using value_type = T;
  WorldStorageAllocator() noexcept = default;
  template <class U>
  WorldStorageAllocator(const WorldStorageAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(world_storage_take(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept { world_storage_give(p); }
  template <class U>
  bool operator==(const WorldStorageAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace vantor
