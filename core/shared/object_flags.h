// Single bits of a shared object's flag word that game code tests.
#pragma once

#include "core/shared/shared_object.h"

namespace vantor {

// The participant this object replicates is controlled here, and so
// available as a target: the local flag.
inline bool object_flag_bit11(const SharedObject* object) { return object && object_is_local(object); }

}  // namespace vantor
