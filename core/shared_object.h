// Objects shared between peers: the network owner of a participant.
#pragma once

#include <cstdint>

#include "core/ref_counted.h"

namespace vantor {

class SharedObject : public RefCounted {
 public:
  uint32_t stamp = 0;
  // Set for objects left out of team counts and averages.
  uint8_t excluded = 0;
};

uint8_t shared_object_excluded_get(const SharedObject* object);

}  // namespace vantor
