// Growable arrays whose capacity is 0 or a power of two: the node-pointer,
// link and handle arrays of the simulated meshes and their neighbours.
// The array owns its storage block, not what its elements point to.
#pragma once

#include <cstdint>
#include <cstddef>
#include <new>

namespace vantor {

template <typename T>
struct Pow2Array {
  T* data = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
};

// The smallest power of two not below n: 0 for n <= 0 (2^31 for n above
// 2^30, which no allocation can give).
inline int64_t pow2_ceil(int32_t n) {
  if (n <= 0) return 0;
  int64_t p = 1;
  while (p < n) p *= 2;
  return p;
}

namespace pow2_detail {
// Every new slot holds a default element; a size the 32-bit allocator could
// not give fails as it would, leaving the array as it was.
template <typename T>
T* allocate(int64_t capacity) {
  if (uint64_t(capacity) * sizeof(T) > 0xFFFFFFFFull) throw std::bad_alloc();
  return new T[std::size_t(capacity)]();
}
}  // namespace pow2_detail

// Sets the capacity for n elements. Growth keeps the count and the old
// elements in front; shrinking to a smaller power of two keeps the first
// elements and sets the count to n; 0 frees the block and clears all three.
template <typename T>
void pow2_array_resize(Pow2Array<T>* array, int32_t n) {
  const int32_t cap = array->capacity;
  if (cap == n) return;
  if (cap < n) {
    if (cap == 0) {
      const int64_t grown = pow2_ceil(n);
      array->data = pow2_detail::allocate<T>(grown);
      array->capacity = int32_t(grown);
      return;
    }
    int64_t grown = cap;
    while (grown < n) grown *= 2;
    T* block = pow2_detail::allocate<T>(grown);
    for (int32_t i = 0; i < cap; ++i) block[i] = array->data[i];
    delete[] array->data;
    array->data = block;
    array->capacity = int32_t(grown);
    return;
  }
  if (n <= 0) {
    delete[] array->data;
    *array = Pow2Array<T>{};
    return;
  }
  const int32_t h = int32_t(pow2_ceil(n));  // below cap, so it fits
  if (h >= cap) return;
  T* block = pow2_detail::allocate<T>(h);
  for (int32_t i = 0; i < h; ++i) block[i] = array->data[i];
  delete[] array->data;
  array->data = block;
  array->count = n;
  array->capacity = h;
}

// Appends a copy of the value, first growing the capacity to hold count + 1
// when the array is full.
template <typename T>
void pow2_array_push(Pow2Array<T>* array, const T* value) {
  if (array->count >= array->capacity) pow2_array_resize(array, array->count + 1);
  array->data[array->count] = *value;
  array->count = array->count + 1;
}

// Frees the block: count and capacity 0, no storage.
template <typename T>
void pow2_array_release(Pow2Array<T>* array) {
  array->capacity = 0;
  array->count = 0;
  delete[] array->data;
  array->data = nullptr;
}

}  // namespace vantor
