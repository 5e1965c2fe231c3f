// The front end's 64-byte object that the game's kind factory makes for kind 3.
#pragma once

#include <cstdint>

#include "core/bases/kind_object.h"

namespace vantor {

class Kind3Object : public KindObject {
 public:
  uint32_t words[13] = {};
};

// Constructs the object in the given storage (at least sizeof(Kind3Object)
// bytes, suitably aligned); null storage gives null.
KindObject* kind3_object_construct(void* storage);
// A new object on the heap, or null without memory: the factory's maker.
KindObject* kind3_object_create();

}  // namespace vantor
