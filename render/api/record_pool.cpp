/*
 * Grows the pointer arrays in which pools list their blocks, and holds the global pool with its
 * clearing at exit. A failed push shows only in an unchanged count, which is how
 * record_pool_refill learns that it must delete its new block.
 */
#include "render/api/record_pool.h"

#include <cstdint>
#include <cstring>

#include "platform/system/exit_table.h"

namespace vantor {

namespace {
// Above this many pointers the request exceeds what can be addressed.
constexpr int32_t kPtrArrayLimit = 0x3FFFFFFF;
}  // namespace

SceneItemPool global_record_pool;

bool ptr_array_reserve(PtrArray* array, int32_t n, int32_t keep) {
  if (n == array->capacity) return true;
  if (n <= 0) {
    delete[] array->data;
    array->data = nullptr;
    array->capacity = n;
    return true;
  }
  if (array->capacity > n) return true;
  if (n > kPtrArrayLimit) return false;
  void** fresh = new (std::nothrow) void*[size_t(n)];
  if (fresh == nullptr) return false;
  // keep must not exceed n or the old capacity, or the copy would run past one of the two arrays.
  if (keep > 0 && array->data != nullptr) std::memcpy(fresh, array->data, size_t(keep) * sizeof(void*));
  delete[] array->data;
  array->data = fresh;
  array->capacity = n;
  return true;
}

void ptr_array_push(PtrArray* array, void* const& value) {
  // Capacity runs 0, 1, 3, 7, 15; the extra 1 gets an empty array started, and 64-bit arithmetic
  // keeps the doubling from overflowing.
  if (array->count == array->capacity) {
    // Past the limit the doubled request cannot be met either.
    const int64_t wanted = 2 * int64_t(array->capacity) + 1;
    if (wanted > kPtrArrayLimit) return;
    if (!ptr_array_reserve(array, int32_t(wanted), array->count)) return;
  }
  array->data[array->count] = value;
  array->count += 1;
}

namespace {
void global_record_pool_exit() { record_pool_clear(&global_record_pool); }
}  // namespace

void global_record_pool_init() { exit_thunk_register(&global_record_pool_exit, "global_record_pool"); }

}  // namespace vantor
