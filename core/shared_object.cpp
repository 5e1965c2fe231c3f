/*
 * Answers whether an object is left out of team figures.
 */
#include "core/shared_object.h"

namespace vantor {

uint8_t shared_object_excluded_get(const SharedObject* object) { return object->excluded; }

}  // namespace vantor
