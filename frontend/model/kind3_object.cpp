/*
 * Makes the object in one of two places: the caller's storage or the heap.
 */
#include "frontend/model/kind3_object.h"

#include <new>

namespace vantor {

KindObject* kind3_object_construct(void* storage) {
  return storage ? new (storage) Kind3Object : nullptr;
}

KindObject* kind3_object_create() { return new (std::nothrow) Kind3Object; }

}  // namespace vantor
