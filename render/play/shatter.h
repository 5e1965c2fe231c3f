// The pool of shatter fragments the kill effects throw off.
#pragma once

#include <cstdint>

namespace vantor {

// pending: the fragments, their update, draw list and spawns come with the
// kill effects; until then a pool holds only its counts.
struct ShatterFragment;

struct ShatterPool {
  ShatterFragment* fragments = nullptr;
  uint32_t count = 0;  // the first count fragments are in use
  uint32_t capacity = 0;
};

}  // namespace vantor
