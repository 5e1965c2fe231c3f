// The base of the creators a class record keeps: a virtual table and the
// creator's key, the 65599 hash of its name.
#pragma once

#include <cstdint>

namespace vantor {

class CreatorBase {
 public:
  explicit CreatorBase(uint32_t creator_key) : key(creator_key) {}
  virtual ~CreatorBase() = default;

  uint32_t key;
};

}  // namespace vantor
