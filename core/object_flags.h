// Single bits of a shared object's flag word that game code tests.
#pragma once

#include "core/shared_object.h"

namespace vantor {

// Bit 11: the participant this object replicates is available as a target.
inline bool object_flag_bit11(const SharedObject* object) { return object && (object->flags & 0x0800) != 0; }

}  // namespace vantor
