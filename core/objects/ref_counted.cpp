/*
 * Moves counted references between holders and deletes an object when its last one is released;
 * ref_ptr_assign goes through ref_ptr_reset, which ends in ref_release.
 */
#include "core/objects/ref_counted.h"

namespace vantor {

void ref_release(RefHolder* holder) {
  RefCounted* object = holder->object;
  if (object == nullptr) return;
  // fetch_sub answers the count before the drop, so 1 is taken off again: a count of 1 gives 0 and
  // the object goes.
  const uint32_t count = object->ref_count.fetch_sub(1, std::memory_order_seq_cst) - 1;
  if (count != 0) return;
  if (RefCounted* again = holder->object) delete again;
  holder->object = nullptr;
}

void ref_release_second(void* context, RefHolder* holder) { ref_release(holder); }

void ref_ptr_assign(RefHolder* holder, const RefHolder* source) {
  if (holder == source) return;
  ref_ptr_reset(holder, source->object);
}

void ref_ptr_reset(RefHolder* holder, RefCounted* object) {
  if (object) object->ref_count.fetch_add(1, std::memory_order_seq_cst);
  RefHolder old{holder->object};
  holder->object = object;
  ref_release(&old);
}

}  // namespace vantor
